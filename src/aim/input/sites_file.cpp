#include "aim/input/sites_file.hpp"

#include <algorithm>

#include "aim/geometry/data_error.hpp"
#include "aim/input/coordinates.hpp"
#include "aim/input/number_format.hpp"
#include "aim/input/number_text.hpp"
#include "aim/input/parse_error.hpp"
#include "aim/input/site_record.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

void drop_empty_trailing(std::vector<std::string>& fields) {
    while (!fields.empty() && trimmed(fields.back()).empty()) fields.pop_back();
}

std::string_view field_at(const CsvRecord& row, std::optional<std::size_t> index) {
    return index && *index < row.fields.size() ? trimmed(row.fields[*index]) : std::string_view();
}

// With the semicolon between fields, a comma in a number is its decimal point.
std::string number_text(std::string_view text, char delimiter) {
    std::string out(text);
    if (delimiter == ';') std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

double height_field(std::string_view text, double metres_per_unit) {
    if (metres_per_unit == 1) return parse_height(text);
    const std::optional<double> feet = read_number(text);
    if (!feet) throw ParseError("height: '" + std::string(text) + "' is not a number of feet");
    const double metres = *feet * metres_per_unit;
    if (metres < MIN_HEIGHT_M || metres > MAX_HEIGHT_M) {
        throw ParseError("height: " + format_fixed(*feet, 1) + " ft is outside -500 to 9000 m");
    }
    return metres;
}

std::string_view required_field(const CsvRecord& row, std::size_t index, const char* what) {
    if (index >= row.fields.size()) {
        throw ParseError(std::string("no ") + what + ": the row has " + std::to_string(row.fields.size()) +
                         " fields, the " + what + " is in column " + std::to_string(index + 1));
    }
    return trimmed(row.fields[index]);
}

}  // namespace

SitesFile::SitesFile(int fd, std::string label, const SitesFileSettings& settings)
    : reader_(fd, std::move(label), settings.delimiter), settings_(settings) {}

bool SitesFile::is_header(const CsvRecord& first) const {
    if (names_site_columns(first)) return true;
    const auto by_name = [](const ColumnRef& ref) { return !ref.number; };
    const auto& choices = settings_.columns;
    if (std::any_of(settings_.keep.begin(), settings_.keep.end(), by_name)) return true;
    if (std::any_of(choices.begin(), choices.end(), [&](const ColumnChoice& c) { return by_name(c.column); })) {
        return true;
    }
    // Columns chosen by number over a header of other words: its latitude is no angle.
    for (const ColumnChoice& c : choices) {
        if (c.field.field != SiteField::Latitude) continue;
        try {
            parse_angle(number_text(field_at(first, *c.column.number - 1), reader_.delimiter()), Axis::Latitude);
        } catch (const ParseError&) {
            return true;
        }
    }
    return false;
}

// Sets the columns from the first row; true when that row was the header.
void SitesFile::read_header(CsvRecord& first, bool& first_is_data) {
    const bool header = is_header(first);
    try {
        columns_ = site_columns(header ? &first : nullptr, settings_.columns, settings_.keep);
    } catch (const ParseError& e) {
        throw DataError(label() + ":" + std::to_string(first.line) + ": " + e.what());
    }
    *kept_names_ = columns_.kept_names;
    first_is_data = !header;
}

bool SitesFile::repeats_last_site(const CsvRecord& row) {
    std::vector<std::string> site;
    for (const auto index : {columns_.name, columns_.latitude, columns_.longitude, columns_.height,
                             columns_.declination}) {
        site.emplace_back(field_at(row, index));
    }
    for (const std::size_t index : columns_.kept) site.emplace_back(field_at(row, index));
    const bool same = site == last_site_;
    last_site_ = std::move(site);
    return same;
}

bool SitesFile::read_row(CsvRecord& row) {
    try {
        return reader_.next(row);
    } catch (const CsvRowError& e) {
        if (!started_) throw DataError(e.what());  // without the header no row has a meaning
        throw;
    }
}

bool SitesFile::next(CsvRecord& row) {
    while (read_row(row)) {
        drop_empty_trailing(row.fields);
        if (row.fields.empty()) continue;  // a blank row
        if (!started_) {
            started_ = true;
            bool first_is_data = false;
            read_header(row, first_is_data);
            if (!first_is_data) continue;
        }
        if (columns_.satellite_rows && repeats_last_site(row)) continue;
        return true;
    }
    if (!started_) {
        // Nothing but blanks: the columns to keep are named all the same.
        started_ = true;
        CsvRecord none;
        none.line = row.line;
        bool unused = false;
        read_header(none, unused);
    }
    return false;
}

SiteInput SitesFile::site_of(const CsvRecord& row) const {
    const char delimiter = reader_.delimiter();
    SiteInput site;
    if (columns_.positional) {
        CsvRecord numbers = row;
        for (std::size_t i = 1; i < numbers.fields.size(); ++i) {
            numbers.fields[i] = number_text(numbers.fields[i], delimiter);
        }
        site = site_from_record(numbers);
    } else {
        const SiteColumns& c = columns_;
        if (c.name && *c.name < row.fields.size()) site.name = row.fields[*c.name];
        site.position.latitude =
            parse_angle(number_text(required_field(row, *c.latitude, "latitude"), delimiter), Axis::Latitude);
        site.position.longitude =
            parse_angle(number_text(required_field(row, *c.longitude, "longitude"), delimiter), Axis::Longitude);
        const std::string height = number_text(field_at(row, c.height), delimiter);
        if (!height.empty()) site.height_m = height_field(height, c.height_metres_per_unit);
        const std::string declination = number_text(field_at(row, c.declination), delimiter);
        if (!declination.empty()) site.declination_deg = declination_field(declination);
    }
    if (columns_.kept.empty()) return site;
    site.kept.names = kept_names_;
    for (const std::size_t index : columns_.kept) {
        site.kept.values.push_back(index < row.fields.size() ? row.fields[index] : std::string());
    }
    return site;
}

}  // namespace veldaro::aim
