// The magnetic declination at a site: the World Magnetic Model 2025 through
// GeographicLib's MagneticModel, for a date within the model's years.
#pragma once

#include "aim/sky/part.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include "aim/geometry/wgs84_pointing.hpp"

namespace GeographicLib {
class MagneticModel;
class SphericalHarmonic;
}

namespace veldaro::aim {

inline constexpr double MODEL_FIRST_YEAR = 2025.0;
inline constexpr double MODEL_LAST_YEAR = 2030.0;
inline constexpr const char* MAGNETIC_MODEL_NAME = "wmm2025";

// Whether the model covers a decimal year: 2025.0 to 2030.0, both included.
bool within_model_years(double year);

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

    // Degrees east of true north, -180 to 180, for a decimal year the model
    // covers, a geodetic latitude -90 to 90 and longitude in degrees, and a
    // height in metres above the ellipsoid. As accurate as the model itself
    // (about 0.4 degree away from the poles, by its own report).
    double declination(double year, double latitude_deg, double longitude_deg, double height_m) const;
    // The same at a site whose WGS84 frame (wgs84_site of the same place) is
    // at hand: a prepared year's field is then worked out in it, not in a
    // frame of its own.
    double declination(double year, double latitude_deg, double longitude_deg, double height_m,
                       const SiteFrame& frame) const;

    // Makes the declination at `year` (a batch's one date) cost one sum of
    // the model's series instead of two: its main field and yearly change
    // summed into one set of coefficients for that date. Not while another
    // thread uses the model. The field so summed agrees with the two sums'
    // to the last few bits of a double. False when the model is of another
    // kind, or its files no longer read as they did: the two sums then serve.
    bool prepare_year(double year);

private:
    struct YearField;
    static std::unique_ptr<YearField> year_field(const std::filesystem::path& base, double year);
    double prepared_declination(const SiteFrame& frame) const;
    double model_declination(double year, double latitude_deg, double longitude_deg, double height_m) const;

    std::unique_ptr<GeographicLib::MagneticModel> model_;
    std::unique_ptr<YearField> year_field_;
};

}  // namespace veldaro::aim
