// A site's pointing worked out by a worker that worked out another site
// before is the pointing worked out fresh: nothing of the earlier site's satellites
// (their obstacles, their installer's settings, the ellipsoid's skew)
// stays behind, whatever the settings of the one before.
#include "aim/report/site_pointing.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "aim/report/obstructions.hpp"

namespace veldaro::aim {
namespace {

SiteInput site_at(double latitude, double longitude, double height_m) {
    SiteInput site;
    site.name = "SITE";
    site.position.latitude.degrees = latitude;
    site.position.longitude.degrees = longitude;
    site.height_m = height_m;
    return site;
}

struct EveryOption {
    EveryOption() {
        obstructions.skyline = Skyline{{{0, 5}, {180, 25}}};
        obstructions.obstacle_distance_m = 30;
        obstructions.obstacle_height_m = 10;
        installer.skew_view = SkewView::front;
        installer.pol_offsets = std::vector<PolOffset>{{-101, 3.5, "a"}, {-61.5, -2, "b"}};
        installer.dish_offset_deg = 22;
        installer.motor_mount = true;
        using namespace std::chrono;
        installer.sun_aim = SunAimDay{local_day(TimeZone{}, year{2026} / July / 1), TimeZone{}};
        settings.declination_deg = 8;
        settings.obstructions = &obstructions;
        settings.installer = &installer;
    }
    Obstructions obstructions;
    InstallerSettings installer;
    ReportSettings settings;
};

TEST(SitePointing, AReportUsedAgainIsTheFreshReport) {
    // The Americas' arc: high over Albuquerque, below Sydney's horizon, so
    // that every result the first site fills in is one the second leaves empty.
    const std::vector<Satellite> list = {{"SES-1", 101, {}}, {"AMC-11", 131, {}}, {"ECHOSTAR 16", 61.5, {}}, {"HALF", -156, {}}};
    const SatellitesAt satellites(list, 0);
    const SiteInput albuquerque = site_at(35.0833, -106.6167, 1600);
    const SiteInput sydney = site_at(-33.9, 151.2, 10);
    EveryOption every;
    ReportSettings plain;  // neither obstructions nor an installer: the result's fields they fill stay empty
    plain.declination_deg = 8;
    ReportSettings sphere = plain;
    sphere.model = EarthModel::Sphere;  // no skew, range nor delay
    for (const bool visible_only : {false, true}) {
        for (ReportSettings* then : {&every.settings, &plain, &sphere}) {
            SCOPED_TRACE(testing::Message() << "visible only " << visible_only << ", then "
                                            << (then == &plain ? "plain" : then == &sphere ? "sphere" : "every option"));
            every.settings.visible_only = visible_only;
            then->visible_only = visible_only;
            PointingWorker fresh_worker;
            const SitePointing& fresh = fresh_worker.work_out(sydney, satellites, *then, nullptr);
            PointingWorker worker;
            const SitePointing& before = worker.work_out(albuquerque, satellites, every.settings, nullptr);
            ASSERT_TRUE(before.satellites.size() > 1 && before.satellites[0].installer.face);
            const SitePointing& used = worker.work_out(sydney, satellites, *then, nullptr);
            EXPECT_EQ(used.satellites, fresh.satellites);
            EXPECT_EQ(used.left_out, fresh.left_out);
        }
    }
}

// A list's satellites stand at their slots whatever the moment: each is
// placed on the equator, the longitude below it its slot's,
// and a site's pointing is the same at any moment.
TEST(SitePointing, FixedSlotsPointTheSameAtEveryMoment) {
    const std::vector<Satellite> list = {{"SES-1", 101, {}}, {"ASTRA 1M", -19.2, {}}, {"EDGE", 180, {}}};
    const SatellitesAt at_epoch(list, 0);
    const SatellitesAt in_2026(list, 1782864000);  // 2026-07-01T00:00:00Z
    const double slots_east[] = {-101, 19.2, 180};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PreparedSatellite& now = in_2026.prepared()[i];
        EXPECT_NEAR(now.longitude_east, slots_east[i], 1e-12);
        EXPECT_EQ(now.position.z, 0);
        EXPECT_EQ(now.position.x, at_epoch.prepared()[i].position.x);
        EXPECT_EQ(now.position.y, at_epoch.prepared()[i].position.y);
    }
    const SiteInput albuquerque = site_at(35.0833, -106.6167, 1600);
    ReportSettings settings;
    settings.declination_deg = 8;
    PointingWorker first, second;
    std::vector<SatelliteResult> a = first.work_out(albuquerque, at_epoch, settings, nullptr).satellites;
    std::vector<SatelliteResult> b = second.work_out(albuquerque, in_2026, settings, nullptr).satellites;
    for (SatelliteResult& r : a) r.satellite = nullptr;  // each points into its own preparation
    for (SatelliteResult& r : b) r.satellite = nullptr;
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace veldaro::aim
