#include "aim/geometry/line_of_sight.hpp"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace veldaro::aim {

namespace {

void require(bool holds, const char* what) {
    if (!holds) throw std::invalid_argument(what);
}

}  // namespace

SightEnd sight_end(double latitude_deg, double longitude_deg, double height_m, double azimuth_deg,
                   double elevation_deg, double length_m) {
    require(std::isfinite(latitude_deg) && latitude_deg >= -90 && latitude_deg <= 90,
            "line of sight: latitude outside -90 to 90");
    require(std::isfinite(longitude_deg) && std::isfinite(height_m) && std::isfinite(azimuth_deg),
            "line of sight: a coordinate or the azimuth is not finite");
    require(std::isfinite(elevation_deg) && elevation_deg > -90 && elevation_deg < 90,
            "line of sight: elevation not strictly between -90 and 90");
    require(std::isfinite(length_m) && length_m >= 0,
            "line of sight: a negative or infinite length");
    SightEnd end;
    GeographicLib::Geodesic::WGS84().Direct(latitude_deg, longitude_deg, azimuth_deg, length_m,
                                            end.latitude_deg, end.longitude_deg);
    end.rise_m = length_m * std::tan(elevation_deg * std::numbers::pi / 180);
    end.height_m = height_m + end.rise_m;
    return end;
}

}  // namespace veldaro::aim
