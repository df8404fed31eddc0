// Bad data, as every part of veldaro-aim reports it: a file that cannot be
// read or written, text in one that is wrong, or a computation the data
// makes fail. The message is complete as it stands (with the file and line
// where there is one); the run ends with status 1.
#pragma once

#include "aim/geometry/part.hpp"

#include <stdexcept>

namespace veldaro::aim {

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace veldaro::aim
