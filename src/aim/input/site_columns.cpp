#include "aim/input/site_columns.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "aim/input/parse_error.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

struct Alias {
    std::string_view word;
    SiteField field;
    int rank;
};

constexpr std::array<Alias, 14> ALIASES{{
    {"name", SiteField::Name, 0},
    {"site", SiteField::Name, 1},
    {"customer", SiteField::Name, 2},
    {"id", SiteField::Name, 3},
    {"latitude", SiteField::Latitude, 0},
    {"lat", SiteField::Latitude, 0},
    {"longitude", SiteField::Longitude, 0},
    {"lon", SiteField::Longitude, 0},
    {"lng", SiteField::Longitude, 0},
    {"long", SiteField::Longitude, 0},
    {"height", SiteField::Height, 0},
    {"altitude", SiteField::Height, 0},
    {"alt", SiteField::Height, 0},
    {"declination", SiteField::Declination, 0},
}};

constexpr double METRES_PER_FOOT = 0.3048;  // the international foot

const char* field_words(SiteField field) {
    switch (field) {
    case SiteField::Name: return "name";
    case SiteField::Latitude: return "latitude";
    case SiteField::Longitude: return "longitude";
    case SiteField::Height: return "height";
    case SiteField::Declination: return "declination";
    }
    return "";
}

// Lower case, without blanks: "Height (m)" -> "height(m)".
std::string folded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '\t') continue;
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

std::optional<Alias> alias_of(std::string_view word) {
    for (const Alias& a : ALIASES) {
        if (a.word == word) return a;
    }
    return std::nullopt;
}

// The metres in one of the unit, for the field; nothing for a unit the
// field cannot have. Angles only in degrees.
std::optional<double> unit_metres(SiteField field, std::string_view unit) {
    if (field == SiteField::Height) {
        if (unit == "m" || unit == "metres" || unit == "meters") return 1.0;
        if (unit == "ft" || unit == "feet") return METRES_PER_FOOT;
        return std::nullopt;
    }
    if (field == SiteField::Name) return std::nullopt;
    if (unit == "deg" || unit == "degrees" || unit == "\u00b0") return 1.0;
    return std::nullopt;
}

std::optional<FieldName> with_unit(const Alias& alias, std::string_view unit) {
    const std::optional<double> metres = unit_metres(alias.field, unit);
    if (!metres) return std::nullopt;
    FieldName name{alias.field, std::nullopt, alias.rank};
    if (alias.field == SiteField::Height) name.metres_per_unit = metres;
    return name;
}

std::optional<std::size_t> column_number(std::string_view text) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
    return number;
}

ColumnRef column_ref(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (t.empty()) throw ParseError("a column is missing: give its number (from 1) or its header name");
    if (const auto number = column_number(t)) return ColumnRef{number, {}};
    if (t.find_first_not_of("0123456789") == std::string_view::npos) {
        throw ParseError("column 0: columns are counted from 1");
    }
    return ColumnRef{std::nullopt, std::string(t)};
}

std::vector<std::string_view> split_commas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

std::string column_list(const CsvRecord& header) {
    std::string names;
    for (const std::string& f : header.fields) names += (names.empty() ? "" : ", ") + std::string(trimmed(f));
    return names;
}

std::size_t column_index(const ColumnRef& ref, const CsvRecord* header) {
    if (ref.number) {
        if (header && *ref.number > header->fields.size()) {
            throw ParseError("column " + std::to_string(*ref.number) + ": the header has only " +
                             std::to_string(header->fields.size()) + " columns");
        }
        return *ref.number - 1;
    }
    if (!header) throw ParseError("'" + ref.name + "' names a column, but the file's first line names no columns");
    const std::string wanted = folded(ref.name);
    const auto& f = header->fields;
    const auto found = std::find_if(f.begin(), f.end(), [&](const std::string& h) { return folded(h) == wanted; });
    if (found == f.end()) throw ParseError("no column is named '" + ref.name + "'; the header names " + column_list(*header));
    return static_cast<std::size_t>(found - f.begin());
}

std::optional<std::size_t>& slot(SiteColumns& c, SiteField field) {
    switch (field) {
    case SiteField::Name: return c.name;
    case SiteField::Latitude: return c.latitude;
    case SiteField::Longitude: return c.longitude;
    case SiteField::Height: return c.height;
    case SiteField::Declination: return c.declination;
    }
    return c.name;
}

// The header's own columns, the better-ranked alias of the name winning.
void columns_named(const CsvRecord& header, SiteColumns& c) {
    std::array<int, 5> ranks{};
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string& text = header.fields[i];
        if (folded(text) == "satellite") c.satellite_rows = true;
        std::optional<FieldName> name;
        try {
            name = read_field_name(text);
        } catch (const ParseError& e) {
            throw ParseError("column " + std::to_string(i + 1) + " '" + std::string(trimmed(text)) + "': " + e.what());
        }
        if (!name) continue;
        std::optional<std::size_t>& s = slot(c, name->field);
        int& rank = ranks.at(static_cast<std::size_t>(name->field));
        if (s && rank == name->rank) {
            throw ParseError("columns " + std::to_string(*s + 1) + " and " + std::to_string(i + 1) + " both hold the " +
                             field_words(name->field) + "; choose one with --columns");
        }
        if (s && rank < name->rank) continue;
        s = i;
        rank = name->rank;
        if (name->field == SiteField::Height) c.height_metres_per_unit = name->metres_per_unit.value_or(1);
    }
}

