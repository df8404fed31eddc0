#include "aim/geometry/wgs84_pointing.hpp"

#include <GeographicLib/Geocentric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "aim/core/processor.hpp"
#include "aim/geometry/angles.hpp"
#include "aim/geometry/atan2_rows.hpp"
#include "aim/geometry/pointing_rows_avx2.hpp"
#include "aim/geometry/pointing_rows_avx512.hpp"
#include "aim/geometry/skew.hpp"

namespace veldaro::aim {

namespace {

// Satellites worked out together: arrays on the stack, a multiple of the atan2 step.
constexpr std::size_t CHUNK = 32;

// The three angles of a chunk as atan2's arguments, each in a row of `stride`.
struct AngleRows {
    std::array<double, 3 * CHUNK> y{}, x{}, angle{};  // the padding atan2(0, 0)
};

// From the site to the satellite. The z part is written -(site - satellite):
// for a satellite on the equator it is then -site exactly, with the sign of
// a zero too (z - site would give +0 on the equator, where -site is -0), so
// that straight under a slot the azimuth stays the one it always was.
Vector3 site_to(const SiteFrame& site, const OrbitPoint& satellite) {
    return {satellite.x - site.position[0], satellite.y - site.position[1], -(site.position[2] - satellite.z)};
}

// Seen from behind the dish, looking along d at the satellite, the skew is
// the turn from the site's up to the earth's axis z, both projected across
// the line of sight; a right-handed turn about it is clockwise. With los =
// d / r, the turn's sine part is (up x z) . los and its cosine part
// up_z - (up . los)(z . los); times r squared (atan2 takes any positive
// scale) both come from what is at hand: r (up x z) . d and r^2 up_z - u d_z.
// On the equator the cosine part is 0 and the skew 90 degrees; straight
// under the satellite (only there) both parts are 0, and the skew is that
// of the equator all round it.
void set_rows(const SiteFrame& site, const OrbitPoint& satellite, std::size_t i, std::size_t stride, AngleRows& rows,
              double& range) {
    const Vector3 d = site_to(site, satellite);
    const double rr = dot(d, d);
    range = std::sqrt(rr);
    const double e = dot(d, site.east);
    const double n = dot(d, site.north);
    const double u = dot(d, site.up);
    rows.y[i] = e;
    rows.x[i] = n;
    rows.y[stride + i] = u;
    rows.x[stride + i] = std::sqrt(e * e + n * n);
    rows.y[2 * stride + i] = range * (site.up[1] * d[0] - site.up[0] * d[1]);
    rows.x[2 * stride + i] = rr * site.up[2] - u * d[2];
}

// Satellites `first` to `first + count` (at most CHUNK) of the rows.
void pointings_of_chunk(const SiteFrame& site, const OrbitRows& satellites, std::size_t first, std::size_t count,
                        PointingRows& out) {
    const std::size_t stride = (count + ATAN2_ROW_STEP - 1) / ATAN2_ROW_STEP * ATAN2_ROW_STEP;
    AngleRows rows;
    std::array<double, CHUNK> range{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = first + i;
        set_rows(site, {satellites.x()[k], satellites.y()[k], satellites.z()[k]}, i, stride, rows, range[i]);
    }
    atan2_rows(rows.y.data(), rows.x.data(), rows.angle.data(), 3 * stride);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = first + i;
        out.azimuth_deg[k] = full_circle(degrees(rows.angle[i]));
        out.elevation_deg[k] = degrees(rows.angle[stride + i]);
        const bool overhead = rows.y[2 * stride + i] == 0 && rows.x[2 * stride + i] == 0;
        out.skew_deg[k] = overhead ? 90 : polarisation_angle(degrees(rows.angle[2 * stride + i]));
        out.range_km[k] = range[i] / 1000;
        out.delay_ms[k] = out.range_km[k] / LIGHT_SPEED_KM_PER_S * 1000;
    }
}

// The same, four at a time on a processor with AVX2 and FMA (eight at a
// time first with AVX-512F), the whole rows at once.
void pointing_rows_wide(const SiteFrame& site, const OrbitRows& satellites, PointingRows& out, bool eight_wide) {
    std::array<double, SITE_FRAME_DOUBLES> frame{};
    for (std::size_t k = 0; k < 3; ++k) {
        frame[k] = site.position[k];
        frame[3 + k] = site.east[k];
        frame[6 + k] = site.north[k];
        frame[9 + k] = site.up[k];
    }
    const std::size_t count = (satellites.size() + 3) / 4 * 4;
    const PointingRowsOut rows{out.azimuth_deg.data(), out.elevation_deg.data(), out.skew_deg.data(),
                               out.range_km.data(), out.delay_ms.data()};
    const OrbitRowsIn in{satellites.x(), satellites.y(), satellites.z()};
    const std::size_t done = eight_wide ? pointing_rows_avx512(frame.data(), in, count, rows) : 0;
    const PointingRowsOut rest{rows.azimuth_deg + done, rows.elevation_deg + done, rows.skew_deg + done,
                               rows.range_km + done, rows.delay_ms + done};
    const OrbitRowsIn rest_in{in.x + done, in.y + done, in.z + done};
    pointing_rows_avx2(frame.data(), rest_in, count - done, rest);
}

}  // namespace

