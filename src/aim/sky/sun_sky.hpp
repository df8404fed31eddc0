// The sun as seen from one place on the earth through one year. Its place
// comes from ERFA (the IAU's standard routines) every two days and is
// interpolated between, so a look costs little.
#pragma once

#include "aim/sky/part.hpp"

#include <array>
#include <vector>

#include "aim/geometry/vector.hpp"

namespace veldaro::aim {

// The sun through one UTC year (with a few days' margin either side), seen
// from a place given earth-centred, earth-fixed, in metres.
class SunSky {
public:
    // A UTC year from 1972 to 2100 (ERFA's leap seconds); the site's
    // earth-centred place in metres.
    SunSky(int year, const Vector3& site_m);

    // The unit vector from the site towards the sun, in the earth-fixed frame,
    // at a UTC time in seconds since 1970-01-01 (UT1 taken as UTC) within the
    // year and its margin; within a few arcseconds of ERFA's own place.
    Vector3 direction(double utc_s) const;

    double year_start_s() const { return year_start_s_; }
    double year_end_s() const { return year_end_s_; }

private:
    struct Node {
        Vector3 sun_gcrs_m{};          // apparent, geocentric
        std::array<Vector3, 3> c2i{};  // celestial to intermediate
    };
    Vector3 site_m_{};
    double first_node_s_ = 0, year_start_s_ = 0, year_end_s_ = 0;
    std::vector<Node> nodes_;
};

}  // namespace veldaro::aim
