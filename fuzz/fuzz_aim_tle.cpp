// veldaro-aim's TLE reader on arbitrary bytes, and SGP4/SDP4 on every set
// it accepts: an accepted set's fields are within the form's ranges, a
// refusal is a DataError naming the file and a line, and the propagation
// of an accepted set, from ten days before its epoch to ten after, gives
// a finite state or one of the method's error codes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string_view>
#include <vector>

#include "aim/core/errors.hpp"
#include "aim/input/tle_reader.hpp"
#include "aim/propagation/sgp4.hpp"
#include "fuzz_check.hpp"

using veldaro::fuzzing::require;

namespace {

void check_set(const veldaro::aim::ElementSet& set) {
    const veldaro::aim::MeanElements& m = set.mean;
    require(set.catalogue_number >= 0 && set.catalogue_number <= 339999, "a catalogue number of the form");
    require(m.inclination >= 0 && m.inclination <= std::numbers::pi, "an inclination 0 to 180 degrees");
    require(m.eccentricity >= 0 && m.eccentricity < 1, "an eccentricity 0 to 1");
    require(m.mean_motion > 0, "a mean motion above 0");
    const veldaro::aim::Sgp4 sgp4(m);
    for (const double minutes : {-14400.0, -1.0, 0.0, 1.0, 720.0, 1440.0, 14400.0}) {
        const veldaro::aim::Sgp4Result r = sgp4.at(minutes);
        if (r.error != veldaro::aim::Sgp4Error::none) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            require(std::isfinite(r.state.position_km[k]) && std::isfinite(r.state.velocity_km_s[k]),
                    "a state without an error code is finite");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        for (const veldaro::aim::ElementSet& set : veldaro::aim::read_tle_sets(bytes, "E")) check_set(set);
    } catch (const veldaro::aim::DataError& e) {
        require(std::strncmp(e.what(), "E:", 2) == 0, "the message names the file and line");
    }
    return 0;
}
