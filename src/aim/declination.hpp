// The magnetic declination at a site: the World Magnetic Model 2025 through
// GeographicLib's MagneticModel, for a date within the model's years.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace GeographicLib {
class MagneticModel;
}

namespace veldaro::aim {

inline constexpr double MODEL_FIRST_YEAR = 2025.0;
inline constexpr double MODEL_LAST_YEAR = 2030.0;

// "2026-07-01" (the start of that day, UTC) or a decimal year "2026.5", as
// a decimal year. A UsageError for other text, and for a date outside the
// model's years (the message suggests --declination).
double parse_model_date(std::string_view text);
// Today's date (UTC) as a decimal year, with the same range check.
double today_model_date();
// The decimal year of a calendar day's start.
double decimal_year(int year, int month, int day);

// One model serves every thread of a batch: loading it fills the library's
// shared tables, and working out a declination only reads them.
class DeclinationModel {
public:
    // Loads `name`.wmm and `name`.wmm.cof from `directory`; a DataError when
    // they are missing or damaged.
    DeclinationModel(const std::filesystem::path& directory, const std::string& name);
    ~DeclinationModel();
    DeclinationModel(const DeclinationModel&) = delete;
    DeclinationModel& operator=(const DeclinationModel&) = delete;

    // Degrees east of true north; height in metres above the ellipsoid.
    double declination(double year, double latitude_deg, double longitude_deg, double height_m) const;

private:
    std::unique_ptr<GeographicLib::MagneticModel> model_;
};

}  // namespace veldaro::aim
