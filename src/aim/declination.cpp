#include "aim/declination.hpp"

#include <GeographicLib/MagneticModel.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "aim/aim_errors.hpp"
#include "aim/number_format.hpp"

namespace veldaro::aim {

namespace {

double checked_year(double year, std::string_view shown) {
    if (!(year >= MODEL_FIRST_YEAR && year <= MODEL_LAST_YEAR)) {
        throw UsageError("--date " + std::string(shown) +
                         ": the magnetic model covers only the years 2025.0 to 2030.0; "
                         "give the declination yourself with --declination DEG");
    }
    return year;
}

bool whole_number(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && stop == text.data() + text.size();
}

}  // namespace

double decimal_year(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days start{std::chrono::year{year} / January / 1};
    const sys_days next{std::chrono::year{year + 1} / January / 1};
    const sys_days date{std::chrono::year{year} / month / day};
    return year + static_cast<double>((date - start).count()) / static_cast<double>((next - start).count());
}

double parse_model_date(std::string_view text) {
    const std::string shown(text);
    const auto refuse = [&] {
        throw UsageError("--date '" + shown + "': write a date as 2026-07-01 or a decimal year as 2026.5");
    };
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        int y = 0;
        int m = 0;
        int d = 0;
        if (!whole_number(text.substr(0, 4), y) || !whole_number(text.substr(5, 2), m) ||
            !whole_number(text.substr(8, 2), d)) {
            refuse();
        }
        const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                              std::chrono::day{static_cast<unsigned>(d)}};
        if (!ymd.ok()) throw UsageError("--date '" + shown + "': there is no such day");
        return checked_year(decimal_year(y, m, d), text);
    }
    double year = 0;
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), year,
                                            std::chars_format::fixed);
    if (text.empty() || !(text[0] >= '0' && text[0] <= '9') || ec != std::errc{} ||
        stop != text.data() + text.size()) {
        refuse();
    }
    return checked_year(year, text);
}

double today_model_date() {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    const int y = static_cast<int>(today.year());
    const double year = decimal_year(y, static_cast<int>(static_cast<unsigned>(today.month())),
                                     static_cast<int>(static_cast<unsigned>(today.day())));
    return checked_year(year, "today (" + format_fixed(year, 2) + ")");
}

DeclinationModel::DeclinationModel(const std::filesystem::path& directory, const std::string& name) {
    try {
        model_ = std::make_unique<GeographicLib::MagneticModel>(name, directory.string());
    } catch (const std::exception& e) {
        throw DataError("the magnetic model " + name + " in " + directory.string() + " cannot be read (" +
                        e.what() + "); give the declination with --declination DEG");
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
