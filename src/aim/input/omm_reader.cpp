#include "aim/input/omm_reader.hpp"

#include <cpl_error.h>
#include <cpl_minixml.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>

#include <date/date.h>

#include "aim/core/errors.hpp"
#include "aim/core/name_text.hpp"
#include "aim/core/number_text.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

// A field as the file gives it: its text, its number where the form has
// numbers of its own (JSON), its line, and its units where XML gives them.
struct OmmValue {
    std::string text;
    std::optional<double> number;
    long line = 0;
    std::string units;
};

// One set's fields, and where to say a fault is.
struct OmmRecord {
    std::string where;  // "object 2: ", "omm 2: ", or "" for a CSV row
    long line = 0;      // where the set begins
    std::map<std::string, OmmValue, std::less<>> fields;
};

// A range as the TLE reader words it; the open ends are the eccentricity's
// 1 and the mean motion's 0.
struct Range {
    double low;
    double high;
    const char* words;
    bool low_open = false;
    bool high_open = false;
};

class RecordReader {
public:
    RecordReader(const OmmRecord& record, const std::string& label) : record_(record), label_(label) {}

    [[noreturn]] void refuse(long line, const std::string& what) const {
        throw DataError(label_ + ":" + std::to_string(line) + ": " + record_.where + what);
    }
    [[noreturn]] void refuse(std::string_view name, const OmmValue& v, const std::string& why) const {
        refuse(v.line, std::string(name) + " '" + v.text + "' " + why);
    }
    const OmmValue* given(std::string_view name) const {
        const auto it = record_.fields.find(name);
        return it == record_.fields.end() ? nullptr : &it->second;
    }
    const OmmValue& required(std::string_view name) const {
        const OmmValue* v = given(name);
        if (v == nullptr) refuse(record_.line, std::string(name) + " is missing: an SGP4 element set needs it");
        return *v;
    }
    double number(std::string_view name, const OmmValue& v, const Range& r) const {
        const std::optional<double> value = v.number ? v.number : read_number(trimmed(v.text, " \t"));
        if (!value) refuse(name, v, "is not a number");
        const bool above = r.low_open ? *value > r.low : *value >= r.low;
        const bool below = r.high_open ? *value < r.high : *value <= r.high;
        if (!above || !below) refuse(name, v, std::string("is out of range: ") + r.words);
        return *value;
    }
    double number(std::string_view name, const Range& r, const char* units = nullptr) const {
        const OmmValue& v = required(name);
        check_units(name, v, units);
        return number(name, v, r);
    }
    double whole(std::string_view name, const OmmValue& v, const Range& r) const {
        const double value = number(name, v, r);
        if (value != std::floor(value)) refuse(name, v, "is not a whole number");
        return value;
    }
    void check_units(std::string_view name, const OmmValue& v, const char* units) const {
        if (units == nullptr || v.units.empty() || v.units == units) return;
        refuse(v.line, std::string(name) + "'s units '" + v.units + "' are not " + units + ", the method's");
    }
    // A field of words that, where given, must be the one SGP4 works in.
    void one_of(std::string_view name, std::string_view expected, const char* why) const {
        const OmmValue* v = given(name);
        if (v != nullptr && ascii_upper(trimmed(v->text, " \t")) != expected) {
            refuse(name, *v, std::string("is not ") + std::string(expected) + ": " + why);
        }
    }

private:
    const OmmRecord& record_;
    const std::string& label_;
};

bool digits_at(std::string_view t, std::size_t first, std::size_t count) {
    if (t.size() < first + count) return false;
    for (std::size_t i = first; i < first + count; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
    }
    return true;
}

int digits_of(std::string_view t, std::size_t first, std::size_t count) {
    return std::stoi(std::string(t.substr(first, count)));
}

