#include "aim/propagation/sgp4.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "aim/propagation/sidereal_time.hpp"
#include "aim/propagation/wgs72.hpp"

namespace veldaro::aim {

using wgs72::j2;
using wgs72::j3oj2;
using wgs72::j4;
using wgs72::two_pi;
using wgs72::xke;

namespace {

constexpr double x2o3 = 2.0 / 3.0;

// Brouwer's mean motion and semi-major axis from the set's Kozai mean
// motion, and the shapes of the orbit the drag terms use.
struct Shape {
    double no_unkozai, ao, cosio, cosio2, sinio, omeosq, rteosq, posq, rp, con41, con42;
};

Shape shape_of(const MeanElements& e) {
    Shape s{};
    s.omeosq = 1.0 - e.eccentricity * e.eccentricity;
    s.rteosq = std::sqrt(s.omeosq);
    s.cosio = std::cos(e.inclination);
    s.cosio2 = s.cosio * s.cosio;
    s.sinio = std::sin(e.inclination);
    const double ak = std::pow(xke / e.mean_motion, x2o3);
    const double d1 = 0.75 * j2 * (3.0 * s.cosio2 - 1.0) / (s.rteosq * s.omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    s.no_unkozai = e.mean_motion / (1.0 + del);
    s.ao = std::pow(xke / s.no_unkozai, x2o3);
    const double po = s.ao * s.omeosq;
    s.posq = po * po;
    s.rp = s.ao * (1.0 - e.eccentricity);
    s.con42 = 1.0 - 5.0 * s.cosio2;
    s.con41 = -s.con42 - s.cosio2 - s.cosio2;
    return s;
}

// The atmosphere's density function: its reference height s (as 1 + km
// over the radius) and (q0 - s)^4, lowered for a perigee below 156 km.
struct Density {
    double sfour, qzms24;
};

Density density_for(double rp) {
    const double perige = (rp - 1.0) * wgs72::radius_km;
    if (perige >= 156.0) {
        return {78.0 / wgs72::radius_km + 1.0, std::pow((120.0 - 78.0) / wgs72::radius_km, 4)};
    }
    const double sfour = perige < 98.0 ? 20.0 : perige - 78.0;
    return {sfour / wgs72::radius_km + 1.0, std::pow((120.0 - sfour) / wgs72::radius_km, 4)};
}

void drag_terms(Sgp4::Terms& t, const MeanElements& e, const Shape& s, double& tsi, double& sfour) {
    const Density density = density_for(s.rp);
    sfour = density.sfour;
    tsi = 1.0 / (s.ao - sfour);
    t.eta = s.ao * e.eccentricity * tsi;
    const double etasq = t.eta * t.eta;
    const double eeta = e.eccentricity * t.eta;
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = density.qzms24 * std::pow(tsi, 4);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * s.no_unkozai *
                       (s.ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * j2 * tsi / psisq * s.con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    t.cc1 = e.bstar * cc2;
    const double cc3 = e.eccentricity > 1.0e-4 ? -2.0 * coef * tsi * j3oj2 * s.no_unkozai * s.sinio / e.eccentricity : 0.0;
    t.x1mth2 = 1.0 - s.cosio2;
    t.cc4 = 2.0 * s.no_unkozai * coef1 * s.ao * s.omeosq *
            (t.eta * (2.0 + 0.5 * etasq) + e.eccentricity * (0.5 + 2.0 * etasq) -
             j2 * tsi / (s.ao * psisq) *
                 (-3.0 * s.con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                  0.75 * t.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * e.perigee)));
    t.cc5 = 2.0 * coef1 * s.ao * s.omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    t.omgcof = e.bstar * cc3 * std::cos(e.perigee);
    t.xmcof = e.eccentricity > 1.0e-4 ? -x2o3 * coef * e.bstar / eeta : 0.0;
    t.delmo = std::pow(1.0 + t.eta * std::cos(e.mean_anomaly), 3);
    t.sinmao = std::sin(e.mean_anomaly);
}

void secular_terms(Sgp4::Terms& t, const Shape& s) {
    const double pinvsq = 1.0 / s.posq;
    const double cosio4 = s.cosio2 * s.cosio2;
    const double temp1 = 1.5 * j2 * pinvsq * s.no_unkozai;
    const double temp2 = 0.5 * temp1 * j2 * pinvsq;
    const double temp3 = -0.46875 * j4 * pinvsq * pinvsq * s.no_unkozai;
    t.mdot = s.no_unkozai + 0.5 * temp1 * s.rteosq * s.con41 +
             0.0625 * temp2 * s.rteosq * (13.0 - 78.0 * s.cosio2 + 137.0 * cosio4);
    t.argpdot = -0.5 * temp1 * s.con42 + 0.0625 * temp2 * (7.0 - 114.0 * s.cosio2 + 395.0 * cosio4) +
                temp3 * (3.0 - 36.0 * s.cosio2 + 49.0 * cosio4);
    const double xhdot1 = -temp1 * s.cosio;
    t.nodedot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * s.cosio2) + 2.0 * temp3 * (3.0 - 7.0 * s.cosio2)) * s.cosio;
    t.nodecf = 3.5 * s.omeosq * xhdot1 * t.cc1;
    t.t2cof = 1.5 * t.cc1;
}

// The long-period terms of J3, which divide by 1 + cos i: held off the
// pole of a retrograde equatorial orbit.
void long_period_terms(double sinio, double cosio, double& xlcof, double& aycof) {
    const double denominator = std::fabs(cosio + 1.0) > 1.5e-12 ? 1.0 + cosio : 1.5e-12;
    xlcof = -0.25 * j3oj2 * sinio * (3.0 + 5.0 * cosio) / denominator;
    aycof = -0.5 * j3oj2 * sinio;
}

void higher_drag_terms(Sgp4::Terms& t, double tsi, double sfour) {
    const double cc1sq = t.cc1 * t.cc1;
    t.d2 = 4.0 * t.ao * tsi * cc1sq;
    const double temp = t.d2 * tsi * t.cc1 / 3.0;
    t.d3 = (17.0 * t.ao + sfour) * temp;
    t.d4 = 0.5 * temp * t.ao * tsi * (221.0 * t.ao + 31.0 * sfour) * t.cc1;
    t.t3cof = t.d2 + 2.0 * cc1sq;
    t.t4cof = 0.25 * (3.0 * t.d3 + t.cc1 * (12.0 * t.d2 + 10.0 * cc1sq));
    t.t5cof = 0.2 * (3.0 * t.d4 + 12.0 * t.cc1 * t.d3 + 6.0 * t.d2 * t.d2 + 15.0 * cc1sq * (2.0 * t.d2 + cc1sq));
}

}  // namespace

