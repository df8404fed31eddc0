#include "aim/output/shown_lengths.hpp"

namespace veldaro::aim {

double shown_length(double metres, LengthUnit unit) {
    return unit == LengthUnit::Foot ? metres / METRES_PER_FOOT : metres;
}

std::string length_unit_name(LengthUnit unit) { return unit == LengthUnit::Foot ? "ft" : "m"; }

}  // namespace veldaro::aim
