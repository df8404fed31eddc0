// A satellite's place and velocity from its mean elements by SGP4, and by
// its deep-space form SDP4 for periods of 225 minutes and more, as Hoots
// and Roehrich published the method (Spacetrack Report No. 3, 1980) with
// the corrections of its 2006 revision (Vallado, Crawford, Hujsak and
// Kelso, "Revisiting Spacetrack Report #3", AIAA 2006-6753): the
// lunar-solar periodics and secular rates, the resonances of 12-hour and
// 24-hour orbits integrated in steps of 720 minutes, Lyddane's form of the
// periodics below an inclination of 0.2 rad, and the revision's error
// codes. The constants are WGS-72's, with which the elements are fitted.
//
// Units: time since the epoch in minutes (negative before it); the state in
// TEME (the true equator and mean equinox of the moment computed, the
// method's own frame) in km and km/s. `teme` turns it into the earth-fixed
// frame.
//
// Validity and accuracy: the method reproduces what the element sets were
// fitted with; the result is as good as the elements, a few km at the
// epoch for a typical set, growing by a few km a day (far faster for low
// orbits in strong drag). This code agrees with the revision's verification
// set (its own published output) within 1 m and 1 mm/s at every time of
// every case, the cases it expects to fail failing with its codes.
#pragma once

#include "aim/propagation/part.hpp"

#include <array>

#include "aim/propagation/deep_space.hpp"
#include "aim/propagation/mean_elements.hpp"

namespace veldaro::aim {

// The revision's error codes (5, sub-orbital at the epoch, is no longer
// raised by it, and is not here).
enum class Sgp4Error {
    none = 0,
    mean_eccentricity = 1,       // mean eccentricity not in [-0.001, 1)
    mean_motion = 2,             // mean motion not above 0
    perturbed_eccentricity = 3,  // eccentricity after the periodics not in [0, 1]
    semi_latus_rectum = 4,       // semi-latus rectum below 0
    decayed = 6,                 // the orbit's radius below the earth's
};

struct TemeState {
    std::array<double, 3> position_km{};
    std::array<double, 3> velocity_km_s{};
};

// The state, or why there is none; `decayed` keeps the state computed
// (below the surface), as the revision does.
struct Sgp4Result {
    TemeState state;
    Sgp4Error error = Sgp4Error::none;
};

// The secular and drag terms of an element set, worked out once; then any
// number of times from them. Propagating does not change the object, so one
// may serve several threads.
class Sgp4 {
public:
    explicit Sgp4(const MeanElements& elements);

    // The state `minutes` after the epoch.
    [[nodiscard]] Sgp4Result at(double minutes) const;
    [[nodiscard]] const MeanElements& elements() const { return elements_; }

    // The terms of the near-earth drag and secular rates (the report's
    // names, in earth radii and minutes).
    struct Terms {
        double no_unkozai = 0, ao = 0, con41 = 0, x1mth2 = 0, x7thm1 = 0;
        double cc1 = 0, cc4 = 0, cc5 = 0, d2 = 0, d3 = 0, d4 = 0;
        double t2cof = 0, t3cof = 0, t4cof = 0, t5cof = 0;
        double eta = 0, delmo = 0, sinmao = 0, omgcof = 0, xmcof = 0;
        double mdot = 0, argpdot = 0, nodedot = 0, nodecf = 0, xlcof = 0, aycof = 0;
        bool simple = false;  // the shortened drag of a low perigee, and every deep orbit
    };

private:
    struct Secular;
    [[nodiscard]] Secular secular_at(double t) const;
    [[nodiscard]] Sgp4Result state_from(const Secular& mean, double minutes) const;

    MeanElements elements_;
    Terms terms_;
    bool deep_ = false;
    DeepSpace deep_space_;
};

}  // namespace veldaro::aim
