#include "aim/input/list_reader.hpp"

#include <cmath>
#include <optional>

#include "aim/core/errors.hpp"
#include "aim/core/number_text.hpp"
#include "aim/input/data_files.hpp"
#include "textio/parse_number.hpp"

namespace veldaro::aim {

namespace {

constexpr char END_MARK = '\x1A';
constexpr std::size_t ITEM_MAX_CHARS = 255;
constexpr std::size_t CHUNK_BYTES = 128;
// A position as a number of degrees west goes round at most once (a list
// may count west all the way, 0 to 360); a longitude with its letter is
// at most 180, as --sat takes it.
constexpr double MAX_LIST_POSITION_DEG = 360;
constexpr double MAX_LETTERED_DEG = 180;
constexpr char BLANK = ' ', TAB = '\t', CR = '\r', LF = '\n', COMMA = ',', QUOTE = '"';

// The item reader over the bytes before the end mark. Running out of data
// inside an item is `ended`; the caller turns it into the message.
struct ListScanner {
    std::string_view data;      // up to the first end mark
    std::size_t file_size = 0;  // the whole file, end mark and all
    std::size_t pos = 0;
    // veldaro reads in chunks of 128 bytes, the next one only when a read
    // needs it. With its chunk used up, its end test asks the file's length,
    // not the next byte: an end mark there is not yet the end, and the next
    // record's reading meets it.
    std::size_t loaded = CHUNK_BYTES;

    bool at_end() const { return pos < loaded ? pos >= data.size() : loaded >= file_size; }
    std::optional<char> take() {
        if (pos == loaded) loaded += CHUNK_BYTES;
        if (pos >= data.size()) return std::nullopt;
        return data[pos++];
    }
    void unread() { --pos; }

    // The line of a byte offset: a line ends at LF, or at a CR not followed by LF.
    int line_at(std::size_t offset) const {
        int line = 1;
        for (std::size_t i = 0; i < offset && i < data.size(); ++i) {
            if (data[i] == LF || (data[i] == CR && (i + 1 >= data.size() || data[i + 1] != LF))) ++line;
        }
        return line;
    }

    std::optional<char> skip_blanks() {
        std::optional<char> b = take();
        while (b && *b == BLANK) b = take();
        return b;
    }

    void skip_line_feeds() {
        while (const std::optional<char> b = take()) {
            if (*b != LF) {
                unread();
                return;
            }
        }
    }

    // Blanks and tabs, then one comma or one line end.
    void skip_separator(char ended_by) {
        std::optional<char> b = ended_by;
        if (*b == QUOTE) b = take();
        while (b && (*b == BLANK || *b == TAB)) b = take();
        if (!b || *b == COMMA) return;
        if (*b == CR) {
            skip_line_feeds();
        } else if (*b == LF) {
            const std::optional<char> after = take();
            if (!after) return;
            if (*after == CR || *after == LF) skip_line_feeds();
            else unread();
        } else {
            unread();
        }
    }

    // The position item's text; nothing when the data is used up before it.
    std::optional<std::string> number_item() {
        std::optional<char> b = skip_blanks();
        if (!b) return std::nullopt;
        std::string text;
        while (b && *b != COMMA) {
            if (*b == BLANK || *b == CR || *b == LF) {
                skip_separator(*b);
                break;
            }
            text.push_back(*b);
            if (text.size() == ITEM_MAX_CHARS) break;
            b = take();
        }
        return text;
    }