// YYYY-MM-DDThh:mm:ss[.s...][Z] as days from 1950 January 0.0 UTC.
std::optional<double> epoch_days_1950(std::string_view t) {
    if (t.ends_with('Z')) t.remove_suffix(1);
    const bool shape = digits_at(t, 0, 4) && t.size() >= 19 && t[4] == '-' && digits_at(t, 5, 2) && t[7] == '-' &&
                       digits_at(t, 8, 2) && t[10] == 'T' && digits_at(t, 11, 2) && t[13] == ':' &&
                       digits_at(t, 14, 2) && t[16] == ':' && digits_at(t, 17, 2);
    if (!shape) return std::nullopt;
    const std::string_view fraction = t.substr(19);
    if (!fraction.empty() && (fraction[0] != '.' || !digits_at(fraction, 1, fraction.size() - 1) || fraction.size() < 2)) {
        return std::nullopt;
    }
    const date::year_month_day day{date::year{digits_of(t, 0, 4)}, date::month{static_cast<unsigned>(digits_of(t, 5, 2))},
                                   date::day{static_cast<unsigned>(digits_of(t, 8, 2))}};
    const int hours = digits_of(t, 11, 2);
    const int minutes = digits_of(t, 14, 2);
    const double seconds = std::stod(std::string(t.substr(17)));
    if (!day.ok() || day.year() < date::year{1950} || hours > 23 || minutes > 59 || seconds >= 60) return std::nullopt;
    const date::sys_days day_0_1950 = date::year{1949} / date::December / 31;
    const double whole_days = static_cast<double>((date::sys_days{day} - day_0_1950).count());
    return whole_days + (hours * 3600 + minutes * 60 + seconds) / 86400.0;
}

void read_elements(const RecordReader& r, MeanElements& m) {
    constexpr double rad = std::numbers::pi / 180.0;
    const OmmValue& epoch = r.required("EPOCH");
    const std::optional<double> days = epoch_days_1950(trimmed(epoch.text, " \t"));
    if (!days) {
        r.refuse("EPOCH", epoch,
                 "is not an ISO 8601 UTC time from 1950 on (YYYY-MM-DDThh:mm:ss.ssssss, a Z after it allowed)");
    }
    m.epoch_days_1950 = *days;
    const double revs = r.number("MEAN_MOTION", {0.0, 20.0, "above 0, to 20 revolutions a day", true}, "rev/day");
    m.mean_motion = revs * 2.0 * std::numbers::pi / 1440.0;
    m.eccentricity = r.number("ECCENTRICITY", {0.0, 1.0, "0 to below 1", false, true});
    m.inclination = r.number("INCLINATION", {0.0, 180.0, "0 to 180 degrees"}, "deg") * rad;
    m.ascending_node = r.number("RA_OF_ASC_NODE", {0.0, 360.0, "0 to 360 degrees"}, "deg") * rad;
    m.perigee = r.number("ARG_OF_PERICENTER", {0.0, 360.0, "0 to 360 degrees"}, "deg") * rad;
    m.mean_anomaly = r.number("MEAN_ANOMALY", {0.0, 360.0, "0 to 360 degrees"}, "deg") * rad;
    constexpr double big = 1.0e9;
    m.bstar = r.number("BSTAR", {-big, big, "-1e9 to 1e9 per earth radius"}, "1/ER");
    r.number("MEAN_MOTION_DOT", {-1.0, 1.0, "-1 to 1 revolutions a day squared"}, "rev/day**2");
    r.number("MEAN_MOTION_DDOT", {-big, big, "-1e9 to 1e9 revolutions a day cubed"}, "rev/day**3");
}

// The fields of the TLE form the message carries, where given.
void check_tle_parameters(const RecordReader& r) {
    if (const OmmValue* v = r.given("EPHEMERIS_TYPE")) r.whole("EPHEMERIS_TYPE", *v, {0.0, 9.0, "a digit, 0 to 9"});
    if (const OmmValue* v = r.given("CLASSIFICATION_TYPE")) {
        const std::string_view c = trimmed(v->text, " \t");
        if (c != "U" && c != "C" && c != "S") r.refuse("CLASSIFICATION_TYPE", *v, "is not U, C or S");
    }
    if (const OmmValue* v = r.given("ELEMENT_SET_NO")) r.whole("ELEMENT_SET_NO", *v, {0.0, 9999.0, "0 to 9999"});
    if (const OmmValue* v = r.given("REV_AT_EPOCH")) r.whole("REV_AT_EPOCH", *v, {0.0, 1.0e9, "0 to 999999999"});
    r.one_of("MEAN_ELEMENT_THEORY", "SGP4", "the elements are the mean elements of another theory");
    r.one_of("REF_FRAME", "TEME", "SGP4's elements are in TEME");
    r.one_of("TIME_SYSTEM", "UTC", "SGP4's epochs are UTC");
    r.one_of("CENTER_NAME", "EARTH", "SGP4 orbits the earth");
}

