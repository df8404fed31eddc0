#include "aim/propagation/deep_space.hpp"

#include <cmath>
#include <numbers>

#include "aim/propagation/wgs72.hpp"

namespace veldaro::aim {

namespace {

using wgs72::two_pi;
using std::numbers::pi;

// The sun's and the moon's mean motions in their orbits (rad/min) and
// their orbits' eccentricities.
constexpr double zns = 1.19459e-5;
constexpr double zes = 0.01675;
constexpr double znl = 1.5835218e-4;
constexpr double zel = 0.05490;

// A perturbing body's plane against the earth's equator: its argument's
// cosine and sine, its inclination's and its node's.
struct BodyPlane {
    double zcosg, zsing, zcosi, zsini, zcosh, zsinh;
};

// The satellite's orbit as the terms see it.
struct OrbitPlane {
    double sinim, cosim, sinomm, cosomm, emsq, em, nm;
};

// One body's coefficients (the report's s1..s7 and z1..z33).
struct BodyTerms {
    double s1, s2, s3, s4, s5, s6, s7;
    double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

BodyTerms body_terms(const BodyPlane& b, const OrbitPlane& o, double cc) {
    const double a1 = b.zcosg * b.zcosh + b.zsing * b.zcosi * b.zsinh;
    const double a3 = -b.zsing * b.zcosh + b.zcosg * b.zcosi * b.zsinh;
    const double a7 = -b.zcosg * b.zsinh + b.zsing * b.zcosi * b.zcosh;
    const double a8 = b.zsing * b.zsini;
    const double a9 = b.zsing * b.zsinh + b.zcosg * b.zcosi * b.zcosh;
    const double a10 = b.zcosg * b.zsini;
    const double a2 = o.cosim * a7 + o.sinim * a8;
    const double a4 = o.cosim * a9 + o.sinim * a10;
    const double a5 = -o.sinim * a7 + o.cosim * a8;
    const double a6 = -o.sinim * a9 + o.cosim * a10;
    const double x1 = a1 * o.cosomm + a2 * o.sinomm;
    const double x2 = a3 * o.cosomm + a4 * o.sinomm;
    const double x3 = -a1 * o.sinomm + a2 * o.cosomm;
    const double x4 = -a3 * o.sinomm + a4 * o.cosomm;
    const double x5 = a5 * o.sinomm;
    const double x6 = a6 * o.sinomm;
    const double x7 = a5 * o.cosomm;
    const double x8 = a6 * o.cosomm;
    const double betasq = 1.0 - o.emsq;
    const double rtemsq = std::sqrt(betasq);
    BodyTerms t{};
    t.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    t.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    t.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    t.z1 = 3.0 * (a1 * a1 + a2 * a2) + t.z31 * o.emsq;
    t.z2 = 6.0 * (a1 * a3 + a2 * a4) + t.z32 * o.emsq;
    t.z3 = 3.0 * (a3 * a3 + a4 * a4) + t.z33 * o.emsq;
    t.z11 = -6.0 * a1 * a5 + o.emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    t.z12 = -6.0 * (a1 * a6 + a3 * a5) + o.emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    t.z13 = -6.0 * a3 * a6 + o.emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    t.z21 = 6.0 * a2 * a5 + o.emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    t.z22 = 6.0 * (a4 * a5 + a2 * a6) + o.emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    t.z23 = 6.0 * a4 * a6 + o.emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    t.z1 = t.z1 + t.z1 + betasq * t.z31;
    t.z2 = t.z2 + t.z2 + betasq * t.z32;
    t.z3 = t.z3 + t.z3 + betasq * t.z33;
    t.s3 = cc / o.nm;
    t.s2 = -0.5 * t.s3 / rtemsq;
    t.s4 = t.s3 * rtemsq;
    t.s1 = -15.0 * o.em * t.s4;
    t.s5 = x1 * x3 + x2 * x4;
    t.s6 = x2 * x3 + x1 * x4;
    t.s7 = x2 * x4 - x1 * x3;
    return t;
}

// The moon's plane on `day` (days from 1900 January 0.5) and the angle
// of its mean longitude's argument `gam`.
struct MoonPlane {
    BodyPlane plane;
    double gam;
};

MoonPlane moon_plane(double day, double snodm, double cnodm) {
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, two_pi);
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    zx = gam + std::atan2(zx, zy) - xnodce;
    return {{std::cos(zx), std::sin(zx), zcosil, zsinil, zcoshl * cnodm + zsinhl * snodm, snodm * zcoshl - cnodm * zsinhl},
            gam};
}

void periodic_coefficients(DeepSpace& d, const BodyTerms& s, const BodyTerms& l, double emsq) {
    d.se2 = 2.0 * s.s1 * s.s6;
    d.se3 = 2.0 * s.s1 * s.s7;
    d.si2 = 2.0 * s.s2 * s.z12;
    d.si3 = 2.0 * s.s2 * (s.z13 - s.z11);
    d.sl2 = -2.0 * s.s3 * s.z2;
    d.sl3 = -2.0 * s.s3 * (s.z3 - s.z1);
    d.sl4 = -2.0 * s.s3 * (-21.0 - 9.0 * emsq) * zes;
    d.sgh2 = 2.0 * s.s4 * s.z32;
    d.sgh3 = 2.0 * s.s4 * (s.z33 - s.z31);
    d.sgh4 = -18.0 * s.s4 * zes;
    d.sh2 = -2.0 * s.s2 * s.z22;
    d.sh3 = -2.0 * s.s2 * (s.z23 - s.z21);
    d.ee2 = 2.0 * l.s1 * l.s6;
    d.e3 = 2.0 * l.s1 * l.s7;
    d.xi2 = 2.0 * l.s2 * l.z12;
    d.xi3 = 2.0 * l.s2 * (l.z13 - l.z11);
    d.xl2 = -2.0 * l.s3 * l.z2;
    d.xl3 = -2.0 * l.s3 * (l.z3 - l.z1);
    d.xl4 = -2.0 * l.s3 * (-21.0 - 9.0 * emsq) * zel;
    d.xgh2 = 2.0 * l.s4 * l.z32;
    d.xgh3 = 2.0 * l.s4 * (l.z33 - l.z31);
    d.xgh4 = -18.0 * l.s4 * zel;
    d.xh2 = -2.0 * l.s2 * l.z22;
    d.xh3 = -2.0 * l.s2 * (l.z23 - l.z21);
}

void secular_rates(DeepSpace& d, const BodyTerms& s, const BodyTerms& l, const OrbitPlane& o, double inclination) {
    const double ses = s.s1 * zns * s.s5;
    const double sis = s.s2 * zns * (s.z11 + s.z13);
    const double sls = -zns * s.s3 * (s.z1 + s.z3 - 14.0 - 6.0 * o.emsq);
    const double sghs = s.s4 * zns * (s.z31 + s.z33 - 6.0);
    double shs = -zns * s.s2 * (s.z21 + s.z23);
    // The node's rate is left out within 3 degrees of the equator, where it
    // divides by an inclination's sine near zero.
    const bool equatorial = inclination < 5.2359877e-2 || inclination > pi - 5.2359877e-2;
    if (equatorial) {
        shs = 0.0;
    }
    if (o.sinim != 0.0) {
        shs /= o.sinim;
    }
    const double sgs = sghs - o.cosim * shs;
    d.dedt = ses + l.s1 * znl * l.s5;
    d.didt = sis + l.s2 * znl * (l.z11 + l.z13);
    d.dmdt = sls - znl * l.s3 * (l.z1 + l.z3 - 14.0 - 6.0 * o.emsq);
    const double sghl = l.s4 * znl * (l.z31 + l.z33 - 6.0);
    double shll = -znl * l.s2 * (l.z21 + l.z23);
    if (equatorial) {
        shll = 0.0;
    }
    d.domdt = sgs + sghl;
    d.dnodt = shs;
    if (o.sinim != 0.0) {
        d.domdt -= o.cosim / o.sinim * shll;
        d.dnodt += shll / o.sinim;
    }
}

// The fitted functions of eccentricity of the 12-hour resonance (the
// report's G coefficients), in the order g201, g211, g310, g322, g410,
// g422, g520, g521, g532, g533.
struct HalfDayG {
    double g201, g211, g310, g322, g410, g422, g520, g521, g532, g533;
};

HalfDayG half_day_g(double em) {
    const double emsq = em * em;
    const double eoc = em * emsq;
    HalfDayG g{};
    g.g201 = -0.306 - (em - 0.64) * 0.440;
    if (em <= 0.65) {
        g.g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
        g.g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
        g.g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
        g.g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
        g.g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
        g.g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
    } else {
        g.g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
        g.g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
        g.g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
        g.g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
        g.g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
        g.g520 = em > 0.715 ? -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc
                            : 1464.74 - 4664.75 * em + 3763.64 * emsq;
    }
    if (em < 0.7) {
        g.g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
        g.g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
        g.g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
    } else {
        g.g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
        g.g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
        g.g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
    }
    return g;
}

// The earth's rotation, rad/min, as the method has it.
constexpr double rptim = 4.37526908801129966e-3;

void half_day_resonance(DeepSpace& d, const MeanElements& e, double aonv, double theta) {
    const HalfDayG g = half_day_g(e.eccentricity);
    const double sinim = std::sin(e.inclination);
    const double cosim = std::cos(e.inclination);
    const double cosisq = cosim * cosim;
    const double sini2 = sinim * sinim;
    const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
    const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 = 9.84375 * sinim * (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                                           0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
    const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                 6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
    const double f542 = 29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
    const double f543 = 29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
    const double nm = d.rates.no_unkozai;
    double temp1 = 3.0 * nm * nm * aonv * aonv;
    double temp = temp1 * 1.7891679e-6;
    d.d2201 = temp * f220 * g.g201;
    d.d2211 = temp * f221 * g.g211;
    temp1 *= aonv;
    temp = temp1 * 3.7393792e-7;
    d.d3210 = temp * f321 * g.g310;
    d.d3222 = temp * f322 * g.g322;
    temp1 *= aonv;
    temp = 2.0 * temp1 * 7.3636953e-9;
    d.d4410 = temp * f441 * g.g410;
    d.d4422 = temp * f442 * g.g422;
    temp1 *= aonv;
    temp = temp1 * 1.1428639e-7;
    d.d5220 = temp * f522 * g.g520;
    d.d5232 = temp * f523 * g.g532;
    temp = 2.0 * temp1 * 2.1765803e-9;
    d.d5421 = temp * f542 * g.g521;
    d.d5433 = temp * f543 * g.g533;
    d.xlamo = std::fmod(e.mean_anomaly + e.ascending_node + e.ascending_node - theta - theta, two_pi);
    d.xfact = d.rates.mdot + d.dmdt + 2.0 * (d.rates.nodedot + d.dnodt - rptim) - nm;
}

void day_resonance(DeepSpace& d, const MeanElements& e, double aonv, double theta) {
    const double emsq = e.eccentricity * e.eccentricity;
    const double cosim = std::cos(e.inclination);
    const double sinim = std::sin(e.inclination);
    const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
    const double g310 = 1.0 + 2.0 * emsq;
    const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
    const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
    const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
    const double f330 = 1.875 * (1.0 + cosim) * (1.0 + cosim) * (1.0 + cosim);
    const double nm = d.rates.no_unkozai;
    const double del1 = 3.0 * nm * nm * aonv * aonv;
    d.del2 = 2.0 * del1 * f220 * g200 * 1.7891679e-6;
    d.del3 = 3.0 * del1 * f330 * g300 * 2.2123015e-7 * aonv;
    d.del1 = del1 * f311 * g310 * 2.1460748e-6 * aonv;
    d.xlamo = std::fmod(e.mean_anomaly + e.ascending_node + e.perigee - theta, two_pi);
    d.xfact = d.rates.mdot + d.rates.argpdot + d.rates.nodedot - rptim + d.dmdt + d.domdt + d.dnodt - nm;
}

}  // namespace

DeepSpace deep_space_terms(const MeanElements& e, const NearEarthRates& rates) {
    DeepSpace d;
    d.rates = rates;
    d.perigee_epoch = e.perigee;
    const double snodm = std::sin(e.ascending_node);
    const double cnodm = std::cos(e.ascending_node);
    const OrbitPlane orbit{std::sin(e.inclination), std::cos(e.inclination), std::sin(e.perigee), std::cos(e.perigee),
                           e.eccentricity * e.eccentricity, e.eccentricity, rates.no_unkozai};
    const double day = e.epoch_days_1950 + 18261.5;
    const BodyPlane sun{0.1945905, -0.98088458, 0.91744867, 0.39785416, cnodm, snodm};
    const MoonPlane moon = moon_plane(day, snodm, cnodm);
    const BodyTerms s = body_terms(sun, orbit, 2.9864797e-6);
    const BodyTerms l = body_terms(moon.plane, orbit, 4.7968065e-7);
    d.zmol = std::fmod(4.7199672 + 0.22997150 * day - moon.gam, two_pi);
    d.zmos = std::fmod(6.2565837 + 0.017201977 * day, two_pi);
    periodic_coefficients(d, s, l, orbit.emsq);
    secular_rates(d, s, l, orbit, e.inclination);

    const double nm = rates.no_unkozai;
    if (nm > 0.0034906585 && nm < 0.0052359877) {
        d.resonance = 1;
    } else if (nm >= 8.26e-3 && nm <= 9.24e-3 && e.eccentricity >= 0.5) {
        d.resonance = 2;
    }
    const double aonv = std::pow(nm / wgs72::xke, 2.0 / 3.0);
    const double theta = std::fmod(rates.gsto, two_pi);
    if (d.resonance == 2) {
        half_day_resonance(d, e, aonv, theta);
    } else if (d.resonance == 1) {
        day_resonance(d, e, aonv, theta);
    }
    return d;
}

namespace {

// The resonance's rates of mean motion (xndt) and its own rate (xnddt) at
// the integrator's longitude `xli` and time `atime`.
struct ResonanceRates {
    double xndt, xnddt;
};

ResonanceRates resonance_rates(const DeepSpace& d, double xli, double xni, double atime) {
    const double xldot = xni + d.xfact;
    if (d.resonance == 1) {
        constexpr double fasx2 = 0.13130908;
        constexpr double fasx4 = 2.8843198;
        constexpr double fasx6 = 0.37448087;
        const double xndt = d.del1 * std::sin(xli - fasx2) + d.del2 * std::sin(2.0 * (xli - fasx4)) +
                            d.del3 * std::sin(3.0 * (xli - fasx6));
        const double xnddt = d.del1 * std::cos(xli - fasx2) + 2.0 * d.del2 * std::cos(2.0 * (xli - fasx4)) +
                             3.0 * d.del3 * std::cos(3.0 * (xli - fasx6));
        return {xndt, xnddt * xldot};
    }
    constexpr double g22 = 5.7686396;
    constexpr double g32 = 0.95240898;
    constexpr double g44 = 1.8014998;
    constexpr double g52 = 1.0508330;
    constexpr double g54 = 4.4108898;
    const double xomi = d.perigee_epoch + d.rates.argpdot * atime;
    const double x2omi = xomi + xomi;
    const double x2li = xli + xli;
    const double xndt = d.d2201 * std::sin(x2omi + xli - g22) + d.d2211 * std::sin(xli - g22) +
                        d.d3210 * std::sin(xomi + xli - g32) + d.d3222 * std::sin(-xomi + xli - g32) +
                        d.d4410 * std::sin(x2omi + x2li - g44) + d.d4422 * std::sin(x2li - g44) +
                        d.d5220 * std::sin(xomi + xli - g52) + d.d5232 * std::sin(-xomi + xli - g52) +
                        d.d5421 * std::sin(xomi + x2li - g54) + d.d5433 * std::sin(-xomi + x2li - g54);
    const double xnddt = d.d2201 * std::cos(x2omi + xli - g22) + d.d2211 * std::cos(xli - g22) +
                         d.d3210 * std::cos(xomi + xli - g32) + d.d3222 * std::cos(-xomi + xli - g32) +
                         d.d5220 * std::cos(xomi + xli - g52) + d.d5232 * std::cos(-xomi + xli - g52) +
                         2.0 * (d.d4410 * std::cos(x2omi + x2li - g44) + d.d4422 * std::cos(x2li - g44) +
                                d.d5421 * std::cos(xomi + x2li - g54) + d.d5433 * std::cos(-xomi + x2li - g54));
    return {xndt, xnddt * xldot};
}

}  // namespace

void add_deep_secular(const DeepSpace& d, double t, OrbitAngles& m) {
    m.eccentricity += d.dedt * t;
    m.inclination += d.didt * t;
    m.perigee += d.domdt * t;
    m.ascending_node += d.dnodt * t;
    m.mean_anomaly += d.dmdt * t;
    if (d.resonance == 0) {
        return;
    }
    // Euler-Maclaurin steps of 720 minutes from the epoch towards t, then
    // a Taylor step for the rest: always from the epoch, so the result
    // depends on t alone.
    constexpr double step = 720.0;
    const double delt = t > 0.0 ? step : -step;
    double xli = d.xlamo;
    double xni = d.rates.no_unkozai;
    double atime = 0.0;
    ResonanceRates r = resonance_rates(d, xli, xni, atime);
    while (std::fabs(t - atime) >= step) {
        const double xldot = xni + d.xfact;
        xli += xldot * delt + r.xndt * step * step * 0.5;
        xni += r.xndt * delt + r.xnddt * step * step * 0.5;
        atime += delt;
        r = resonance_rates(d, xli, xni, atime);
    }
    const double ft = t - atime;
    const double xldot = xni + d.xfact;
    m.mean_motion = xni + r.xndt * ft + r.xnddt * ft * ft * 0.5;
    const double xl = xli + xldot * ft + r.xndt * ft * ft * 0.5;
    const double theta = std::fmod(d.rates.gsto + t * rptim, two_pi);
    m.mean_anomaly = d.resonance == 1 ? xl - m.ascending_node - m.perigee + theta
                                      : xl - 2.0 * m.ascending_node + 2.0 * theta;
}

namespace {

// One body's periodics: the parts of eccentricity, inclination, mean
// longitude, perigee and node.
struct Periodics {
    double e, i, l, gh, h;
};

Periodics body_periodics(double zm, double ze, const double (&c)[13]) {
    const double zf = zm + 2.0 * ze * std::sin(zm);
    const double sinzf = std::sin(zf);
    const double f2 = 0.5 * sinzf * sinzf - 0.25;
    const double f3 = -0.5 * sinzf * std::cos(zf);
    return {c[0] * f2 + c[1] * f3, c[2] * f2 + c[3] * f3, c[4] * f2 + c[5] * f3 + c[6] * sinzf,
            c[7] * f2 + c[8] * f3 + c[9] * sinzf, c[10] * f2 + c[11] * f3};
}

void lyddane_periodics(const Periodics& p, OrbitAngles& o, double sinip, double cosip) {
    const double sinop = std::sin(o.ascending_node);
    const double cosop = std::cos(o.ascending_node);
    const double alfdp = sinip * sinop + p.h * cosop + p.i * cosip * sinop;
    const double betdp = sinip * cosop - p.h * sinop + p.i * cosip * cosop;
    o.ascending_node = std::fmod(o.ascending_node, two_pi);
    const double xls = o.mean_anomaly + o.perigee + cosip * o.ascending_node + p.l + p.gh -
                       p.i * o.ascending_node * sinip;
    const double xnoh = o.ascending_node;
    o.ascending_node = std::atan2(alfdp, betdp);
    // The node keeps to the side of the circle it came from (the 2006
    // revision's form: no turn of a negative node into [0, 2 pi), which the
    // operational code of the time added).
    if (std::fabs(xnoh - o.ascending_node) > pi) {
        o.ascending_node += o.ascending_node < xnoh ? two_pi : -two_pi;
    }
    o.mean_anomaly += p.l;
    o.perigee = xls - o.mean_anomaly - cosip * o.ascending_node;
}

}  // namespace

void add_deep_periodics(const DeepSpace& d, double t, OrbitAngles& o) {
    const double sun[13] = {d.se2, d.se3, d.si2, d.si3, d.sl2, d.sl3, d.sl4, d.sgh2, d.sgh3, d.sgh4, d.sh2, d.sh3, 0};
    const double moon[13] = {d.ee2, d.e3, d.xi2, d.xi3, d.xl2, d.xl3, d.xl4, d.xgh2, d.xgh3, d.xgh4, d.xh2, d.xh3, 0};
    const Periodics s = body_periodics(d.zmos + zns * t, zes, sun);
    const Periodics l = body_periodics(d.zmol + znl * t, zel, moon);
    const Periodics p{s.e + l.e, s.i + l.i, s.l + l.l, s.gh + l.gh, s.h + l.h};
    o.inclination += p.i;
    o.eccentricity += p.e;
    const double sinip = std::sin(o.inclination);
    const double cosip = std::cos(o.inclination);
    if (o.inclination >= 0.2) {
        const double ph = p.h / sinip;
        o.perigee += p.gh - cosip * ph;
        o.ascending_node += ph;
        o.mean_anomaly += p.l;
    } else {
        lyddane_periodics(p, o, sinip, cosip);
    }
}

}  // namespace veldaro::aim
