#include "aim/input/sites_file.hpp"

#include <algorithm>
#include <cmath>

#include "aim/core/errors.hpp"
#include "aim/core/name_text.hpp"
#include "aim/core/number_text.hpp"
#include "aim/input/coordinates.hpp"
#include "aim/input/length_text.hpp"
#include "aim/input/report_heading.hpp"
#include "aim/input/sheet_numbers.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

// Rows read ahead of a first row that names no columns, for a header below
// a sheet's title rows.
constexpr std::size_t TITLE_ROWS = 10;

void drop_empty_trailing(std::vector<std::string>& fields) {
    while (!fields.empty() && trimmed(fields.back()).empty()) fields.pop_back();
}

std::string_view field_at(const CsvRecord& row, std::optional<std::size_t> index) {
    return index && *index < row.fields.size() ? trimmed(row.fields[*index]) : std::string_view();
}

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Two fields that read as one number with an unquoted decimal comma
// ("52,52" split into 52 and 52), as "52,52"; empty when there are none.
std::string split_number(const CsvRecord& row) {
    for (std::size_t i = 0; i + 1 < row.fields.size(); ++i) {
        std::string_view whole = trimmed(row.fields[i]);
        if (whole.starts_with('-') || whole.starts_with('+')) whole.remove_prefix(1);
        const std::string_view fraction = trimmed(row.fields[i + 1]);
        if (all_digits(whole) && all_digits(fraction)) return std::string(trimmed(row.fields[i])) + "," + std::string(fraction);
    }
    return {};
}

bool is_whole(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    return all_digits(text);
}

// A headerless row name,a,b,c,d of whole numbers with b and d unsigned
// reads as latitude a, longitude b, height c and declination d, and as
// a,b and c,d with unquoted decimal commas ("A,51,5,-0,1"): nothing says
// which, so it is refused.
void refuse_split_position(const CsvRecord& row) {
    const auto& f = row.fields;
    if (f.size() != 5) return;
    const auto at = [&](std::size_t i) { return trimmed(f[i]); };
    if (!is_whole(at(1)) || !all_digits(at(2)) || !is_whole(at(3)) || !all_digits(at(4))) return;
    const std::string a(at(1));
    const std::string b(at(2));
    const std::string c(at(3));
    const std::string d(at(4));
    std::string message = a + "," + b + "," + c + "," + d;
    message += " reads as latitude " + a + ", longitude " + b + ", height " + c + " m and declination " + d;
    message += ", or as " + a + "," + b + " and " + c + "," + d;
    message += " split at decimal commas: write the decimal points, or head the columns";
    throw ParseError(message);
}

bool is_angle(std::string_view field) {
    for (const DecimalMark mark : {DecimalMark::Point, DecimalMark::Comma}) {
        try {
            parse_angle(number_in_mark(trimmed(field), mark, false, ""), Axis::Longitude);
            return true;
        } catch (const ParseError&) {
        }
    }
    return false;
}

// A first row with fewer than two angles is no site: a title, perhaps.
bool holds_no_site(const CsvRecord& row) {
    return std::count_if(row.fields.begin(), row.fields.end(), [](const std::string& f) { return is_angle(f); }) < 2;
}

// A field as the file has it, for a message: its first 40 bytes of a longer one.
std::string quoted(std::string_view field) {
    constexpr std::size_t SHOWN = 40;
    if (field.size() <= SHOWN) return "'" + std::string(field) + "'";
    std::size_t end = SHOWN;
    while (end > 0 && (static_cast<unsigned char>(field[end]) & 0xC0) == 0x80) --end;  // not inside a character
    return "'" + std::string(field.substr(0, end)) + "...'";
}

[[noreturn]] void refuse(std::string_view what, std::string_view field, std::string_view why) {
    throw ParseError(std::string(what) + " " + quoted(field) + ": " + std::string(why));
}

// A coordinate's reason without the axis its reader puts first: the field names it.
std::string_view reason(const ParseError& e, Axis axis) {
    std::string_view why = e.what();
    const std::string_view axis_word = axis == Axis::Latitude ? "latitude: " : "longitude: ";
    if (why.starts_with(axis_word)) why.remove_prefix(axis_word.size());
    return why;
}

Angle angle_of(std::string_view field, Axis axis, DecimalMark mark) {
    try {
        return parse_angle(number_in_mark(field, mark, false, "degrees"), axis);
    } catch (const ParseError& e) {
        refuse(axis == Axis::Latitude ? "latitude" : "longitude", field, reason(e, axis));
    }
}