ElementSet element_set_of(const OmmRecord& record, const std::string& label) {
    const RecordReader r(record, label);
    ElementSet set;
    set.name = name_as_utf8(trimmed(r.required("OBJECT_NAME").text, " \t"));
    set.designator = std::string(trimmed(r.required("OBJECT_ID").text, " \t"));
    set.catalogue_number =
        static_cast<int>(r.whole("NORAD_CAT_ID", r.required("NORAD_CAT_ID"), {1.0, 999999999.0, "1 to 999999999"}));
    read_elements(r, set.mean);
    check_tle_parameters(r);
    return set;
}

long line_at(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    return 1 + static_cast<long>(std::count(before.begin(), before.end(), '\n'));
}

[[noreturn]] void refuse_long_record(const std::string& label, long line, const std::string& what) {
    throw DataError(label + ":" + std::to_string(line) + ": " + what + " is longer than " +
                    std::to_string(LONGEST_LINE_BYTES) + " bytes, far more than an element set holds");
}

}  // namespace

// JSON: where each set's object and its keys are, found by a scan of the
// text nlohmann's parser has found sound (it keeps no places).
namespace {

struct JsonObjectPlace {
    long line = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::map<std::string, long, std::less<>> key_lines;
};

std::vector<JsonObjectPlace> json_object_places(std::string_view text, int object_depth) {
    std::vector<JsonObjectPlace> places;
    int depth = 0;
    long line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (c == '{' || c == '[') {
            if (++depth == object_depth && c == '{') places.push_back({line, i, i, {}});
        } else if (c == '}' || c == ']') {
            if (depth-- == object_depth && !places.empty()) places.back().end = i;
        } else if (c == '"') {
            const std::size_t start = ++i;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2U : 1U;
            const std::size_t next = text.find_first_not_of(" \t\r\n", i + 1);
            if (depth == object_depth && next != std::string_view::npos && text[next] == ':' && !places.empty()) {
                places.back().key_lines.emplace(std::string(text.substr(start, i - start)), line);
            }
        }
    }
    return places;
}

// nlohmann's reason, without its exception's name and its byte count.
std::string json_reason(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

OmmRecord json_record(const nlohmann::json& object, const JsonObjectPlace& place, std::size_t index) {
    OmmRecord record{"object " + std::to_string(index + 1) + ": ", place.line, {}};
    for (const auto& [key, value] : object.items()) {
        if (value.is_null()) continue;
        const auto line = place.key_lines.find(key);
        OmmValue v{value.is_string() ? value.get<std::string>() : value.dump(), std::nullopt,
                   line == place.key_lines.end() ? place.line : line->second, ""};
        if (value.is_number()) v.number = value.get<double>();
        record.fields.emplace(key, std::move(v));
    }
    return record;
}

}  // namespace

std::vector<ElementSet> read_omm_json(std::string_view text, const std::string& file_label) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(file_label + ":" + std::to_string(line_at(text, e.byte == 0 ? 0 : e.byte - 1)) +
                        ": is not JSON: " + json_reason(e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        // A number past a double's range, which nlohmann places nowhere.
        const std::string what = e.what();
        throw DataError(file_label + ": is not JSON to read: " + what.substr(what.find("] ") + 2));
    }
    const bool one = document.is_object();
    if (!one && !document.is_array()) {
        throw DataError(file_label + ":1: is not OMM's JSON: an array of objects, each an element set's fields");
    }
    const std::vector<JsonObjectPlace> places = json_object_places(text, one ? 1 : 2);
    std::vector<ElementSet> sets;
    if (one) document = nlohmann::json::array({std::move(document)});
    const nlohmann::json& objects = document;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i].is_object()) {
            throw DataError(file_label + ": object " + std::to_string(i + 1) +
                            " of the array is not an object of an element set's fields");
        }
        const JsonObjectPlace& place = places.at(i);
        if (place.end - place.begin + 1 > LONGEST_LINE_BYTES) {
            refuse_long_record(file_label, place.line, "object " + std::to_string(i + 1));
        }
        sets.push_back(element_set_of(json_record(objects[i], place, i), file_label));
    }
    return sets;
}

