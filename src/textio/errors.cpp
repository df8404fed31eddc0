#include "textio/errors.hpp"

namespace veldaro {

void raise_error(std::uint16_t number, Place place) { throw RunError(number, place); }

}  // namespace veldaro
