// One satellite's element set as a file gives it: the object's name and
// catalogue number, its international designator, and the mean elements
// SGP4 starts from.
#pragma once

#include "aim/propagation/part.hpp"

#include <string>

#include "aim/propagation/mean_elements.hpp"

namespace veldaro::aim {

struct ElementSet {
    std::string name;         // UTF-8; empty where the file gives none (the two-line form)
    int catalogue_number = 0; // NORAD's, 1 to 339999 in the TLE form, to 999999999 in OMM
    std::string designator;   // international designator as OMM writes it ("1958-002B"), or empty
    MeanElements mean;
};

}  // namespace veldaro::aim
