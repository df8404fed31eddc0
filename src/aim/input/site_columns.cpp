#include "aim/input/site_columns.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "aim/core/errors.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/heading_words.hpp"
#include "aim/input/length_text.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

struct Alias {
    std::string_view words;  // blank-separated, as heading_words gives them
    SiteField field;
    int rank;
};

// The fields' words in the languages of the offices that export the lists.
// An elevation is the height after a height or an altitude, as the
// program's own csv has an "elevation" that is a look angle.
constexpr int ID_RANK = 3;  // "id": the best column to tell a row by, the last to name its site

constexpr auto ALIASES = std::to_array<Alias>({
    {"name", SiteField::Name, 0},          {"site name", SiteField::Name, 0},
    {"customer name", SiteField::Name, 0}, {"nom", SiteField::Name, 0},
    {"nombre", SiteField::Name, 0},        {"nome", SiteField::Name, 0},
    {"site", SiteField::Name, 1},          {"standort", SiteField::Name, 1},
    {"customer", SiteField::Name, 2},      {"client", SiteField::Name, 2},
    {"cliente", SiteField::Name, 2},       {"kunde", SiteField::Name, 2},
    {"id", SiteField::Name, ID_RANK},
    {"latitude", SiteField::Latitude, 0},  {"lat", SiteField::Latitude, 0},
    {"lat.", SiteField::Latitude, 0},      {"breitengrad", SiteField::Latitude, 0},
    {"breite", SiteField::Latitude, 0},    {"latitud", SiteField::Latitude, 0},
    {"latitudine", SiteField::Latitude, 0},
    {"longitude", SiteField::Longitude, 0}, {"lon", SiteField::Longitude, 0},
    {"lng", SiteField::Longitude, 0},      {"long", SiteField::Longitude, 0},
    {"long.", SiteField::Longitude, 0},    {"lon.", SiteField::Longitude, 0},
    {"längengrad", SiteField::Longitude, 0}, {"länge", SiteField::Longitude, 0},
    {"laengengrad", SiteField::Longitude, 0}, {"laenge", SiteField::Longitude, 0},
    {"longitud", SiteField::Longitude, 0}, {"longitudine", SiteField::Longitude, 0},
    {"height", SiteField::Height, 0},      {"altitude", SiteField::Height, 0},
    {"alt", SiteField::Height, 0},         {"elevation", SiteField::Height, 1},
    {"elev", SiteField::Height, 1},        {"ele", SiteField::Height, 1},
    {"hae", SiteField::Height, 0},         {"höhe", SiteField::Height, 0},
    {"hoehe", SiteField::Height, 0},       {"hauteur", SiteField::Height, 0},
    {"élévation", SiteField::Height, 1},   {"altura", SiteField::Height, 0},
    {"altitud", SiteField::Height, 0},     {"elevación", SiteField::Height, 1},
    {"elevacion", SiteField::Height, 1},   {"altezza", SiteField::Height, 0},
    {"quota", SiteField::Height, 0},       {"elevação", SiteField::Height, 1},
    {"declination", SiteField::Declination, 0}, {"deklination", SiteField::Declination, 0},
    {"missweisung", SiteField::Declination, 0}, {"déclinaison", SiteField::Declination, 0},
    {"declinaison", SiteField::Declination, 0}, {"declinación", SiteField::Declination, 0},
    {"declinacion", SiteField::Declination, 0}, {"declinazione", SiteField::Declination, 0},
    {"declinação", SiteField::Declination, 0},  {"declinacao", SiteField::Declination, 0},
    {"customer id", SiteField::Name, ID_RANK},  {"kunden nr", SiteField::Name, ID_RANK},
    {"kundennummer", SiteField::Name, ID_RANK},
});

// Words before a field's that leave it the field: "GPS Latitude",
// "Magnetic declination", "Geogr. Breite".
constexpr auto LEADING_WORDS = std::to_array<std::string_view>({"gps", "geo", "geogr.", "geographic", "magnetic",
                                                        "magnetische", "mag"});

