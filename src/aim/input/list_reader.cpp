#include "aim/input/list_reader.hpp"

#include <cmath>
#include <optional>

#include "aim/geometry/data_error.hpp"
#include "aim/input/data_files.hpp"
#include "textio/parse_number.hpp"

namespace veldaro::aim {

namespace {

constexpr char END_MARK = '\x1A';
constexpr std::size_t ITEM_MAX_CHARS = 255;
constexpr std::size_t CHUNK_BYTES = 128;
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

std::string shown(std::string_view text) {
    constexpr std::size_t LONGEST = 40;
    return text.size() > LONGEST ? std::string(text.substr(0, LONGEST)) + "..." : std::string(text);
}

}  // namespace

std::vector<Satellite> read_satellite_list(std::string_view bytes, const std::string& file_label) {
    ListScanner s{bytes.substr(0, bytes.find(END_MARK)), bytes.size()};
    std::vector<Satellite> satellites;
    const auto fail = [&](std::size_t offset, const std::string& what) {
        throw DataError(file_label + ":" + std::to_string(s.line_at(offset)) + ": " + what);
    };
    while (!s.at_end()) {
        const std::size_t record_start = s.pos;
        const std::optional<std::string> position = s.number_item();
        if (!position) {
            fail(record_start, s.pos < bytes.size()
                                   ? "an end mark (Ctrl+Z) where the next record should begin"
                                   : "blanks after the last record, where a position should begin");
        }
        const long double value = parse_number_text(*position).value;
        const float stored = static_cast<float>(value);
        if (std::isinf(stored)) fail(record_start, "the position '" + shown(*position) + "' is too large");
        std::optional<std::string> name = s.text_item();
        if (!name) {
            fail(record_start, position->empty()
                                 ? "an empty line or blanks after the last record"
                                 : "the list ends inside the record of position '" + shown(*position) +
                                       "': its name needs a line end after it");
        }
        satellites.push_back(Satellite{std::move(*name), static_cast<double>(value)});
    }
    return satellites;
}

std::vector<Satellite> read_satellite_list_file(const std::filesystem::path& path) {
    return read_satellite_list(read_data_file(path, "satellite list"), path.string());
}

}  // namespace veldaro::aim
