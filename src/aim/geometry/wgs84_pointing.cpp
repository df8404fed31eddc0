#include "aim/geometry/wgs84_pointing.hpp"

#include <GeographicLib/Geocentric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "aim/geometry/angles.hpp"
#include "aim/geometry/atan2_rows.hpp"
#include "aim/geometry/pointing_rows_avx2.hpp"
#include "aim/geometry/skew.hpp"

namespace veldaro::aim {

namespace {

// Satellites worked out together: arrays on the stack, a multiple of the atan2 step.
constexpr std::size_t CHUNK = 32;

// The three angles of a chunk as atan2's arguments, each in a row of `stride`.
struct AngleRows {
    std::array<double, 3 * CHUNK> y{}, x{}, angle{};  // the padding atan2(0, 0)
};

// Seen from behind the dish, looking along d at the satellite, the skew is
// the turn from the site's up to the earth's axis z, both projected across
// the line of sight; a right-handed turn about it is clockwise. With los =
// d / r, the turn's sine part is (up x z) . los and its cosine part
// up_z - (up . los)(z . los); times r squared (atan2 takes any positive
// scale) both come from what is at hand: r (up x z) . d and r^2 up_z - u d_z.
// On the equator the cosine part is 0 and the skew 90 degrees; straight
// under the satellite (only there) both parts are 0, and the skew is that
// of the equator all round it.
void set_rows(const SiteFrame& site, const OrbitPoint& satellite, std::size_t i, std::size_t stride,
              AngleRows& rows, double& range) {
    const Vector3 d{satellite.x - site.position[0], satellite.y - site.position[1], -site.position[2]};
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

// The same, four at a time on a processor with AVX2 and FMA.
void pointings_of_chunk_avx2(const SiteFrame& site, std::span<const OrbitPoint> satellites, std::span<Pointing> out) {
    const std::size_t count = satellites.size();
    std::array<double, SITE_FRAME_DOUBLES> frame{};
    for (std::size_t k = 0; k < 3; ++k) {
        frame[k] = site.position[k];
        frame[3 + k] = site.east[k];
        frame[6 + k] = site.north[k];
        frame[9 + k] = site.up[k];
    }
    // The padding beyond `count` is the first satellite again.
    std::array<double, CHUNK> x{}, y{}, azimuth{}, elevation{}, skew{}, range_km{}, delay_ms{};
    for (std::size_t i = 0; i < CHUNK; ++i) {
        const OrbitPoint& s = satellites[i < count ? i : 0];
        x[i] = s.x;
        y[i] = s.y;
    }
    const std::size_t rows = (count + 3) / 4 * 4;
    pointing_rows_avx2(frame.data(), x.data(), y.data(), rows,
                       {azimuth.data(), elevation.data(), skew.data(), range_km.data(), delay_ms.data()});
    for (std::size_t i = 0; i < count; ++i) out[i] = {azimuth[i], elevation[i], skew[i], range_km[i], delay_ms[i]};
}

bool has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

void pointings_of_chunk(const SiteFrame& site, std::span<const OrbitPoint> satellites, std::span<Pointing> out) {
    const std::size_t count = satellites.size();
    const std::size_t stride = (count + ATAN2_ROW_STEP - 1) / ATAN2_ROW_STEP * ATAN2_ROW_STEP;
    AngleRows rows;
    std::array<double, CHUNK> range{};
    for (std::size_t i = 0; i < count; ++i) set_rows(site, satellites[i], i, stride, rows, range[i]);
    atan2_rows(rows.y.data(), rows.x.data(), rows.angle.data(), 3 * stride);
    for (std::size_t i = 0; i < count; ++i) {
        Pointing& p = out[i];
        p.azimuth_deg = full_circle(degrees(rows.angle[i]));
        p.elevation_deg = degrees(rows.angle[stride + i]);
        const bool overhead = rows.y[2 * stride + i] == 0 && rows.x[2 * stride + i] == 0;
        p.skew_deg = overhead ? 90 : polarisation_angle(degrees(rows.angle[2 * stride + i]));
        p.range_km = range[i] / 1000;
        p.delay_ms = p.range_km / LIGHT_SPEED_KM_PER_S * 1000;
    }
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

OrbitPoint orbit_point(double satellite_east_deg) {
    const double lon = radians(satellite_east_deg);
    return {GEOSTATIONARY_RADIUS_M * std::cos(lon), GEOSTATIONARY_RADIUS_M * std::sin(lon)};
}

Pointing wgs84_pointing(const SiteFrame& site, double satellite_east_deg) {
    return wgs84_pointing(site, orbit_point(satellite_east_deg));
}

Vector3 satellite_direction(const SiteFrame& site, const OrbitPoint& satellite) {
    const Vector3 d{satellite.x - site.position[0], satellite.y - site.position[1], -site.position[2]};
    const double range = std::sqrt(dot(d, d));
    return {d[0] / range, d[1] / range, d[2] / range};
}

Pointing wgs84_pointing(const SiteFrame& site, const OrbitPoint& satellite) {
    Pointing p;
    wgs84_pointings(site, {&satellite, 1}, {&p, 1});
    return p;
}

void wgs84_pointings(const SiteFrame& site, std::span<const OrbitPoint> satellites, std::span<Pointing> out,
                     PointingCode code) {
    static const bool avx2 = has_avx2();
    const bool four_wide = code == PointingCode::Fastest && avx2;
    for (std::size_t first = 0; first < satellites.size(); first += CHUNK) {
        const std::size_t count = std::min(CHUNK, satellites.size() - first);
        if (four_wide) pointings_of_chunk_avx2(site, satellites.subspan(first, count), out.subspan(first, count));
        else pointings_of_chunk(site, satellites.subspan(first, count), out.subspan(first, count));
    }
}

}  // namespace veldaro::aim