SiteFrame wgs84_site(double latitude_deg, double longitude_deg, double height_m) {
    SiteFrame f;
    std::vector<double> m(9);  // a 3 by 3 matrix, row by row
    GeographicLib::Geocentric::WGS84().Forward(latitude_deg, longitude_deg, height_m, f.position[0],
                                               f.position[1], f.position[2], m);
    // The columns of the rotation from local (east, north, up) to earth-centred axes.
    f.east = {m[0], m[3], m[6]};
    f.north = {m[1], m[4], m[7]};
    f.up = {m[2], m[5], m[8]};
    return f;
}

Pointing wgs84_pointing(const SiteFrame& site, const FixedSlot& slot) {
    return wgs84_pointing(site, slot_position(slot));
}

Vector3 satellite_direction(const SiteFrame& site, const OrbitPoint& satellite) {
    const Vector3 d = site_to(site, satellite);
    const double range = std::sqrt(dot(d, d));
    return {d[0] / range, d[1] / range, d[2] / range};
}

Pointing wgs84_pointing(const SiteFrame& site, const OrbitPoint& satellite) {
    Pointing p;
    wgs84_pointings(site, {&satellite, 1}, {&p, 1});
    return p;
}

void wgs84_pointing_rows(const SiteFrame& site, const OrbitRows& satellites, PointingRows& out, ProcessorCode code) {
    const std::size_t padded = (satellites.size() + 3) / 4 * 4;
    for (std::vector<double>* row : {&out.azimuth_deg, &out.elevation_deg, &out.skew_deg, &out.range_km, &out.delay_ms}) {
        row->resize(padded);
    }
    if (code != ProcessorCode::Baseline && has_avx2_and_fma()) {
        pointing_rows_wide(site, satellites, out, code == ProcessorCode::Fastest && has_avx512f());
        return;
    }
    for (std::size_t first = 0; first < satellites.size(); first += CHUNK) {
        pointings_of_chunk(site, satellites, first, std::min(CHUNK, satellites.size() - first), out);
    }
}

void wgs84_pointings(const SiteFrame& site, std::span<const OrbitPoint> satellites, std::span<Pointing> out,
                     ProcessorCode code) {
    PointingRows rows;
    wgs84_pointing_rows(site, OrbitRows(satellites), rows, code);
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        out[i] = {rows.azimuth_deg[i], rows.elevation_deg[i], rows.skew_deg[i], rows.range_km[i], rows.delay_ms[i]};
    }
}

}  // namespace veldaro::aim
