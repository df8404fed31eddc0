#include "aim/sky/sun_aim.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace veldaro::aim {

namespace {

constexpr double DAY_S = 86400;
constexpr double DEG = std::numbers::pi / 180;
// The sun turns a quarter of a degree a minute: sampled this often, a pass
// through the azimuth's vertical plane is missed only where the path grazes it.
constexpr double STEP_S = 60;
constexpr double RESOLUTION_S = 0.01;

double dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The sun's place against the vertical plane of the azimuth: `side` crosses
// zero smoothly as the sun passes through the plane (no wrap of the angle,
// nothing singular at the zenith), and `along` tells the azimuth's half of
// the plane from the opposite one.
struct PlacePart {
    double side = 0, along = 0, up = 0;
};

class AzimuthPlane {
public:
    AzimuthPlane(const SunSky& sky, const SiteFrame& site, double azimuth_deg)
        : sky_(sky), site_(site), sin_(std::sin(azimuth_deg * DEG)), cos_(std::cos(azimuth_deg * DEG)) {}

    PlacePart at(double utc_s) const {
        const Vector3 sun = sky_.direction(utc_s);
        const double e = dot(sun, site_.east);
        const double n = dot(sun, site_.north);
        return {e * cos_ - n * sin_, e * sin_ + n * cos_, dot(sun, site_.up)};
    }

private:
    const SunSky& sky_;
    const SiteFrame& site_;
    double sin_, cos_;
};

// The crossing between two times on either side of the plane, by halving.
double crossing(const AzimuthPlane& plane, double before_s, double after_s) {
    const bool before_positive = plane.at(before_s).side > 0;
    while (after_s - before_s > RESOLUTION_S) {
        const double middle = (before_s + after_s) / 2;
        ((plane.at(middle).side > 0) == before_positive ? before_s : after_s) = middle;
    }
    return (before_s + after_s) / 2;
}

}  // namespace

std::vector<SunAim> sun_aim_times(const SunSky& sky, const SiteFrame& site, double azimuth_deg, double start_utc_s,
                                  double end_utc_s) {
    if (!(start_utc_s <= end_utc_s && start_utc_s >= sky.year_start_s() - DAY_S &&
          end_utc_s <= sky.year_end_s() + DAY_S)) {
        throw std::invalid_argument("the sun-aim interval is not within the sun's year");
    }
    const AzimuthPlane plane(sky, site, azimuth_deg);
    std::vector<SunAim> found;
    double t0 = start_utc_s;
    bool positive0 = plane.at(t0).side > 0;
    while (t0 < end_utc_s) {
        const double t1 = std::min(t0 + STEP_S, end_utc_s);
        const bool positive1 = plane.at(t1).side > 0;
        if (positive1 != positive0) {
            const double t = crossing(plane, t0, t1);
            const PlacePart p = plane.at(t);
            if (p.along > 0 && p.up > 0 && t < end_utc_s) found.push_back({t, std::asin(p.up) / DEG});
        }
        t0 = t1;
        positive0 = positive1;
    }
    return found;
}

}  // namespace veldaro::aim
