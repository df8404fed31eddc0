#include "aim/sky/sun_sky.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

extern "C" {
#include <erfa.h>
#include <erfam.h>
}

namespace veldaro::aim {

namespace {

constexpr double DAY_S = 86400;
constexpr double UNIX_EPOCH_JD = 2440587.5;
constexpr double NODE_STEP_S = 2 * DAY_S;
Vector3 unit(const Vector3& v) {
    const double n = norm(v);
    return {v[0] / n, v[1] / n, v[2] / n};
}

double unix_seconds(int year) {
    using namespace std::chrono;
    return double(sys_days{std::chrono::year{year} / January / 1}.time_since_epoch().count()) * DAY_S;
}

// The sun's apparent place from the earth's centre (GCRS, metres) at a TT
// date: light time and the annual aberration applied, as ERFA's own
// astrometry routines do for a body of the solar system.
Vector3 apparent_sun(double tt1, double tt2) {
    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(tt1, tt2, pvh, pvb);
    double sun_au[3];
    for (int k = 0; k < 3; ++k) sun_au[k] = -pvh[0][k];
    const double light_days = std::hypot(sun_au[0], sun_au[1], sun_au[2]) * ERFA_AULT / ERFA_DAYSEC;
    for (int k = 0; k < 3; ++k) sun_au[k] -= light_days * (pvb[1][k] - pvh[1][k]);
    const double distance_au = std::hypot(sun_au[0], sun_au[1], sun_au[2]);
    double natural[3];
    double velocity_c[3];
    double proper[3];
    for (int k = 0; k < 3; ++k) {
        natural[k] = sun_au[k] / distance_au;
        velocity_c[k] = pvb[1][k] * ERFA_AULT / ERFA_DAYSEC;
    }
    const double v2 = velocity_c[0] * velocity_c[0] + velocity_c[1] * velocity_c[1] + velocity_c[2] * velocity_c[2];
    eraAb(natural, velocity_c, distance_au, std::sqrt(1 - v2), proper);
    const double metres = distance_au * ERFA_DAU;
    return {proper[0] * metres, proper[1] * metres, proper[2] * metres};
}

}  // namespace

SunSky::SunSky(int year, const Vector3& site_m)
    : site_m_(site_m), year_start_s_(unix_seconds(year)), year_end_s_(unix_seconds(year + 1)) {
    // Nodes from two steps before the year to three after: a pass near
    // midnight on the year's edge looks a few hours beyond it.
    first_node_s_ = year_start_s_ - 2 * NODE_STEP_S;
    const auto count = static_cast<std::size_t>((year_end_s_ - year_start_s_) / NODE_STEP_S) + 6;
    nodes_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double jd_day = UNIX_EPOCH_JD + (first_node_s_ + static_cast<double>(i) * NODE_STEP_S) / DAY_S;
        int y = 0;
        int m = 0;
        int d = 0;
        double fraction = 0;
        double tai_minus_utc = 0;
        eraJd2cal(jd_day, 0, &y, &m, &d, &fraction);
        if (eraDat(y, m, d, 0, &tai_minus_utc) < 0) throw std::invalid_argument("no leap-second count for that year");
        const double tt2 = (tai_minus_utc + 32.184) / DAY_S;
        nodes_[i].sun_gcrs_m = apparent_sun(jd_day, tt2);
        // IAU 2000B nutation: within a milliarcsecond of the full series.
        double c2i[3][3];
        eraC2i00b(jd_day, tt2, c2i);
        for (std::size_t r = 0; r < 3; ++r) nodes_[i].c2i[r] = {c2i[r][0], c2i[r][1], c2i[r][2]};
    }
}

Vector3 SunSky::direction(double utc_s) const {
    const double at = (utc_s - first_node_s_) / NODE_STEP_S;
    const auto last = static_cast<long>(nodes_.size()) - 1;
    const auto j = static_cast<std::size_t>(std::clamp(static_cast<long>(std::floor(at)), 1L, last - 2));
    const double u = at - static_cast<double>(j);
    // A cubic through the four nearest places of the sun: a tenth of an
    // arcsecond on its yearly round sampled every two days.
    const double w[4] = {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2, -(u + 1) * u * (u - 2) / 2,
                         (u + 1) * u * (u - 1) / 6};
    double sun[3] = {0, 0, 0};
    for (std::size_t n = 0; n < 4; ++n)
        for (std::size_t k = 0; k < 3; ++k) sun[k] += w[n] * nodes_[j - 1 + n].sun_gcrs_m[k];
    // The pole's drift between nodes is a fraction of an arcsecond: a straight line.
    double c2i[3][3];
    double c2t[3][3];
    double polar[3][3];
    double itrs[3];
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c) c2i[r][c] = (1 - u) * nodes_[j].c2i[r][c] + u * nodes_[j + 1].c2i[r][c];
    const double days = std::floor(utc_s / DAY_S);
    eraIr(polar);
    eraC2tcio(c2i, eraEra00(UNIX_EPOCH_JD + days, utc_s / DAY_S - days), polar, c2t);
    eraRxp(c2t, sun, itrs);
    return unit({itrs[0] - site_m_[0], itrs[1] - site_m_[1], itrs[2] - site_m_[2]});
}

}  // namespace veldaro::aim