// Words after an angle's: its unit, its datum, or the declination's kind.
constexpr auto ANGLE_WORDS = std::to_array<std::string_view>({
    "deg",  "degrees", "degree", "\u00b0",  "grad",     "grados",      "gradi",    "graus",     "degrés",
    "dd",   "decimal", "wgs84",  "wgs",     "84",       "etrs89",      "magnetic", "magnétique", "magnetica"});

// Words after a height's that say what it is measured from: the sea
// (a.s.l., MSL, ü. NN) or the ellipsoid (HAE). Both are read as the height
// above the ellipsoid: the sea is within 106 m of it, and a height 50 m
// off turns a look angle at a geostationary satellite by under 0.00007
// degrees, 106 m by under 0.00016 (pymap3d's geodetic2aer).
constexpr auto DATUM_WORDS = std::to_array<std::string_view>({
    "msl",   "amsl",  "asl",     "a.s.l.", "a.s.l", "above", "sea", "level", "mean", "hae",    "ellipsoid",
    "ellipsoidal", "wgs84", "wgs", "84",  "ü.",    "über",  "nn",  "nhn",   "s.n.m.", "s.l.m.", "slm", "n.n.", "nmm"});

struct HeightUnit {
    std::string_view word;
    double metres;
    std::string_view shown;
};

constexpr auto HEIGHT_UNITS = std::to_array<HeightUnit>({
    {"m", 1, "m"},        {"metres", 1, "m"},    {"meters", 1, "m"},      {"metre", 1, "m"},
    {"meter", 1, "m"},    {"metros", 1, "m"},    {"metri", 1, "m"},       {"mètres", 1, "m"},
    {"m.", 1, "m"},       {"ft", METRES_PER_FOOT, "ft"}, {"ft.", METRES_PER_FOOT, "ft"},
    {"feet", METRES_PER_FOOT, "ft"}, {"foot", METRES_PER_FOOT, "ft"}, {"pies", METRES_PER_FOOT, "ft"},
    {"km", 1000, "km"},   {"kilometres", 1000, "km"}, {"kilometers", 1000, "km"},
});

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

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

// Folded, without blanks, for a heading given on the command line: "Height (m)" -> "height(m)".
std::string folded(std::string_view text) {
    std::string out;
    for (const char c : case_folded(text)) {
        if (c != ' ' && c != '\t') out += c;
    }
    return out;
}

// The alias that the words begin with, the longest, and how many words it takes.
std::optional<Alias> alias_at(const std::vector<std::string>& words, std::size_t from, std::size_t& taken) {
    std::optional<Alias> found;
    for (const Alias& a : ALIASES) {
        std::size_t n = 0;
        std::string_view rest = a.words;
        for (; !rest.empty() && from + n < words.size(); ++n) {
            const std::size_t blank = rest.find(' ');
            if (rest.substr(0, blank) != words[from + n]) break;
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        }
        if (rest.empty() && n > 0 && (!found || n > taken)) {
            found = a;
            taken = n;
        }
    }
    return found;
}

// The field of a height whose other words are its unit and datums.
FieldName height_name(const Alias& alias, std::span<const std::string> after) {
    FieldName name{SiteField::Height, std::nullopt, "m", alias.rank, {}};
    for (const std::string& word : after) {
        const auto unit = std::find_if(HEIGHT_UNITS.begin(), HEIGHT_UNITS.end(),
                                       [&](const HeightUnit& u) { return u.word == word; });
        if (unit != HEIGHT_UNITS.end() && !name.metres_per_unit) {
            name.metres_per_unit = unit->metres;
            name.unit = unit->shown;
        } else if (!one_of(DATUM_WORDS, word) && name.unknown.empty()) {
            name.unknown = word;
        }
    }
    return name;
}

// A record of at most 65536 bytes has at most 65537 fields, all empty.
constexpr std::size_t MOST_COLUMNS = LONGEST_LINE_BYTES + 1;