// CSV: a heading of the fields' names, then a row a set; RFC 4180's quotes
// within a line.
namespace {

struct CsvLine {
    std::string_view text;
    long number;
};

std::vector<CsvLine> csv_lines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<CsvLine> lines;
    long number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!trimmed(line, " \t").empty()) lines.push_back({line, number});
    }
    return lines;
}

std::vector<std::string> csv_fields(const CsvLine& line, const std::string& label) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const char c = line.text[i];
        if (quoted && c == '"' && i + 1 < line.text.size() && line.text[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) {
        throw DataError(label + ":" + std::to_string(line.number) + ": a quote is left open: a field of a set is on one line");
    }
    return fields;
}

}  // namespace

std::vector<ElementSet> read_omm_csv(std::string_view text, const std::string& file_label) {
    const std::vector<CsvLine> lines = csv_lines(text);
    if (lines.empty()) return {};
    std::vector<std::string> heading = csv_fields(lines[0], file_label);
    for (std::string& name : heading) name = ascii_upper(trimmed(name, " \t"));
    std::vector<ElementSet> sets;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = csv_fields(lines[i], file_label);
        if (fields.size() != heading.size()) {
            throw DataError(file_label + ":" + std::to_string(lines[i].number) + ": " + std::to_string(fields.size()) +
                            " fields where the heading (line " + std::to_string(lines[0].number) + ") names " +
                            std::to_string(heading.size()));
        }
        OmmRecord record{"", lines[i].number, {}};
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (trimmed(fields[k], " \t").empty()) continue;
            record.fields.emplace(heading[k], OmmValue{fields[k], std::nullopt, lines[i].number, ""});
        }
        sets.push_back(element_set_of(record, file_label));
    }
    return sets;
}

// XML through GDAL's CPL parser; the lines of the elements, which it does
// not keep, from a scan of the start tags in the order it reads them.
namespace {

struct XmlTree {
    explicit XmlTree(CPLXMLNode* parsed) : root(parsed) {}
    CPLXMLNode* root;
    ~XmlTree() { CPLDestroyXMLNode(root); }
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;
};

// The line and offset of every element's start tag (and each processing
// instruction's, an element to CPL), in document order.
struct TagPlace {
    long line;
    std::size_t offset;
    std::string_view name;
};

std::vector<TagPlace> start_tag_places(std::string_view text) {
    std::vector<TagPlace> places;
    long line = 1;
    std::size_t i = 0;
    const auto skip_to = [&](std::string_view end) {
        const std::size_t stop = std::min(text.find(end, i), text.size());
        line += static_cast<long>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                             text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
        i = std::min(stop + end.size(), text.size());
    };
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) break;
        skip_to("<");
        const std::string_view rest = text.substr(open);
        if (rest.starts_with("<!--")) {
            skip_to("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skip_to("]]>");
        } else if (rest.starts_with("<!") || rest.starts_with("</")) {
            skip_to(">");
        } else {
            places.push_back({line, open, rest.substr(1, rest.find_first_of(" \t\r\n/>", 1) - 1)});
            skip_to(rest.starts_with("<?") ? "?>" : ">");
        }
    }
    return places;
}

void number_elements(const CPLXMLNode* node, std::map<const CPLXMLNode*, std::size_t>& order) {
    for (; node != nullptr; node = node->psNext) {
        if (node->eType != CXT_Element) continue;
        order.emplace(node, order.size());
        number_elements(node->psChild, order);
    }
}

const CPLXMLNode* child_named(const CPLXMLNode* node, std::string_view name) {
    for (const CPLXMLNode* c = node == nullptr ? nullptr : node->psChild; c != nullptr; c = c->psNext) {
        if (c->eType == CXT_Element && name == c->pszValue) return c;
    }
    return nullptr;
}