    // The name; nothing when the data ends before the name is complete.
    std::optional<std::string> text_item() {
        std::optional<char> b = skip_blanks();
        if (!b) return std::nullopt;
        std::string text;
        if (*b == QUOTE) {
            for (;;) {
                b = take();
                if (!b) return std::nullopt;
                if (*b == QUOTE) {
                    skip_separator(*b);
                    return text;
                }
                text.push_back(*b);
                if (text.size() == ITEM_MAX_CHARS) return text;
            }
        }
        for (;;) {
            if (*b == COMMA || *b == CR || *b == LF) {
                skip_separator(*b);
                return text;
            }
            text.push_back(*b);
            if (text.size() == ITEM_MAX_CHARS) return text;
            b = take();
            if (!b) return std::nullopt;
        }
    }
};

// An item's text for a message: at most 40 bytes, a tab or another control
// byte written as an escape so that it can be seen.
std::string shown(std::string_view text) {
    constexpr std::size_t LONGEST = 40;
    std::string out;
    for (const char c : text.substr(0, LONGEST)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == TAB) {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr const char* HEX = "0123456789ABCDEF";
            ((out += "\\x") += HEX[byte >> 4]) += HEX[byte & 0xF];
        } else {
            out += c;
        }
    }
    return text.size() > LONGEST ? out + "..." : out;
}

// Where a record begins: the line begins with it, or it is an empty (or
// blank) line, or another record on the same line ended with a comma before it.
ListRecord::Start start_of(std::string_view data, std::size_t offset) {
    const std::size_t first = data.find_first_not_of(BLANK, offset);
    if (first != std::string_view::npos && (data[first] == CR || data[first] == LF)) {
        return ListRecord::Start::empty_line;
    }
    if (offset == 0 || data[offset - 1] == CR || data[offset - 1] == LF) return ListRecord::Start::line;
    return ListRecord::Start::after_record;
}

// A longitude with its letter, "19.2E" or "101W", as --sat writes it:
// degrees west, east negative.
std::optional<double> lettered_position(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char letter = text.back();
    const bool west = letter == 'W' || letter == 'w';
    if (!west && letter != 'E' && letter != 'e') return std::nullopt;
    text.remove_suffix(1);
    if (text.empty() || !(text.front() == '.' || (text.front() >= '0' && text.front() <= '9'))) {
        throw ParseError("is not a longitude with its letter");
    }
    const std::optional<double> value = read_number(text, NumberForm::Fixed);
    if (!value) throw ParseError("is not a longitude with its letter");
    if (*value > MAX_LETTERED_DEG) throw ParseError("is more than 180 degrees from Greenwich");
    return west || *value == 0 ? *value : -*value;
}

// Why a record's position cannot be read, and what to write instead.
std::string position_problem(const ListRecord& record, const ListRecord* before, const std::string& why) {
    if (record.start == ListRecord::Start::empty_line) return "an empty line where a record should begin";
    std::string what = record.position.empty() ? "a comma where a record's position should be"
                                               : "the position '" + shown(record.position) + "' " + why;
    what += "; a record begins with degrees west, east negative (-19.2), or a longitude with its letter (19.2E)";
    if (record.start == ListRecord::Start::after_record && before != nullptr) {
        what += "; it follows the record '" + shown(before->position + "," + before->name) +
                "' on the same line: a blank or a comma inside a position (19.2E, not 19,2E or 19.2 E) or a comma "
                "in a name (quote it)?";
    }
    return what;
}

}  // namespace

std::vector<ListRecord> read_list_records(std::string_view bytes, const std::string& file_label,
                                          const PositionCheck& check) {
    ListScanner s{bytes.substr(0, bytes.find(END_MARK)), bytes.size()};
    std::vector<ListRecord> records;
    const auto fail = [&](std::size_t offset, const std::string& what) {
        throw DataError(file_label + ":" + std::to_string(s.line_at(offset)) + ": " + what);
    };
    while (!s.at_end()) {
        const std::size_t record_start = s.pos;
        std::optional<std::string> position = s.number_item();
        if (!position) {
            fail(record_start, s.pos < bytes.size()
                                   ? "an end mark (Ctrl+Z) where the next record should begin"
                                   : "blanks after the last record, where a position should begin");
        }
        // veldaro stores the position as a single; one too large for it stops its reading.
        if (std::isinf(static_cast<float>(parse_number_text(*position).value))) {
            fail(record_start, "the position '" + shown(*position) + "' is too large");
        }
        ListRecord record{std::move(*position), "", s.line_at(record_start), start_of(s.data, record_start)};
        if (check) check(record, records.empty() ? nullptr : &records.back());
        std::optional<std::string> name = s.text_item();
        if (!name) {
            fail(record_start, record.position.empty()
                                 ? "an empty line or blanks after the last record"
                                 : "the list ends inside the record of position '" + shown(record.position) +
                                       "': its name needs a line end after it");
        }
        record.name = std::move(*name);
        records.push_back(std::move(record));
    }
    return records;
}

double list_position_w(std::string_view text) {
    const ParsedNumber number = parse_number_text(text);
    if (number.valid && number.stop == text.size()) {
        const auto value = static_cast<double>(number.value);
        if (!(std::fabs(value) <= MAX_LIST_POSITION_DEG)) throw ParseError("is more than a whole turn, 360 degrees");
        return value;
    }
    if (const std::optional<double> lettered = lettered_position(text)) return *lettered;
    throw ParseError("is not a number");
}

// Each position is read as soon as its item is, so that a bad one is named
// before the records after it, which it may have shifted, are read.
std::vector<Satellite> read_satellite_list(std::string_view bytes, const std::string& file_label) {
    std::vector<double> positions;
    const auto read_position = [&](const ListRecord& record, const ListRecord* before) {
        try {
            positions.push_back(list_position_w(record.position));
        } catch (const ParseError& e) {
            throw DataError(file_label + ":" + std::to_string(record.line) + ": " +
                            position_problem(record, before, e.what()));
        }
    };
    const std::vector<ListRecord> records = read_list_records(bytes, file_label, read_position);
    std::vector<Satellite> satellites;
    satellites.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) satellites.push_back({records[i].name, positions[i], {}});
    return satellites;
}

std::vector<Satellite> read_satellite_list_file(const std::filesystem::path& path) {
    return read_satellite_list(read_data_file(path, "satellite list"), path.string());
}

}  // namespace veldaro::aim