bool reads_as(std::string_view field, Axis axis, DecimalMark mark) {
    try {
        angle_of(field, axis, mark);
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

double height_of(std::string_view field, DecimalMark mark, double metres_per_unit, const std::string& unit) {
    std::string text;
    try {
        text = number_in_mark(field, mark, true, unit);
    } catch (const ParseError& e) {
        refuse("height", field, e.what());
    }
    const std::optional<double> value =
        metres_per_unit == 1 ? read_length_m(text) : read_number(text);
    if (!value) {
        refuse("height", field, metres_per_unit == 1 ? "not a height; write metres, as 1600 or 1600m, or feet, as 5250ft"
                                                     : "not a number of " + unit);
    }
    const double metres = *value * metres_per_unit;
    if (metres < MIN_HEIGHT_M || metres > MAX_HEIGHT_M) {
        refuse("height", field, format_fixed(*value, 1) + " " + unit + " is outside -500 to 9000 m");
    }
    return metres;
}

double declination_of(std::string_view field, DecimalMark mark) {
    std::optional<double> value;
    try {
        value = read_declination(number_in_mark(field, mark, false, "degrees"));
    } catch (const ParseError& e) {
        refuse("declination", field, e.what());
    }
    if (!value) refuse("declination", field, "not a number of degrees from -180 to 180");
    return *value;
}

}  // namespace

SitesFile::SitesFile(int fd, std::string label, const SitesFileSettings& settings)
    : reader_(std::in_place, fd, std::move(label), settings.delimiter, settings.encoding, settings.note),
      settings_(settings) {}

// A layer's point is the site, over any field it has that names a
// coordinate, unless the command line chooses another column.
SitesFile::SitesFile(std::unique_ptr<SheetFile> sheet, const SitesFileSettings& settings)
    : sheet_(std::move(sheet)), settings_(settings) {
    const std::optional<std::size_t> point = sheet_->point_column();
    if (!point) return;
    if (sheet_->points_have_heights() && settings_.note) {
        settings_.note(sheet_->label() +
                       ": the points' heights (Z) are not read; a height column gives each site's, else it is 0 m");
    }
    auto& choices = settings_.columns;
    const auto choose = [&choices](SiteField field, std::size_t index) {
        const auto chosen = [field](const ColumnChoice& c) { return c.field.field == field; };
        if (std::none_of(choices.begin(), choices.end(), chosen)) {
            choices.push_back({FieldName{field, std::nullopt, {}, 0, {}}, ColumnRef{index + 1, {}}, "the layer's point"});
        }
    };
    choose(SiteField::Latitude, *point);
    choose(SiteField::Longitude, *point + 1);
}

// "LABEL:LINE", or a sheet's "FILE:SHEET", which has rows and no lines.
std::string SitesFile::place(long line) const {
    return reader_ ? label() + ":" + std::to_string(line) : label();
}

bool SitesFile::is_header(const CsvRecord& first) const {
    const auto by_name = [](const ColumnRef& ref) { return !ref.number; };
    const auto& choices = settings_.columns;
    if (std::any_of(settings_.keep.begin(), settings_.keep.end(), by_name)) return true;
    if (std::any_of(choices.begin(), choices.end(), [&](const ColumnChoice& c) { return by_name(c.column); })) {
        return true;
    }
    if (sheet_ && sheet_->point_column()) return true;  // a layer's field names come first
    // Columns chosen by number read the first row as data, so that a row
    // whose latitude is wrong is refused at its line, not taken for a
    // heading: unless it names the columns and holds no latitude.
    const auto latitude = std::find_if(choices.begin(), choices.end(),
                                       [](const ColumnChoice& c) { return c.field.field == SiteField::Latitude; });
    if (latitude == choices.end()) return names_site_columns(first);
    return names_site_columns(first) && !is_angle(field_at(first, *latitude->column.number - 1));
}

bool SitesFile::read_row(CsvRecord& row) {
    try {
        if (sheet_) return sheet_->next(row);
        return reader_->next(row);
    } catch (const SheetRowError& e) {
        const std::string message = where(e.record) + e.what();
        if (!started_) throw DataError(message);
        throw CsvRowError(message);
    } catch (const CsvRowError& e) {
        if (!started_) throw DataError(e.what());  // without the header no row has a meaning
        throw;
    }
}

bool SitesFile::take(CsvRecord& row) {
    if (waiting_.empty()) return read_row(row);
    row = std::move(waiting_.front());
    waiting_.pop_front();
    return true;
}

// The first row that is not blank, below the rows to skip; false at the end.
bool SitesFile::first_rows(CsvRecord& first) {
    while (read_row(first)) {
        if (first.row <= settings_.skip_rows) continue;
        fields_ = first.fields.size();
        drop_empty_trailing(first.fields);
        if (!first.fields.empty()) return true;
    }
    return false;
}

// A header a few rows down, below a title and a date as a sheet may have
// them, when the first row is neither a header nor a site; else the rows
// read ahead wait to be taken after `first`.
void SitesFile::skip_title_rows(CsvRecord& first) {
    if (is_header(first) || !holds_no_site(first)) return;
    CsvRecord row;
    while (waiting_.size() < TITLE_ROWS && read_row(row)) {
        const std::size_t read = row.fields.size();
        waiting_.push_back(row);
        drop_empty_trailing(row.fields);
        if (row.fields.empty() || !names_site_columns(row)) continue;
        first = std::move(row);
        fields_ = read;
        waiting_.clear();
        return;
    }
}

// Sets the columns from the first row; true when that row was the header.
void SitesFile::read_header(CsvRecord& first, bool& first_is_data) {
    const bool header = is_header(first);
    try {
        columns_ = site_columns(header ? &first : nullptr, settings_.columns, settings_.keep);
    } catch (const ParseError& e) {
        throw DataError(place(first.line) + ": " + e.what());
    }
    has_header_ = header;
    if (header) {
        for (const std::string& f : first.fields) headings_.emplace_back(trimmed(f));
    }
    named_fields_ = first.fields.size();
    kept_names_->clear();
    for (const std::string& name : columns_.kept_names) kept_names_->push_back(name_as_utf8(name));
    first_is_data = !header;
    if (first_is_data && !columns_.positional) numbered_first_row_ = first.row;
    report_rows_ = header && is_report_heading(first.fields);
    const auto chooses_declination = [](const ColumnChoice& c) { return c.field.field == SiteField::Declination; };
    if (report_rows_ && std::none_of(settings_.columns.begin(), settings_.columns.end(), chooses_declination)) {
        columns_.declination.reset();  // a result of the run that wrote it, for its own date
    }
}

void SitesFile::open() {
    if (started_) return;
    CsvRecord first;
    bool first_is_data = false;
    if (first_rows(first)) {
        skip_title_rows(first);
        read_header(first, first_is_data);
    } else {
        // Nothing but blanks: the columns to keep are named all the same.
        CsvRecord none;
        none.line = first.line;
        read_header(none, first_is_data);
        first_is_data = false;
    }
    if (first_is_data) waiting_.push_front(std::move(first));
    started_ = true;
}

// `read`: the row's fields before its empty trailing ones were dropped. A
// row may have more empty fields at its end than the header, or fewer, but
// never a field more or less than the header names: that shifts the fields
// after it into the wrong columns.
void SitesFile::check_fields(const CsvRecord& row, std::size_t read) const {
    const bool more = row.fields.size() > std::max(fields_, named_fields_);
    if (!more && read >= named_fields_) return;
    const std::size_t count = more ? row.fields.size() : read;
    std::string message = where(row) + std::to_string(count) + (count == 1 ? " field" : " fields") + " where the " +
                          (has_header_ ? "header has " : "first row has ") + std::to_string(named_fields_) +
                          ": a field more or less shifts the ones after it into the wrong columns";
    const std::string split = more && splits_numbers() ? split_number(row) : std::string();
    if (!split.empty()) {
        message += "; decimal commas? a number such as " + split +
                   " splits in two at its comma: quote it, or export with ';' between the fields";
    }
    throw CsvRowError(message);
}

// A report's row of the site before: the same site's fields, and a
// satellite not yet among its rows (two customers at one place stay two).
bool SitesFile::continues_last_site(const CsvRecord& row) {
    std::vector<std::string> site;
    for (const auto index : {columns_.name, columns_.latitude, columns_.longitude, columns_.height}) {
        site.emplace_back(field_at(row, index));
    }
    for (const std::size_t index : columns_.kept) site.emplace_back(field_at(row, index));
    const std::string satellite(field_at(row, columns_.satellite));
    const auto& seen = last_satellites_;
    const bool same = site == last_site_ && std::find(seen.begin(), seen.end(), satellite) == seen.end();
    if (!same) {
        last_site_ = std::move(site);
        last_satellites_.clear();
    }
    last_satellites_.push_back(satellite);
    return same;
}

bool SitesFile::next(CsvRecord& row) {
    open();
    while (take(row)) {
        const std::size_t read = row.fields.size();
        drop_empty_trailing(row.fields);
        if (row.fields.empty()) continue;  // a blank row
        check_fields(row, read);
        if (report_rows_ && continues_last_site(row)) continue;
        return true;
    }
    return false;
}

std::size_t SitesFile::column_of(const ColumnRef& ref) const {
    if (!has_header_) return column_index(ref, nullptr);
    CsvRecord header;
    header.fields = headings_;
    return column_index(ref, &header);
}

std::string SitesFile::where(const CsvRecord& row) const {
    std::string out = place(row.line) + (reader_ ? ": row " : ":row ") + std::to_string(row.row);
    std::string_view id = field_at(row, columns_.id);
    if (id.empty()) id = field_at(row, columns_.name);
    if (!id.empty()) out += " (" + quoted(id).substr(1, quoted(id).size() - 2) + ")";
    return out + ": ";
}

std::string SitesFile::column_words(std::size_t index) const {
    if (index < headings_.size() && !headings_[index].empty()) return "column '" + headings_[index] + "'";
    return "column " + std::to_string(index + 1);
}

// Why a first row that does not read was taken for a site, and what passes over a heading.
std::string SitesFile::first_row_words(const CsvRecord& row) const {
    if (row.row != numbered_first_row_) return {};
    return "; columns chosen by number read the first row as a site: give --skip-rows " + std::to_string(row.row) +
           " to pass over a heading, or choose the columns by its names";
}

SiteInput SitesFile::site_of(const CsvRecord& row) const {
    const SiteColumns& c = columns_;
    const std::size_t count = row.fields.size();
    if (c.positional && (count < 3 || count > 5)) {
        throw ParseError("expected name,latitude,longitude[,height_m[,declination]], found " + std::to_string(count) +
                         (count == 1 ? " field" : " fields"));
    }
    if (c.positional && splits_numbers()) refuse_split_position(row);
    const std::string_view latitude = field_at(row, c.latitude);
    const std::string_view longitude = field_at(row, c.longitude);
    if (latitude.empty()) throw ParseError("no latitude in " + column_words(*c.latitude));
    if (longitude.empty()) throw ParseError("no longitude in " + column_words(*c.longitude));
    // A sheet's number cells have points, as a comma file's numbers.
    RowMarks marks(reader_ ? reader_->delimiter() : ',');
    marks.coordinate(latitude);
    marks.coordinate(longitude);
    marks.number(field_at(row, c.height));
    marks.number(field_at(row, c.declination));
    const DecimalMark mark = marks.mark();
    SiteInput site;
    if (c.name && *c.name < count) site.name = name_as_utf8(row.fields[*c.name]);
    try {
        site.position.latitude = angle_of(latitude, Axis::Latitude, mark);
    } catch (const ParseError& e) {
        if (!reads_as(latitude, Axis::Longitude, mark) || !reads_as(longitude, Axis::Latitude, mark)) {
            throw ParseError(e.what() + first_row_words(row));
        }
        throw ParseError(std::string(e.what()) + "; swapped? " + column_words(*c.longitude) + " holds " +
                         quoted(longitude) + ": choose the columns with --columns " +
                         (has_header_ ? "" : "name=1,") + "lat=" + std::to_string(*c.longitude + 1) +
                         ",lon=" + std::to_string(*c.latitude + 1));
    }
    site.position.longitude = angle_of(longitude, Axis::Longitude, mark);
    const std::string_view height = field_at(row, c.height);
    if (!height.empty()) site.height_m = height_of(height, mark, c.height_metres_per_unit, c.height_unit);
    const std::string_view declination = field_at(row, c.declination);
    if (!declination.empty()) site.declination_deg = declination_of(declination, mark);
    if (!report_rows_) site.satellite = field_at(row, c.satellite);
    if (c.kept.empty()) return site;
    site.kept.names = kept_names_;
    for (const std::size_t index : c.kept) site.kept.values.push_back(index < count ? name_as_utf8(row.fields[index]) : std::string());
    return site;
}

}  // namespace veldaro::aim
