// veldaro-aim's element-file reader on arbitrary bytes, its OMM forms
// chiefly (JSON, CSV and XML, found by the first byte or the heading): an
// accepted set's fields are within the ranges the readers check, and a
// refusal is a DataError naming the file (and, but for a JSON array's
// element that is not an object, a line).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string_view>

#include "aim/core/errors.hpp"
#include "aim/input/element_file.hpp"
#include "fuzz_check.hpp"

using veldaro::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        for (const veldaro::aim::ElementSet& set : veldaro::aim::read_element_sets(bytes, "E")) {
            const veldaro::aim::MeanElements& m = set.mean;
            require(set.catalogue_number >= 1, "a catalogue number from 1");
            require(m.inclination >= 0 && m.inclination <= std::numbers::pi, "an inclination 0 to 180 degrees");
            require(m.eccentricity >= 0 && m.eccentricity < 1, "an eccentricity 0 to 1");
            require(m.mean_motion > 0 && std::isfinite(m.bstar), "a mean motion above 0 and a finite BSTAR");
        }
    } catch (const veldaro::aim::DataError& e) {
        require(std::strncmp(e.what(), "E:", 2) == 0, "the message names the file");
    }
    return 0;
}
