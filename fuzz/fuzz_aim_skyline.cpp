// veldaro-aim's reader of a skyline file on arbitrary bytes: an accepted
// skyline has at least two points, sorted by azimuth, each azimuth 0 to 360
// (360 itself read as 0) and each elevation -90 to 90; a refusal is a
// DataError naming the file (and the line, when one is wrong).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "aim/core/errors.hpp"
#include "aim/input/skyline_file.hpp"
#include "fuzz_check.hpp"

using veldaro::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const veldaro::aim::Skyline skyline = veldaro::aim::parse_skyline(bytes, "H");
        require(skyline.points.size() >= 2, "a skyline has two points or more");
        double last = 0;
        for (const veldaro::aim::SkylinePoint& p : skyline.points) {
            require(p.azimuth_deg >= 0 && p.azimuth_deg < 360, "an azimuth is 0 to 360, 360 excluded");
            require(std::fabs(p.elevation_deg) <= 90, "an elevation is -90 to 90");
            require(p.azimuth_deg >= last, "the points are sorted by azimuth");
            last = p.azimuth_deg;
        }
    } catch (const veldaro::aim::DataError& e) {
        require(std::strncmp(e.what(), "H:", 2) == 0, "the message names the file");
    }
    return 0;
}
