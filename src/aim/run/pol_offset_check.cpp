#include "aim/run/pol_offset_check.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "aim/core/data_error.hpp"
#include "aim/core/name_text.hpp"
#include "aim/core/number_format.hpp"
#include "aim/options/usage_error.hpp"
#include "aim/report/installer.hpp"

namespace veldaro::aim {

namespace {

// "19.25E", "0.8W": the slot to every digit, as the user wrote it.
std::string slot_words(double longitude_east) {
    return format_shortest(std::fabs(longitude_east)) + (longitude_east < 0 ? "W" : "E");
}

std::string nearest_words(double longitude_east, const std::vector<Satellite>& satellites) {
    const Satellite* nearest = nullptr;
    double nearest_deg = 360;
    for (const Satellite& s : satellites) {
        const double apart = std::fabs(std::remainder(east_longitude(s) - longitude_east, 360.0));
        if (apart < nearest_deg) {
            nearest = &s;
            nearest_deg = apart;
        }
    }
    if (!nearest) return "";
    const std::string slot = slot_words(east_longitude(*nearest));
    const std::string name = name_as_utf8(nearest->name);
    return "; the nearest is " + slot + (name.empty() || name == slot ? "" : " (" + name + ")");
}

// What is wrong with `offset` beside the satellites and the offsets taken
// before it; empty when nothing.
std::string problem_of(const PolOffset& offset, const std::vector<PolOffset>& taken,
                       const std::vector<Satellite>& satellites) {
    const std::string slot = slot_words(offset.longitude_east);
    for (const PolOffset& t : taken) {
        if (same_slot(t.longitude_east, offset.longitude_east)) {
            return slot + " has an offset already (" + t.where + "); give each slot once";
        }
    }
    for (const Satellite& s : satellites) {
        if (same_slot(east_longitude(s), offset.longitude_east)) return "";
    }
    return "no satellite of the list stands at " + slot + nearest_words(offset.longitude_east, satellites);
}

}  // namespace

std::vector<PolOffset> checked_pol_offsets(std::vector<PolOffset> from_file,
                                           const std::vector<PolOffset>& from_command_line,
                                           const std::vector<Satellite>& satellites) {
    std::vector<PolOffset> taken;
    taken.reserve(from_file.size() + from_command_line.size());
    for (PolOffset& o : from_file) {
        const std::string problem = problem_of(o, taken, satellites);
        if (!problem.empty()) throw DataError(o.where + ": " + problem);
        taken.push_back(std::move(o));
    }
    for (const PolOffset& o : from_command_line) {
        const std::string problem = problem_of(o, taken, satellites);
        if (!problem.empty()) throw UsageError(o.where + ": " + problem);
        taken.push_back(o);
    }
    return taken;
}

}  // namespace veldaro::aim
