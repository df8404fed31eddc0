// The look angles' arithmetic of pointing_rows_avx2 and pointing_rows_avx512,
// written once for both widths, so that the two agree by construction,
// operation for operation, with each other and with wgs84_pointing's (no
// fused operations: the project builds with -ffp-contract=off). Lanes is a
// register of doubles with its operations, defined in each of those two
// files in an unnamed namespace: every instantiation here is then the
// file's own, built for its instruction set, and none can stand in for
// another file's. Only those two files include this one.
#pragma once

#include "aim/geometry/part.hpp"

#include <cstddef>
#include <numbers>

#include "aim/geometry/pointing_rows_avx2.hpp"

namespace veldaro::aim::pointing_lanes {

// As angles.hpp and wgs84_pointing.hpp have them; the files built wider may not include those.
inline constexpr double DEGREE = std::numbers::pi / 180;
inline constexpr double LIGHT_SPEED_KM_PER_S = 299'792.458;

// a[0] b[0] + a[1] b[1] + a[2] b[2], added left to right as dot() does.
template <class L>
typename L::V dot(const typename L::V* a, const double* b) {
    return L::add(L::add(L::mul(a[0], L::all(b[0])), L::mul(a[1], L::all(b[1]))), L::mul(a[2], L::all(b[2])));
}

// full_circle of an angle within a turn either way.
template <class L>
typename L::V full_circle(typename L::V degrees) {
    const typename L::V r = L::blend(L::less(degrees, L::all(0)), L::add(degrees, L::all(360)), degrees);
    return L::blend(L::at_least(r, L::all(360)), L::all(0), r);
}

// polarisation_angle: degrees - 180 ceil((degrees - 90) / 180).
template <class L>
typename L::V polarisation_angle(typename L::V degrees) {
    const typename L::V turns = L::ceil(L::div(L::sub(degrees, L::all(90)), L::all(180)));
    return L::sub(degrees, L::mul(L::all(180), turns));
}

// One group of satellites, up to their angles.
template <class L>
struct Sight {
    typename L::V range, e, n, u, level, skew_y, skew_x;
};

// The z part as wgs84_pointing's, -(site - satellite): -0.0 - v is -v, a
// zero's sign too.
template <class L>
Sight<L> sight_of(const double* site_frame, const OrbitRowsIn& satellites, std::size_t i) {
    using V = typename L::V;
    const double* position = site_frame;
    const double* east = site_frame + 3;
    const double* north = site_frame + 6;
    const double* up = site_frame + 9;
    const V dz = L::sub(L::all(-0.0), L::sub(L::all(position[2]), L::load(satellites.z + i)));
    const V d[3] = {L::sub(L::load(satellites.x + i), L::all(position[0])),
                    L::sub(L::load(satellites.y + i), L::all(position[1])), dz};
    const V rr = L::add(L::add(L::mul(d[0], d[0]), L::mul(d[1], d[1])), L::mul(d[2], d[2]));
    Sight<L> s;
    s.range = L::sqrt(rr);
    s.e = dot<L>(d, east);
    s.n = dot<L>(d, north);
    s.u = dot<L>(d, up);
    s.level = L::sqrt(L::add(L::mul(s.e, s.e), L::mul(s.n, s.n)));
    s.skew_y = L::mul(s.range, L::sub(L::mul(L::all(up[1]), d[0]), L::mul(L::all(up[0]), d[1])));
    s.skew_x = L::sub(L::mul(rr, L::all(up[2])), L::mul(s.u, d[2]));
    return s;
}

// The group's results at i, from its angles in radians.
template <class L>
void store(const Sight<L>& s, typename L::V azimuth, typename L::V elevation, typename L::V skew,
           const PointingRowsOut& out, std::size_t i) {
    using V = typename L::V;
    L::store(out.azimuth_deg + i, full_circle<L>(L::div(azimuth, L::all(DEGREE))));
    L::store(out.elevation_deg + i, L::div(elevation, L::all(DEGREE)));
    // Straight under the satellite both of the skew's parts are 0: the equator's 90 degrees.
    const V turned = polarisation_angle<L>(L::div(skew, L::all(DEGREE)));
    L::store(out.skew_deg + i, L::blend(L::both_zero(s.skew_y, s.skew_x), L::all(90), turned));
    const V range_km = L::div(s.range, L::all(1000));
    L::store(out.range_km + i, range_km);
    L::store(out.delay_ms + i, L::mul(L::div(range_km, L::all(LIGHT_SPEED_KM_PER_S)), L::all(1000)));
}

// The rows from 0 up to `count` rounded down to a multiple of L::WIDTH; how many that is.
template <class L>
std::size_t pointing_rows(const double* site_frame, const OrbitRowsIn& satellites, std::size_t count,
                          const PointingRowsOut& out) {
    std::size_t i = 0;
    for (; i + L::WIDTH <= count; i += L::WIDTH) {
        const Sight<L> s = sight_of<L>(site_frame, satellites, i);
        store<L>(s, L::atan2(s.e, s.n), L::atan2(s.u, s.level), L::atan2(s.skew_y, s.skew_x), out, i);
    }
    return i;
}

}  // namespace veldaro::aim::pointing_lanes
