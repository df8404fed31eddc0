// SDP4's deep-space part, for orbits of 225 minutes and more: the sun's and
// the moon's long-period periodics and secular rates, and the resonances
// of 12-hour (eccentric, Molniya) and 24-hour (geosynchronous) orbits with
// the earth's tesseral harmonics, integrated from the epoch in steps of 720
// minutes. The equations are those of Spacetrack Report No. 3 with the
// 2006 revision's corrections; names are the report's.
#pragma once

#include "aim/propagation/part.hpp"

#include "aim/propagation/mean_elements.hpp"

namespace veldaro::aim {

// Mean elements at a moment, as SGP4 carries them between its stages.
struct OrbitAngles {
    double eccentricity = 0;
    double inclination = 0;    // rad
    double ascending_node = 0; // rad
    double perigee = 0;        // rad
    double mean_anomaly = 0;   // rad
    double mean_motion = 0;    // rad/min
};

// What the deep-space part needs from SGP4's own initialisation.
struct NearEarthRates {
    double no_unkozai = 0;  // rad/min, Brouwer's mean motion
    double mdot = 0;        // rad/min, the secular rates from J2 and J4
    double argpdot = 0;
    double nodedot = 0;
    double gsto = 0;        // rad, sidereal angle at the epoch
};

struct DeepSpace {
    // Lunar-solar periodics.
    double e3 = 0, ee2 = 0, se2 = 0, se3 = 0, sgh2 = 0, sgh3 = 0, sgh4 = 0, sh2 = 0, sh3 = 0;
    double si2 = 0, si3 = 0, sl2 = 0, sl3 = 0, sl4 = 0, xgh2 = 0, xgh3 = 0, xgh4 = 0;
    double xh2 = 0, xh3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, xl3 = 0, xl4 = 0, zmol = 0, zmos = 0;
    // Lunar-solar secular rates, per minute.
    double dedt = 0, didt = 0, dmdt = 0, dnodt = 0, domdt = 0;
    // The resonance: 0 none, 1 the 24-hour orbit, 2 the 12-hour one.
    int resonance = 0;
    double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0;
    double d5220 = 0, d5232 = 0, d5421 = 0, d5433 = 0, del1 = 0, del2 = 0, del3 = 0;
    double xfact = 0, xlamo = 0;
    NearEarthRates rates;
    double perigee_epoch = 0;  // rad
};

DeepSpace deep_space_terms(const MeanElements& e, const NearEarthRates& rates);

// The secular lunar-solar drift and the resonance t minutes after the
// epoch, applied to the mean elements (the mean motion becomes the
// resonance's).
void add_deep_secular(const DeepSpace& d, double t, OrbitAngles& m);

// The lunar-solar periodics t minutes after the epoch, added to the
// elements (Lyddane's form below an inclination of 0.2 rad, where the
// classical one divides by its sine).
void add_deep_periodics(const DeepSpace& d, double t, OrbitAngles& o);

}  // namespace veldaro::aim
