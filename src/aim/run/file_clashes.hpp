// An output never takes a file the run reads, nor the file of another
// output: either would leave the run's own input replaced, or one output
// written over by the next, with nothing said.
#pragma once

#include "aim/run/part.hpp"

#include "aim/options/request.hpp"

namespace veldaro::aim {

// A UsageError naming both options when an output (--svg, --kml, --report)
// names a file an input reads (the satellite list in use, --horizon,
// --pol-offsets; a file of sites takes none of these outputs) or the file
// of another output. Files are the same
// by device and inode, or by their normalised path when not there yet;
// devices, FIFOs and terminals are streams, not files to lose, and take no
// part. Before anything is read or written.
void check_file_clashes(const Request& r);

}  // namespace veldaro::aim
