// Standard input, output and error as the program expects to find them.
#pragma once

#include "platform/platform_only.hpp"

namespace veldaro {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// no descriptor the program opens later takes their place: a closed input
// then reads as an ended one and a closed output takes everything. Call it
// before anything else opens a descriptor.
void standard_streams_open();

}  // namespace veldaro
