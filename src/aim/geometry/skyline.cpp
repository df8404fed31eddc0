#include "aim/geometry/skyline.hpp"

#include <algorithm>
#include <iterator>

#include "aim/geometry/angles.hpp"

namespace veldaro::aim {

void sort_by_azimuth(std::vector<SkylinePoint>& points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const SkylinePoint& a, const SkylinePoint& b) { return a.azimuth_deg < b.azimuth_deg; });
}

Skyline turned_by(const Skyline& magnetic, double declination_deg) {
    Skyline turned = magnetic;
    for (SkylinePoint& p : turned.points) p.azimuth_deg = full_circle(p.azimuth_deg + declination_deg);
    sort_by_azimuth(turned.points);
    return turned;
}

double skyline_elevation(const Skyline& skyline, double azimuth_deg) {
    const std::vector<SkylinePoint>& p = skyline.points;
    const double a = full_circle(azimuth_deg);
    const auto above = std::upper_bound(p.begin(), p.end(), a, [](double value, const SkylinePoint& point) {
        return value < point.azimuth_deg;
    });
    if (above != p.begin() && std::prev(above)->azimuth_deg == a) {
        double highest = std::prev(above)->elevation_deg;
        for (auto q = std::prev(above); q->azimuth_deg == a; --q) {
            highest = std::max(highest, q->elevation_deg);
            if (q == p.begin()) break;
        }
        return highest;
    }
    SkylinePoint lo = above == p.begin() ? p.back() : *std::prev(above);
    SkylinePoint hi = above == p.end() ? p.front() : *above;
    if (above == p.begin()) lo.azimuth_deg -= 360;
    if (above == p.end()) hi.azimuth_deg += 360;
    const double t = (a - lo.azimuth_deg) / (hi.azimuth_deg - lo.azimuth_deg);
    return lo.elevation_deg + t * (hi.elevation_deg - lo.elevation_deg);
}

}  // namespace veldaro::aim
