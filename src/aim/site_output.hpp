// One site's report in the chosen format, alone or as one of a batch: the
// csv header comes once at the start, json is one document per line in a
// batch, and a batch's tables are separated by an empty line.
#pragma once

#include <string>
#include <string_view>

#include "aim/command_line.hpp"
#include "aim/site_report.hpp"

namespace veldaro::aim {

enum class OutputPlace { Alone, InBatch };

void append_site_output(std::string& out, const SiteReport& report, OutputFormat format, OutputPlace place);
// What a batch's output begins with (the csv header), written at once.
void append_batch_start(OutputFormat format, const Obstructions* obstructions, int fd);
// Writes the text whole to the output; a DataError saying why when it cannot.
void write_output(int fd, std::string_view text);

}  // namespace veldaro::aim