// A column's number, from 1; nothing for a text that is not all digits.
std::optional<std::size_t> column_number(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || number > MOST_COLUMNS) {
        throw ParseError("column " + std::string(text) + " is past the last a file can have, column " +
                         std::to_string(MOST_COLUMNS) + " of a line of " + std::to_string(LONGEST_LINE_BYTES) +
                         " bytes: give a column's number, counted from 1");
    }
    if (number == 0) throw ParseError("column 0: columns are counted from 1");
    return number;
}

ColumnRef column_ref(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (t.empty()) throw ParseError("a column is missing: give its number (from 1) or its header name");
    if (const auto number = column_number(t)) return ColumnRef{number, {}};
    return ColumnRef{std::nullopt, std::string(t)};
}

// "lat" and "latitude" are one field; "id" is a column of its own beside the name.
bool same_field(const FieldName& a, const FieldName& b) {
    return a.field == b.field && (a.field != SiteField::Name || (a.rank == ID_RANK) == (b.rank == ID_RANK));
}

bool same_column(const ColumnRef& a, const ColumnRef& b) {
    return a.number ? a.number == b.number : !b.number && folded(a.name) == folded(b.name);
}

// One field chosen twice, or one column for two fields, would leave the
// site to whichever came last: both are named instead.
void refuse_overlap(const std::vector<ColumnChoice>& choices, const ColumnChoice& added) {
    for (const ColumnChoice& c : choices) {
        if (same_field(c.field, added.field)) {
            throw ParseError(c.given + " and " + added.given + " both choose the " + field_words(c.field.field) +
                             ": give it once");
        }
        if (same_column(c.column, added.column) && c.field.field != added.field.field) {
            throw ParseError(c.given + " and " + added.given + " choose one column for the " +
                             field_words(c.field.field) + " and the " + field_words(added.field.field) +
                             ": give each its own column");
        }
    }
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

std::string unread_height(std::size_t index, std::string_view heading, const std::string& word) {
    return "column " + std::to_string(index + 1) + " '" + std::string(trimmed(heading)) + "': '" + word +
           "' is no unit of a height (m, ft or km): give the height's column and unit with --columns, as height_m=" +
           std::to_string(index + 1) + " or height_ft=" + std::to_string(index + 1);
}

// The header's own columns, the better-ranked alias of the name winning. A
// height in a unit not known is left for site_columns to refuse, unless a
// choice or another column holds the height.
struct UnreadHeight {
    std::size_t index = 0;
    std::string word;
};

void columns_named(const CsvRecord& header, SiteColumns& c, std::optional<UnreadHeight>& unread) {
    std::array<int, 5> ranks{};
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string& text = header.fields[i];
        if (folded(text) == "satellite") c.satellite = i;
        const std::optional<FieldName> name = read_field_name(text);
        if (!name) continue;
        if (!name->unknown.empty()) {
            if (!unread) unread = UnreadHeight{i, name->unknown};
            continue;
        }
        if (name->field == SiteField::Name && name->rank == ID_RANK && !c.id) c.id = i;
        std::optional<std::size_t>& s = slot(c, name->field);
        int& rank = ranks.at(static_cast<std::size_t>(name->field));
        if (s && rank == name->rank) {
            throw ParseError("columns " + std::to_string(*s + 1) + " and " + std::to_string(i + 1) + " both hold the " +
                             field_words(name->field) + "; choose one with --columns");
        }
        if (s && rank < name->rank) continue;
        s = i;
        rank = name->rank;
        if (name->field == SiteField::Height) {
            c.height_metres_per_unit = name->metres_per_unit.value_or(1);
            c.height_unit = name->unit;
        }
    }
}

