// Where a dish points on the WGS84 ellipsoid: at a satellite's place in the
// earth-centred, earth-fixed frame (orbit.hpp). The ellipsoid's own
// arithmetic is GeographicLib's; the angles are exact to a few units in the
// last place of a double (well below 1e-9 degree).
#pragma once

#include "aim/geometry/part.hpp"

#include <span>
#include <vector>

#include "aim/core/processor.hpp"
#include "aim/geometry/satellite.hpp"
#include "aim/geometry/vector.hpp"

namespace veldaro::aim {

inline constexpr double LIGHT_SPEED_KM_PER_S = 299'792.458;

// The site's place on the earth and its local axes, worked out once per site.
struct SiteFrame {
    Vector3 position{};  // earth-centred, metres
    Vector3 east{}, north{}, up{};  // unit vectors, earth-centred axes
};

struct Pointing {
    double azimuth_deg = 0;    // true, 0 to 360, clockwise from north
    double elevation_deg = 0;  // above the horizon, -90 to 90
    double skew_deg = 0;       // LNB turn, above -90 up to 90 (clockwise from behind the dish)
    double range_km = 0;
    double delay_ms = 0;       // one way
};

// Geodetic latitude -90 to 90 and longitude (degrees, north and east
// positive), height above the ellipsoid in metres (-500 to 9000 for a site).
SiteFrame wgs84_site(double latitude_deg, double longitude_deg, double height_m);

// The dish's angles, range and delay; the satellite need not be above the
// horizon (its elevation is then negative).
Pointing wgs84_pointing(const SiteFrame& site, const OrbitPoint& satellite);

// Many satellites, a row of each coordinate: what a batch's every site
// points at. The rows run on to a multiple of four, the first satellite again.
class OrbitRows {
public:
    OrbitRows() = default;
    explicit OrbitRows(std::span<const OrbitPoint> satellites) {
        assign(satellites.size(), [&](std::size_t i) { return satellites[i]; });
    }
    // Satellite i at point_of(i), for i below `count`.
    template <class PointOf>
    void assign(std::size_t count, PointOf point_of) {
        count_ = count;
        const std::size_t padded = (count + 3) / 4 * 4;
        x_.resize(padded);
        y_.resize(padded);
        z_.resize(padded);
        for (std::size_t i = 0; i < padded; ++i) {
            const OrbitPoint p = point_of(i < count ? i : 0);
            x_[i] = p.x;
            y_[i] = p.y;
            z_[i] = p.z;
        }
    }
    std::size_t size() const { return count_; }
    const double* x() const { return x_.data(); }
    const double* y() const { return y_.data(); }
    const double* z() const { return z_.data(); }

private:
    std::size_t count_ = 0;
    std::vector<double> x_, y_, z_;
};

// The look angles of OrbitRows' satellites, a row of each quantity, as
// Pointing has them; [i] for the satellite i.
struct PointingRows {
    std::vector<double> azimuth_deg, elevation_deg, skew_deg, range_km, delay_ms;
};

// All the satellites' pointings at once, the arithmetic in arrays and atan2
// vectorised. The processor's widest code is used, whose results are the
// baseline code's to the last bit (the tests hold the two together).
// `out`'s buffers are used again from call to call.
void wgs84_pointing_rows(const SiteFrame& site, const OrbitRows& satellites, PointingRows& out,
                         ProcessorCode code = ProcessorCode::Fastest);
// The same into Pointing values: out[i] for satellites[i]; `out` as long as `satellites`.
void wgs84_pointings(const SiteFrame& site, std::span<const OrbitPoint> satellites, std::span<Pointing> out,
                     ProcessorCode code = ProcessorCode::Fastest);
// At a geostationary slot, degrees east.
Pointing wgs84_pointing(const SiteFrame& site, const FixedSlot& slot);
// The unit vector from the site towards the satellite, earth-centred axes.
Vector3 satellite_direction(const SiteFrame& site, const OrbitPoint& satellite);

}  // namespace veldaro::aim
