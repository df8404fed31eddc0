#include "aim/core/decimal_year.hpp"

#include <chrono>

namespace veldaro::aim {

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

}  // namespace veldaro::aim
