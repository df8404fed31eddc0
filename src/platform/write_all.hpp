// Writing a whole buffer to a descriptor, through short writes and signals.
#pragma once

#include "platform/platform_only.hpp"

#include <string_view>

namespace veldaro {

// Writes every byte, retrying after EINTR and short writes. False on any
// other failure (errno tells which); bytes already written stay written.
bool write_all(int fd, std::string_view bytes);

}  // namespace veldaro
