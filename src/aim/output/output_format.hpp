// The formats veldaro-aim writes its reports in.
#pragma once

#include "aim/output/part.hpp"

namespace veldaro::aim {

enum class OutputFormat { Table, Csv, Json };

}  // namespace veldaro::aim
