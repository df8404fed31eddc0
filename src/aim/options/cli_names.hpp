// The two CLI11 names the option groups' headers pass around, declared once
// so that a header of options/ need not include CLI11 itself.
#pragma once

#include "aim/options/part.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI
