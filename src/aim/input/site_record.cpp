#include "aim/input/site_record.hpp"

#include <string>
#include <vector>

#include "aim/input/coordinates.hpp"
#include "aim/input/parse_error.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

double declination_field(std::string_view text) {
    const std::optional<double> value = read_declination(text);
    if (!value) {
        throw ParseError("declination: '" + std::string(text) + "' is not a number of degrees from -180 to 180");
    }
    return *value;
}

SiteInput site_from_record(const CsvRecord& record) {
    const std::vector<std::string>& f = record.fields;
    if (f.size() < 3 || f.size() > 5) {
        throw ParseError("expected name,latitude,longitude[,height_m[,declination]], found " +
                         std::to_string(f.size()) + (f.size() == 1 ? " field" : " fields"));
    }
    SiteInput site;
    site.name = f[0];
    site.position.latitude = parse_angle(f[1], Axis::Latitude);
    site.position.longitude = parse_angle(f[2], Axis::Longitude);
    if (f.size() > 3 && !trimmed(f[3]).empty()) site.height_m = parse_height(trimmed(f[3]));
    if (f.size() > 4 && !trimmed(f[4]).empty()) site.declination_deg = declination_field(trimmed(f[4]));
    return site;
}

}  // namespace veldaro::aim
