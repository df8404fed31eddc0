// The sites of a batch: RFC 4180 csv read as a stream from a descriptor
// (a file or standard input), one record at a time, with the line each
// record begins on. Quoted fields may hold delimiters, doubled quotes and
// line ends; records end with CR LF, LF or a CR alone (as old Mac
// programs write). The delimiter is a comma, a semicolon or a tab: given,
// named by a first line "sep=;" (as Excel writes it), or the one the first
// line uses most (outside quotes; a tie goes to the tab, then the
// semicolon, as a decimal comma only goes with those). The bytes come as
// UTF-8 from a Utf8Source.
#pragma once

#include "aim/input/part.hpp"

#include "aim/core/errors.hpp"
#include "aim/input/utf8_source.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veldaro::aim {

// A record that cannot be read, passed over whole: the next one can.
struct CsvRowError : DataError {
    using DataError::DataError;
};

struct CsvRecord {
    std::vector<std::string> fields;
    long line = 0;  // the line it begins on
    long row = 0;   // its row as a spreadsheet numbers them: each record, a blank one too, but no "sep=" line
};

class SitesReader {
public:
    // Reads `fd` (not closed here); `label` names it in messages. `note`,
    // when given, is told "LABEL:LINE: ..." once when a file found not to
    // be UTF-8 is read as Windows-1252 from that line on.
    SitesReader(int fd, std::string label, std::optional<char> delimiter = {},
                TextEncoding encoding = TextEncoding::Found, std::function<void(const std::string&)> note = {});

    // The next record; false at the end. Empty lines are passed over (their
    // rows counted), and a byte-order mark at the start (as spreadsheets
    // write it; twice, as some export tools do) and a "sep=" line are
    // dropped. A
    // DataError "LABEL:LINE: ..." for a byte that is not of the encoding
    // chosen, a quote left open, a line longer than 65536 bytes (at that
    // line) or a record longer than that (at the line it begins on, its
    // line ends in quotes counted): no record holds more memory than that.
    // A CsvRowError for text after a closing quote, its line passed over.
    bool next(CsvRecord& record);
    const std::string& label() const { return label_; }
    // The delimiter in use; found by the first call of next() if not given.
    char delimiter() const { return delimiter_.value_or(','); }

private:
    void start();
    void skip_byte_order_mark();
    [[noreturn]] void fail_rest_of_line(const std::string& what);
    void read_first_line();
    void take_separator_line();
    bool read_more();
    std::size_t take(char* into, std::size_t room);
    int get();  // the next byte, or -1 at the end
    int get_line_end(int c);  // '\n' for CR LF or a CR alone, else c
    void take_plain(std::string& field, char delimiter);
    int peek();
    [[noreturn]] void fail(long line, const std::string& what) const;
    [[noreturn]] void fail_long_record() const;

    std::string label_;
    Utf8Source source_;
    std::function<void(const std::string&)> note_;
    std::optional<char> delimiter_;
    std::array<char, 1 << 16> buffer_{};
    std::size_t begin_ = 0, end_ = 0;
    bool eof_ = false;
    bool started_ = false;
    long line_ = 1;
    long rows_ = 0;  // the records begun, blank ones too
    std::size_t line_length_ = 0;  // bytes of the line so far, bounded
    std::size_t record_length_ = 0;  // bytes of the record so far, its line ends too, bounded
    long record_line_ = 1;  // the line the record being read begins on
    long quote_opened_ = 0;  // the line of the quote being read, 0 outside quotes
};

}  // namespace veldaro::aim
