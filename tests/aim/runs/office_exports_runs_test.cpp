// A customer list as LibreOffice Calc saves it in an English, a German and a
// French office, with each delimiter, as Windows-1252 and as xlsx
// (tests/aim/data/exports/, made by its make.sh from customers.ods): every
// export gives each customer its own name and the numbers pymap3d gives for
// that site (tests/aim/data/exports/pymap3d_reference.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/csv_rows.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_rows;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

const std::filesystem::path EXPORTS = std::filesystem::path(VELDARO_SOURCE_DIR) / "tests/aim/data/exports";

// One customer and satellite as the reference has them.
struct Expected {
    std::string name, satellite;
    double azimuth, elevation, skew, range_km;
};

// pymap3d_reference.txt, in the sheet's order, SES-1 then ASTRA 1P.
const Expected EXPECTED[] = {
    {"Müller", "SES-1", 289.829, -22.570, 35.181, 44202.262},
    {"Müller", "ASTRA 1P", 172.708, 29.738, -4.468, 38626.823},
    {"Café Zürich", "SES-1", 284.666, -21.183, 41.210, 44050.143},
    {"Café Zürich", "ASTRA 1P", 165.644, 34.595, -9.740, 38206.594},
    {"Smith, J", "SES-1", 170.283, 48.838, -7.978, 37145.774},
    {"Smith, J", "ASTRA 1P", 67.443, -35.660, -49.301, 45566.927},
    {"Lefèvre", "SES-1", 280.163, -17.038, 40.659, 43591.563},
    {"Lefèvre", "ASTRA 1P", 158.080, 31.659, -14.332, 38457.844},
};

TEST(OfficeExports, EveryExportGivesEachCustomerTheirOwnNameAndNumbers) {
    TempDirectory dir;
    write_file(dir.path() / "two.lst", "101,SES-1\n-19.2,ASTRA 1P\n");
    const char* const files[] = {"en-comma.csv", "en-semicolon.csv", "en-tab.csv",
                                 "de-comma.csv", "de-semicolon.csv", "de-tab.csv",
                                 "fr-comma.csv", "fr-semicolon.csv", "fr-tab.csv",
                                 "en-comma-windows-1252.csv", "customers.xlsx", "customers.ods"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const ProgramRun run = aim({"--sites", (EXPORTS / file).string(), "--list", "two.lst", "--declination", "2",
                                    "--format", "csv", "--keep", "id"},
                                   dir.path());
        ASSERT_EQ(run.exit_status, 0) << run.err;
        // Only the export Excel and Calc write in the code page of Windows is
        // said to be one.
        const bool code_page = std::string(file).find("1252") != std::string::npos;
        EXPECT_EQ(run.err.find("read as Windows-1252") != std::string::npos, code_page) << run.err;
        const auto rows = csv_rows(run.out);
        ASSERT_EQ(rows.size(), std::size(EXPECTED));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Expected& e = EXPECTED[i];
            auto row = rows[i];
            SCOPED_TRACE(e.name + " " + e.satellite);
            EXPECT_EQ(row["site"], e.name);
            EXPECT_EQ(row["id"], "K-100" + std::to_string(i / 2 + 1));
            EXPECT_EQ(row["satellite"], e.satellite);
            // Two decimals in the csv: within half a unit of the last and the
            // reference's own rounding.
            EXPECT_NEAR(std::stod(row["azimuth"]), e.azimuth, 0.0055);
            EXPECT_NEAR(std::stod(row["elevation"]), e.elevation, 0.0055);
            EXPECT_NEAR(std::stod(row["skew"]), e.skew, 0.0055);
            EXPECT_NEAR(std::stod(row["range_km"]), e.range_km, 0.06);
        }
    }
}

}  // namespace
}  // namespace veldaro::aim
