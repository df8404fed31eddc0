#include "aim/input/pol_offsets_file.hpp"

#include <optional>
#include <utility>

#include "aim/core/errors.hpp"
#include "aim/core/number_text.hpp"
#include "aim/geometry/satellite.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/satellite_choice.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

constexpr double MAX_OFFSET_DEG = 90;

}  // namespace

PolOffset parse_pol_offset(std::string_view longitude, std::string_view offset, std::string where) {
    const Satellite slot = parse_satellite_argument(trimmed(longitude));
    const std::optional<double> degrees = read_number(trimmed(offset), NumberForm::Fixed, -MAX_OFFSET_DEG, MAX_OFFSET_DEG);
    if (!degrees) {
        throw ParseError("the offset '" + std::string(trimmed(offset)) + "' is not degrees from -90 to 90");
    }
    return {east_longitude(slot), *degrees, std::move(where)};
}

std::vector<PolOffset> parse_pol_offsets(std::string_view text, const std::string& source) {
    std::vector<PolOffset> offsets;
    for_each_data_line(text, [&](std::string_view line, int number) {
        const std::string where = source + ":" + std::to_string(number);
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            throw DataError(where + ": expected 'LON,DEG' as 19.2E,-7, found '" + std::string(line) + "'");
        }
        try {
            offsets.push_back(parse_pol_offset(line.substr(0, comma), line.substr(comma + 1), where));
        } catch (const ParseError& e) {
            throw DataError(where + ": " + e.what());
        }
    });
    return offsets;
}

std::vector<PolOffset> read_pol_offsets_file(const std::string& path) {
    return parse_pol_offsets(read_data_file(path, "file of polarisation offsets"), path);
}

}  // namespace veldaro::aim
