// One site as it was given, on the command line or as a record of a sites
// file: what the readers produce and the computing takes.
#pragma once

#include "aim/input/part.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aim/geometry/position.hpp"

namespace veldaro::aim {

// Columns of a sites file passed through to the output as they are
// (--keep): their header names, one list for the whole file, and this
// row's text in the same order; as UTF-8, as the name.
struct KeptFields {
    std::shared_ptr<const std::vector<std::string>> names;
    std::vector<std::string> values;
};

struct SiteInput {
    // As UTF-8, decoded once where it is read (name_as_utf8): the text every
    // output writes, passed through name_safety where a terminal shows it.
    std::string name;
    SitePosition position;
    double height_m = 0;                    // above the ellipsoid
    std::optional<double> declination_deg;  // given for this site, east positive
    std::string satellite;                  // its own satellite as given (a slot or a name); none: the run's
    KeptFields kept;                        // none outside a sites file
};

}  // namespace veldaro::aim