Sgp4::Sgp4(const MeanElements& elements) : elements_(elements) {
    const Shape s = shape_of(elements);
    terms_.no_unkozai = s.no_unkozai;
    terms_.ao = s.ao;
    terms_.con41 = s.con41;
    terms_.x7thm1 = 7.0 * s.cosio2 - 1.0;
    // Below a perigee of 220 km the drag's higher terms are left out.
    terms_.simple = s.rp < 220.0 / wgs72::radius_km + 1.0;
    double tsi = 0;
    double sfour = 0;
    drag_terms(terms_, elements, s, tsi, sfour);
    secular_terms(terms_, s);
    long_period_terms(s.sinio, s.cosio, terms_.xlcof, terms_.aycof);
    deep_ = two_pi / s.no_unkozai >= 225.0;
    if (deep_) {
        terms_.simple = true;
        const NearEarthRates rates{s.no_unkozai, terms_.mdot, terms_.argpdot, terms_.nodedot,
                                   greenwich_mean_sidereal_time(elements.epoch_days_1950 + julian_day_of_day_1950)};
        deep_space_ = deep_space_terms(elements, rates);
    }
    if (!terms_.simple) {
        higher_drag_terms(terms_, tsi, sfour);
    }
}

// The mean elements at a moment, with drag's decay of the semi-major axis
// (tempa), eccentricity (tempe) and mean longitude (templ).
struct Sgp4::Secular {
    OrbitAngles angles;
    double tempa, tempe, templ;
};

Sgp4::Secular Sgp4::secular_at(double t) const {
    const MeanElements& e = elements_;
    const Terms& c = terms_;
    const double xmdf = e.mean_anomaly + c.mdot * t;
    const double argpdf = e.perigee + c.argpdot * t;
    const double t2 = t * t;
    Secular m{};
    m.angles = {e.eccentricity, e.inclination, e.ascending_node + c.nodedot * t + c.nodecf * t2, argpdf, xmdf,
                c.no_unkozai};
    m.tempa = 1.0 - c.cc1 * t;
    m.tempe = e.bstar * c.cc4 * t;
    m.templ = c.t2cof * t2;
    if (!c.simple) {
        const double delomg = c.omgcof * t;
        const double delm = c.xmcof * (std::pow(1.0 + c.eta * std::cos(xmdf), 3) - c.delmo);
        m.angles.mean_anomaly = xmdf + delomg + delm;
        m.angles.perigee = argpdf - delomg - delm;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        m.tempa -= c.d2 * t2 + c.d3 * t3 + c.d4 * t4;
        m.tempe += e.bstar * c.cc5 * (std::sin(m.angles.mean_anomaly) - c.sinmao);
        m.templ += c.t3cof * t3 + t4 * (c.t4cof + t * c.t5cof);
    }
    if (deep_) {
        add_deep_secular(deep_space_, t, m.angles);
    }
    return m;
}

Sgp4Result Sgp4::at(double minutes) const {
    Secular m = secular_at(minutes);
    OrbitAngles& a = m.angles;
    if (a.mean_motion <= 0.0) {
        return {{}, Sgp4Error::mean_motion};
    }
    const double am = std::pow(xke / a.mean_motion, x2o3) * m.tempa * m.tempa;
    a.mean_motion = xke / std::pow(am, 1.5);
    a.eccentricity -= m.tempe;
    if (a.eccentricity >= 1.0 || a.eccentricity < -0.001) {
        return {{}, Sgp4Error::mean_eccentricity};
    }
    a.eccentricity = std::max(a.eccentricity, 1.0e-6);
    a.mean_anomaly += terms_.no_unkozai * m.templ;
    const double xlm = std::fmod(a.mean_anomaly + a.perigee + a.ascending_node, two_pi);
    a.ascending_node = std::fmod(a.ascending_node, two_pi);
    a.perigee = std::fmod(a.perigee, two_pi);
    a.mean_anomaly = std::fmod(xlm - a.perigee - a.ascending_node, two_pi);
    // The semi-major axis travels in tempa; the rest is the periodics'.
    m.tempa = am;
    return state_from(m, minutes);
}

