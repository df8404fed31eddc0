#include "aim/sky/magnetic_model.hpp"

#include <GeographicLib/MagneticModel.hpp>

#include <chrono>
#include <cmath>

#include "aim/geometry/data_error.hpp"

namespace veldaro::aim {

bool within_model_years(double year) { return year >= MODEL_FIRST_YEAR && year <= MODEL_LAST_YEAR; }

double decimal_year(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days start{std::chrono::year{year} / January / 1};
    const sys_days next{std::chrono::year{year + 1} / January / 1};
    const sys_days date{std::chrono::year{year} / month / day};
    return year + static_cast<double>((date - start).count()) / static_cast<double>((next - start).count());
}

double today_decimal_year() {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    const int y = static_cast<int>(today.year());
    return decimal_year(y, static_cast<int>(static_cast<unsigned>(today.month())),
                        static_cast<int>(static_cast<unsigned>(today.day())));
}

DeclinationModel::DeclinationModel(const std::filesystem::path& directory, const std::string& name) {
    try {
        model_ = std::make_unique<GeographicLib::MagneticModel>(name, directory.string());
    } catch (const std::exception& e) {
        throw DataError("the magnetic model " + name + " in " + directory.string() + " cannot be read (" +
                        e.what() + ")");
    }
}

DeclinationModel::~DeclinationModel() = default;

double DeclinationModel::declination(double year, double latitude_deg, double longitude_deg,
                                     double height_m) const {
    double bx = 0;
    double by = 0;
    double bz = 0;
    (*model_)(year, latitude_deg, longitude_deg, height_m, bx, by, bz);
    double h = 0;
    double f = 0;
    double d = 0;
    double i = 0;
    GeographicLib::MagneticModel::FieldComponents(bx, by, bz, h, f, d, i);
    return d;
}

}  // namespace veldaro::aim
