// The skew's view reaches every output that shows the skew in words: the
// sky chart's labels and legend, the site's page and the KML's descriptions
// say the same view as the table, and facing the dish turns every skew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"

namespace veldaro::aim {
namespace {

using testing::aim;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;

struct View {
    const char* option;
    const char* words;  // as the outputs write them
    const char* skew;   // 61.5 W from Albuquerque: east of the site's meridian
};

TEST(SkewViewRuns, EveryOutputSaysTheViewAndTurnsTheSkew) {
    // From behind the dish 61.5 W stands 45.5 degrees anticlockwise
    // (tests/aim/data/pymap3d_pointing.py gives -45.5); facing the dish, the
    // same turn reads clockwise.
    const View views[] = {
        {"behind", "skew seen from behind the dish, looking at the satellite", "45.5 acw"},
        {"front", "skew seen in front of the dish, facing it", "45.5 cw"},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.option);
        TempDirectory dir;
        const auto run = aim({"--site", "35.0833,-106.6167", "--height", "1600", "--sat", "61.5W",
                              "--declination", "0", "--skew-view", v.option, "--svg", "sky.svg",
                              "--report", "page.html", "--kml", "sight.kml"},
                             dir.path());
        ASSERT_EQ(run.exit_status, 0) << run.err;
        const std::string table_words = std::string("Skew          ") + (v.words + 5);
        EXPECT_NE(run.out.find(table_words), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(v.skew), std::string::npos) << run.out;
        for (const char* file : {"sky.svg", "page.html"}) {
            const std::string text = read_file(dir.path() / file);
            EXPECT_NE(text.find(v.words), std::string::npos) << file;
            EXPECT_NE(text.find(v.skew), std::string::npos) << file;
        }
        const std::string kml = read_file(dir.path() / "sight.kml");
        EXPECT_NE(kml.find(std::string("skew ") + v.skew + " seen " + (v.words + 10)),
                  std::string::npos)
            << kml;
    }
}

}  // namespace
}  // namespace veldaro::aim