class XmlPlaces {
public:
    // A DataError where CPL, lenient, reads an element the tags do not
    // name: the document is not well-formed there.
    XmlPlaces(const CPLXMLNode* root, std::string_view text, const std::string& label)
        : tags_(start_tag_places(text)) {
        number_elements(root, order_);
        std::vector<std::string_view> names(order_.size());
        for (const auto& [node, index] : order_) names[index] = node->pszValue;
        for (std::size_t i = 0; i < std::max(names.size(), tags_.size()); ++i) {
            if (i < names.size() && i < tags_.size() && names[i] == tags_[i].name) continue;
            const long line = i < tags_.size() ? tags_[i].line : tags_.empty() ? 1 : tags_.back().line;
            throw DataError(label + ":" + std::to_string(line) + ": is not XML: a tag is not well-formed here");
        }
    }
    const TagPlace& of(const CPLXMLNode* node) const { return tags_.at(order_.at(node)); }

private:
    std::vector<TagPlace> tags_;
    std::map<const CPLXMLNode*, std::size_t> order_;
};

void take_fields(const CPLXMLNode* group, const XmlPlaces& places, OmmRecord& record) {
    for (const CPLXMLNode* c = group == nullptr ? nullptr : group->psChild; c != nullptr; c = c->psNext) {
        if (c->eType != CXT_Element) continue;
        record.fields.emplace(c->pszValue, OmmValue{CPLGetXMLValue(c, "", ""), std::nullopt, places.of(c).line,
                                                    CPLGetXMLValue(c, "units", "")});
    }
}

OmmRecord xml_record(const CPLXMLNode* omm, const XmlPlaces& places, std::size_t index) {
    OmmRecord record{"omm " + std::to_string(index + 1) + ": ", places.of(omm).line, {}};
    const CPLXMLNode* segment = child_named(child_named(omm, "body"), "segment");
    const CPLXMLNode* data = child_named(segment, "data");
    for (const CPLXMLNode* group :
         {child_named(segment, "metadata"), child_named(data, "meanElements"), child_named(data, "tleParameters")}) {
        take_fields(group, places, record);
    }
    return record;
}

// The document's <omm>s: the children of its <ndm>, or itself.
std::vector<const CPLXMLNode*> omm_elements(const CPLXMLNode* root) {
    std::vector<const CPLXMLNode*> omms;
    for (const CPLXMLNode* node = root; node != nullptr; node = node->psNext) {
        if (node->eType != CXT_Element) continue;
        if (std::string_view(node->pszValue) == "omm") omms.push_back(node);
        if (std::string_view(node->pszValue) != "ndm") continue;
        for (const CPLXMLNode* c = node->psChild; c != nullptr; c = c->psNext) {
            if (c->eType == CXT_Element && std::string_view(c->pszValue) == "omm") omms.push_back(c);
        }
    }
    return omms;
}

// CPL's reason, "Line N: ..." where it knows the line, N counted from 0.
[[noreturn]] void refuse_xml(const std::string& label, const std::string& reason) {
    if (reason.starts_with("Line ")) {
        const std::size_t colon = reason.find(": ");
        const long line = std::stol(reason.substr(5, colon - 5)) + 1;
        throw DataError(label + ":" + std::to_string(line) + ": is not XML: " + reason.substr(colon + 2));
    }
    throw DataError(label + ": is not XML: " + reason);
}

}  // namespace

std::vector<ElementSet> read_omm_xml(std::string_view text, const std::string& file_label) {
    CPLErrorReset();
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const XmlTree tree(CPLParseXMLString(std::string(text).c_str()));
    CPLPopErrorHandler();
    if (tree.root == nullptr || CPLGetLastErrorType() != CE_None) refuse_xml(file_label, CPLGetLastErrorMsg());
    const XmlPlaces places(tree.root, text, file_label);
    const std::vector<const CPLXMLNode*> omms = omm_elements(tree.root);
    if (omms.empty()) {
        throw DataError(file_label + ":1: is not OMM's XML: no <omm> (in an <ndm>, or on its own) holds an element set");
    }
    std::vector<ElementSet> sets;
    for (std::size_t i = 0; i < omms.size(); ++i) {
        const std::size_t end = i + 1 < omms.size() ? places.of(omms[i + 1]).offset : text.size();
        if (end - places.of(omms[i]).offset > LONGEST_LINE_BYTES) {
            refuse_long_record(file_label, places.of(omms[i]).line, "omm " + std::to_string(i + 1));
        }
        sets.push_back(element_set_of(xml_record(omms[i], places, i), file_label));
    }
    return sets;
}

}  // namespace veldaro::aim