// The choice's column, from 0.
std::size_t apply_choice(const ColumnChoice& choice, const CsvRecord* header, SiteColumns& c) {
    const std::size_t index = column_index(choice.column, header);
    slot(c, choice.field.field) = index;
    if (choice.field.field == SiteField::Name && choice.field.rank == ID_RANK) c.id = index;
    if (choice.field.field != SiteField::Height) return index;
    FieldName unit = choice.field;
    if (!unit.metres_per_unit && header) {
        const std::optional<FieldName> named = read_field_name(header->fields[index]);
        if (named && named->field == SiteField::Height && !named->unknown.empty()) {
            throw ParseError(unread_height(index, header->fields[index], named->unknown));
        }
        if (named && named->field == SiteField::Height) unit = *named;
    }
    c.height_metres_per_unit = unit.metres_per_unit.value_or(1);
    c.height_unit = unit.metres_per_unit ? unit.unit : "m";
    return index;
}

// A choice by name and one by number, or two names, may find one column
// only in the header: `chosen` holds the columns of the first choices.
void refuse_one_column(const std::vector<ColumnChoice>& choices, const std::vector<std::size_t>& chosen) {
    const ColumnChoice& last = choices[chosen.size() - 1];
    for (std::size_t i = 0; i + 1 < chosen.size(); ++i) {
        if (chosen[i] == chosen.back() && choices[i].field.field != last.field.field) {
            throw ParseError(choices[i].given + " and " + last.given + " both name column " +
                             std::to_string(chosen.back() + 1) + ": give each field its own column");
        }
    }
}

}  // namespace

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

std::optional<FieldName> read_field_name(std::string_view text) {
    const std::vector<std::string> words = heading_words(text);
    std::size_t from = 0;
    while (from < words.size() && one_of(LEADING_WORDS, words[from])) ++from;
    std::size_t taken = 0;
    const std::optional<Alias> alias = alias_at(words, from, taken);
    if (!alias) return std::nullopt;
    const std::span<const std::string> after = std::span(words).subspan(from + taken);
    if (alias->field == SiteField::Height) return height_name(*alias, after);
    const bool angle = alias->field != SiteField::Name;
    for (const std::string& word : after) {
        if (!angle || !one_of(ANGLE_WORDS, word)) return std::nullopt;
    }
    return FieldName{alias->field, std::nullopt, {}, alias->rank, {}};
}

std::vector<ColumnChoice> parse_column_choices(std::string_view text) {
    std::vector<ColumnChoice> choices;
    for (const std::string_view part : split_commas(text)) {
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            throw ParseError("give FIELD=COLUMN for each column, as lat=4 or lat=Latitude");
        }
        const std::string_view key = part.substr(0, equals);
        const std::optional<FieldName> field = read_field_name(key);
        if (!field || !field->unknown.empty()) {
            throw ParseError("'" + std::string(trimmed(key)) +
                             "' is none of name, id, lat, lon, height (height_ft for feet, height_km), declination");
        }
        ColumnChoice choice{*field, column_ref(part.substr(equals + 1)), std::string(trimmed(part))};
        refuse_overlap(choices, choice);
        choices.push_back(std::move(choice));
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
        const std::optional<FieldName> name = read_field_name(f);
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
    std::optional<UnreadHeight> unread;
    if (header) columns_named(*header, c, unread);
    if (c.positional) {
        c.name = 0;
        c.latitude = 1;
        c.longitude = 2;
        c.height = 3;
        c.declination = 4;
    }
    std::vector<std::size_t> chosen;
    for (const ColumnChoice& choice : choices) {
        chosen.push_back(apply_choice(choice, header, c));
        refuse_one_column(choices, chosen);
    }
    if (!c.height && unread) throw ParseError(unread_height(unread->index, header->fields[unread->index], unread->word));
    if (!c.positional && !c.latitude) throw ParseError("no column holds the latitude: name one with --columns lat=N");
    if (!c.positional && !c.longitude) throw ParseError("no column holds the longitude: name one with --columns lon=N");
    if (!c.id) c.id = c.name;
    for (const ColumnRef& ref : keep) {
        const std::size_t index = column_index(ref, header);
        c.kept.push_back(index);
        c.kept_names.push_back(header ? std::string(trimmed(header->fields[index]))
                                      : "column_" + std::to_string(index + 1));
    }
    return c;
}

}  // namespace veldaro::aim