namespace {

// Kepler's equation in the method's equinoctial form: the eccentric
// longitude for the mean longitude u, in at most 10 Newton steps each held
// within 0.95 rad.
double eccentric_longitude(double u, double axnl, double aynl) {
    double eo1 = u;
    for (int step = 0; step < 10; ++step) {
        const double sineo1 = std::sin(eo1);
        const double coseo1 = std::cos(eo1);
        double tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / (1.0 - coseo1 * axnl - sineo1 * aynl);
        tem5 = std::clamp(tem5, -0.95, 0.95);
        eo1 += tem5;
        if (std::fabs(tem5) < 1.0e-12) {
            break;
        }
    }
    return eo1;
}

// The unit vectors of the orbit's place (u) and its direction of travel
// (v), scaled by the radius and its rates, into TEME.
TemeState oriented(double mrt, double mvt, double rvdot, double su, double xnode, double xinc) {
    const double sinsu = std::sin(su);
    const double cossu = std::cos(su);
    const double snod = std::sin(xnode);
    const double cnod = std::cos(xnode);
    const double sini = std::sin(xinc);
    const double cosi = std::cos(xinc);
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    const std::array<double, 3> u{xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu, sini * sinsu};
    const std::array<double, 3> v{xmx * cossu - cnod * sinsu, xmy * cossu - snod * sinsu, sini * cossu};
    TemeState state;
    for (std::size_t k = 0; k < 3; ++k) {
        state.position_km[k] = mrt * u[k] * wgs72::radius_km;
        state.velocity_km_s[k] = (mvt * u[k] + rvdot * v[k]) * wgs72::km_s_per_radius_minute;
    }
    return state;
}

}  // namespace

Sgp4Result Sgp4::state_from(const Secular& mean, double minutes) const {
    OrbitAngles p = mean.angles;
    const double am = mean.tempa;
    double con41 = terms_.con41;
    double x1mth2 = terms_.x1mth2;
    double x7thm1 = terms_.x7thm1;
    double xlcof = terms_.xlcof;
    double aycof = terms_.aycof;
    if (deep_) {
        add_deep_periodics(deep_space_, minutes, p);
        // An inclination the periodics take below zero is turned over.
        if (p.inclination < 0.0) {
            p.inclination = -p.inclination;
            p.ascending_node += std::numbers::pi;
            p.perigee -= std::numbers::pi;
        }
        if (p.eccentricity < 0.0 || p.eccentricity > 1.0) {
            return {{}, Sgp4Error::perturbed_eccentricity};
        }
        const double cosip = std::cos(p.inclination);
        long_period_terms(std::sin(p.inclination), cosip, xlcof, aycof);
        con41 = 3.0 * cosip * cosip - 1.0;
        x1mth2 = 1.0 - cosip * cosip;
        x7thm1 = 7.0 * cosip * cosip - 1.0;
    }
    const double sinip = std::sin(p.inclination);
    const double cosip = std::cos(p.inclination);
    const double axnl = p.eccentricity * std::cos(p.perigee);
    double temp = 1.0 / (am * (1.0 - p.eccentricity * p.eccentricity));
    const double aynl = p.eccentricity * std::sin(p.perigee) + temp * aycof;
    const double xl = p.mean_anomaly + p.perigee + p.ascending_node + temp * xlcof * axnl;
    const double eo1 = eccentric_longitude(std::fmod(xl - p.ascending_node, two_pi), axnl, aynl);
    const double sineo1 = std::sin(eo1);
    const double coseo1 = std::cos(eo1);
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1.0 - el2);
    if (pl < 0.0) {
        return {{}, Sgp4Error::semi_latus_rectum};
    }
    const double rl = am * (1.0 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    const double su = std::atan2(sinu, cosu);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    const double temp1 = 0.5 * j2 * temp;
    const double temp2 = temp1 * temp;
    // The short-period periodics of J2.
    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    const double mvt = rdotl - p.mean_motion * temp1 * x1mth2 * sin2u / xke;
    const double rvdot = rvdotl + p.mean_motion * temp1 * (x1mth2 * cos2u + 1.5 * con41) / xke;
    const TemeState state = oriented(mrt, mvt, rvdot, su - 0.25 * temp2 * x7thm1 * sin2u,
                                     p.ascending_node + 1.5 * temp2 * cosip * sin2u,
                                     p.inclination + 1.5 * temp2 * cosip * sinip * cos2u);
    return {state, mrt < 1.0 ? Sgp4Error::decayed : Sgp4Error::none};
}

}  // namespace veldaro::aim