void apply_choice(const ColumnChoice& choice, const CsvRecord* header, SiteColumns& c) {
    const std::size_t index = column_index(choice.column, header);
    slot(c, choice.field.field) = index;
    if (choice.field.field != SiteField::Height) return;
    std::optional<double> metres = choice.field.metres_per_unit;
    if (!metres && header) {
        if (const auto named = read_field_name(header->fields[index])) metres = named->metres_per_unit;
    }
    c.height_metres_per_unit = metres.value_or(1);
}

// A header of the headerless order's own columns (name,latitude,longitude
// [,height_m[,declination]]) leaves the rows as they were read without one:
// a fourth field is the height even under a header of three.
bool in_headerless_order(const CsvRecord& header, const SiteColumns& c) {
    const std::size_t n = header.fields.size();
    return c.name == 0 && c.latitude == 1 && c.longitude == 2 && n <= 5 &&
           (n < 4 || (c.height == 3 && c.height_metres_per_unit == 1)) && (n < 5 || c.declination == 4);
}

}  // namespace

std::optional<FieldName> read_field_name(std::string_view text) {
    const std::string name = folded(text);
    if (const auto alias = alias_of(name)) return FieldName{alias->field, std::nullopt, alias->rank};
    const std::size_t open = name.find('(');
    if (open != std::string::npos && name.back() == ')') {
        const auto alias = alias_of(name.substr(0, open));
        if (!alias) return std::nullopt;
        const std::string unit = name.substr(open + 1, name.size() - open - 2);
        if (auto named = with_unit(*alias, unit)) return named;
        throw ParseError("the unit '" + unit + "' is not one of the " + field_words(alias->field) +
                         (alias->field == SiteField::Height ? " (m or ft)" : " (degrees)"));
    }
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string::npos) return std::nullopt;
    const auto alias = alias_of(name.substr(0, underscore));
    return alias ? with_unit(*alias, name.substr(underscore + 1)) : std::nullopt;
}

std::vector<ColumnChoice> parse_column_choices(std::string_view text) {
    std::vector<ColumnChoice> choices;
    for (const std::string_view part : split_commas(text)) {
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            throw ParseError("give FIELD=COLUMN for each column, as lat=4 or lat=Latitude");
        }
        const std::string_view key = part.substr(0, equals);
        std::optional<FieldName> field;
        try {
            field = read_field_name(key);
        } catch (const ParseError&) {
        }
        if (!field) {
            throw ParseError("'" + std::string(trimmed(key)) +
                             "' is none of name, lat, lon, height (height_ft for feet), declination");
        }
        choices.push_back({*field, column_ref(part.substr(equals + 1))});
    }
    return choices;
}

std::vector<ColumnRef> parse_column_list(std::string_view text) {
    std::vector<ColumnRef> columns;
    for (const std::string_view part : split_commas(text)) columns.push_back(column_ref(part));
    return columns;
}

bool names_site_columns(const CsvRecord& record) {
    bool latitude = false;
    bool longitude = false;
    for (const std::string& f : record.fields) {
        std::optional<FieldName> name;
        try {
            name = read_field_name(f);
        } catch (const ParseError&) {
            name = FieldName{SiteField::Name, std::nullopt, 0};  // a field with a unit: a header all the same
        }
        if (!name) continue;
        latitude = latitude || name->field == SiteField::Latitude;
        longitude = longitude || name->field == SiteField::Longitude;
    }
    return latitude && longitude;
}

SiteColumns site_columns(const CsvRecord* header, const std::vector<ColumnChoice>& choices,
                         const std::vector<ColumnRef>& keep) {
    SiteColumns c;
    c.positional = header == nullptr && choices.empty();
    if (header) columns_named(*header, c);
    for (const ColumnChoice& choice : choices) apply_choice(choice, header, c);
    if (header && choices.empty()) c.positional = in_headerless_order(*header, c);
    if (!c.positional && !c.latitude) throw ParseError("no column holds the latitude: name one with --columns lat=N");
    if (!c.positional && !c.longitude) throw ParseError("no column holds the longitude: name one with --columns lon=N");
    for (const ColumnRef& ref : keep) {
        const std::size_t index = column_index(ref, header);
        c.kept.push_back(index);
        c.kept_names.push_back(header ? std::string(trimmed(header->fields[index]))
                                      : "column_" + std::to_string(index + 1));
    }
    return c;
}

}  // namespace veldaro::aim
