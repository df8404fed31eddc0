#include "textio/text_files.hpp"

#include <algorithm>
#include <new>
#include <optional>

#include "textio/file_services.hpp"
#include "textio/output_channels.hpp"
#include "textio/parse_number.hpp"
#include "textio/run_state.hpp"

namespace veldaro {

namespace {

constexpr std::uint8_t BLANK = 0x20;
constexpr std::uint8_t TAB = 0x09;
constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t LF = 0x0A;
constexpr std::uint8_t COMMA = ',';
constexpr std::uint8_t QUOTE = '"';
constexpr std::size_t MAX_NAME_CHARS = 255;
constexpr std::size_t DEVICE_NAME_CHARS = 5;

struct ReservedName {
    std::string_view name;
    FileDevice device;
};

constexpr ReservedName RESERVED_NAMES[] = {
    {"KYBD:", FileDevice::Keyboard}, {"SCRN:", FileDevice::Screen},   {"NULL:", FileDevice::Null},
    {"LPT1:", FileDevice::Printer1}, {"LPT2:", FileDevice::Printer2}, {"LPT3:", FileDevice::Printer3},
    {"COM1:", FileDevice::Serial1},  {"COM2:", FileDevice::Serial2},
};

// The serial ports behind COM1: and COM2:.
const char* serial_device_path(FileDevice device) {
    return device == FileDevice::Serial1 ? "/dev/ttyS0" : "/dev/ttyS1";
}

bool is_serial(FileDevice device) { return device == FileDevice::Serial1 || device == FileDevice::Serial2; }

bool has_handle(FileDevice device) { return device == FileDevice::Disk || is_serial(device); }

int printer_number(FileDevice device) {
    return static_cast<int>(device) - static_cast<int>(FileDevice::Printer1) + 1;
}

bool is_printer(FileDevice device) {
    return device == FileDevice::Printer1 || device == FileDevice::Printer2 || device == FileDevice::Printer3;
}

// The channel behind the screen device or a printer device.
OutputChannel device_channel(FileDevice device) {
    if (device == FileDevice::Screen) return SCREEN_CHANNEL;
    return {ChannelKind::Printer, printer_number(device)};
}

// The first 255 characters with a to z upper-cased; nothing else changes.
std::string dos_file_name(std::string_view name) {
    std::string out(name.substr(0, MAX_NAME_CHARS));
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::optional<FileDevice> reserved_device(std::string_view name) {
    if (name.size() < DEVICE_NAME_CHARS) return std::nullopt;
    for (const ReservedName& reserved : RESERVED_NAMES) {
        if (name.substr(0, DEVICE_NAME_CHARS) == reserved.name) return reserved.device;
    }
    return std::nullopt;
}

OpenFile* find_file(FileTable& files, int number) {
    auto it = std::find_if(files.entries.begin(), files.entries.end(),
                           [number](const OpenFile& f) { return f.number == number; });
    return it == files.entries.end() ? nullptr : &*it;
}

// The open file of `number` in `mode`. The program only ever names files it
// has opened, so a number that is not open is an internal error; reading an
// output file, writing an input file or reading a device is a bad file mode.
OpenFile& file_for(RunState& run, int number, FileMode mode, Place place) {
    OpenFile* file = find_file(run.files, number);
    if (file == nullptr) raise_error(ERR_INTERNAL, place);
    if (file->mode != mode || (mode == FileMode::Input && file->device != FileDevice::Disk)) {
        raise_error(ERR_BAD_FILE_MODE, place);
    }
    return *file;
}

// Makes room for one more entry first, so that appending it after the
// file has been opened cannot fail and leave the file open but unlisted.
void reserve_entry(FileTable& files, Place place) {
    try {
        files.entries.reserve(files.entries.size() + 1);
    } catch (const std::bad_alloc&) {
        raise_error(ERR_OUT_OF_STRING_SPACE, place);
    }
}

// One read call for the next chunk; a short chunk is followed by END_MARK.
// A FIFO's short read is only what its writer has sent so far, so there
// the chunk is read until it is full or the writer has gone.
// Positions and sizes are 64-bit, so a list over 4 GiB does not wrap.
void read_chunk(OpenFile& file, Place place) {
    const bool fifo = file.size_at_open == FS_SIZE_UNKNOWN;
    std::size_t got = 0;
    std::size_t last = 0;
    do {
        last = fs_read(file.handle, std::span(file.buffer).subspan(got), place);
        got += last;
    } while (fifo && last > 0 && got < FILE_BUFFER_BYTES);
    file.position += got;
    if (got < FILE_BUFFER_BYTES) file.buffer[got] = END_MARK;
    file.buffer_index = 0;
}

// The next byte, or nothing at the end of the data. At the end the buffer index
// stays on the end mark, so every later read meets it again.
std::optional<std::uint8_t> take_byte(OpenFile& file, Place place) {
    if (file.buffer_index == FILE_BUFFER_BYTES) read_chunk(file, place);
    const std::uint8_t b = file.buffer[file.buffer_index];
    if (b == END_MARK) return std::nullopt;
    ++file.buffer_index;
    return b;
}

std::uint8_t next_byte(OpenFile& file, Place place) {
    const std::optional<std::uint8_t> b = take_byte(file, place);
    if (!b) raise_error(ERR_READ_PAST_END, place);
    return *b;
}

// Only ever done right after a byte was taken, so it is still in the buffer.
void unread_byte(OpenFile& file) { --file.buffer_index; }

std::uint8_t skip_blanks(OpenFile& file, Place place) {
    std::uint8_t b = next_byte(file, place);
    while (b == BLANK) b = next_byte(file, place);
    return b;
}

// After a carriage return: takes the line feeds that follow it.
void skip_line_feeds(OpenFile& file, Place place) {
    while (const std::optional<std::uint8_t> b = take_byte(file, place)) {
        if (*b != LF) {
            unread_byte(file);
            return;
        }
    }
}

// Uses up what follows an item up to the next one: blanks and tabs, then one
// comma or one line end. Meeting the end of the data simply stops it.
void skip_separator(OpenFile& file, std::uint8_t ended_by, Place place) {
    std::optional<std::uint8_t> b = ended_by;
    if (*b == QUOTE) b = take_byte(file, place);
    while (b && (*b == BLANK || *b == TAB)) b = take_byte(file, place);
    if (!b || *b == COMMA) return;
    if (*b == CR) {
        skip_line_feeds(file, place);
    } else if (*b == LF) {
        const std::optional<std::uint8_t> after = take_byte(file, place);
        if (!after) return;
        if (*after == CR || *after == LF) skip_line_feeds(file, place);
        else unread_byte(file);
    } else {
        unread_byte(file);  // it begins the next item
    }
}

std::string read_quoted_text(OpenFile& file, Place place) {
    std::string text;
    for (;;) {
        const std::uint8_t b = next_byte(file, place);
        if (b == QUOTE) {
            skip_separator(file, b, place);
            return text;
        }
        text.push_back(static_cast<char>(b));
        if (text.size() == ITEM_MAX_CHARS) return text;
    }
}

std::string read_unquoted_text(OpenFile& file, std::uint8_t b, Place place) {
    std::string text;
    for (;;) {
        if (b == COMMA || b == CR || b == LF) {
            skip_separator(file, b, place);
            return text;
        }
        text.push_back(static_cast<char>(b));
        if (text.size() == ITEM_MAX_CHARS) return text;
        b = next_byte(file, place);
    }
}

// An output file is empty once opened, so only an input file's length is
// learned. A failure after the open closes the file again.
void open_disk_file(OpenFile& file, std::string_view name, Place place) {
    if (file.mode == FileMode::Output) {
        file.handle = fs_create_output(name, place);
        return;
    }
    file.handle = fs_open_input(name, place);
    try {
        file.size_at_open = fs_file_size(file.handle, place);
        read_chunk(file, place);
    } catch (...) {
        fs_close_ignoring_errors(file.handle);
        throw;
    }
}

// A piece of text, or the line end (CR LF), on an output file. The screen
// and printer devices print it through their own channel, which keeps their
// column; for the others the file counts it.
void write_piece(RunState& run, int number, std::string_view piece, bool ends_line, Place place) {
    OpenFile& file = file_for(run, number, FileMode::Output, place);
    switch (file.device) {
    case FileDevice::Keyboard: raise_error(ERR_BAD_FILE_MODE, place);
    case FileDevice::Screen:
    case FileDevice::Printer1:
    case FileDevice::Printer2:
    case FileDevice::Printer3: {
        const OutputChannel channel = device_channel(file.device);
        if (ends_line) end_line(run, channel, place);
        else print_text(run, channel, piece, place);
        return;
    }
    case FileDevice::Serial1:
    case FileDevice::Serial2: fs_write_serial(file.handle, piece, place); break;
    case FileDevice::Disk: fs_write(file.handle, piece, place); break;
    case FileDevice::Null: break;
    }
    file.position += piece.size();
    file.column = ends_line ? 0 : static_cast<std::uint16_t>(file.column + piece.size());
}

}  // namespace

void open_file(RunState& run, std::string_view mode, int number, std::string_view name, Place place) {
    const char kind = mode.empty() ? '\0' : mode.front();
    if (kind != 'I' && kind != 'i' && kind != 'O' && kind != 'o') raise_error(ERR_BAD_FILE_MODE, place);
    const std::string dos_name = dos_file_name(name);
    if (dos_name.empty()) raise_error(ERR_BAD_FILE_NAME, place);
    if (find_file(run.files, number) != nullptr) raise_error(ERR_INTERNAL, place);
    reserve_entry(run.files, place);

    OpenFile file;
    file.number = number;
    file.mode = (kind == 'I' || kind == 'i') ? FileMode::Input : FileMode::Output;
    if (const std::optional<FileDevice> device = reserved_device(dos_name)) {
        file.device = *device;
        if (is_serial(file.device)) file.handle = fs_open_serial(serial_device_path(file.device), place);
    } else {
        open_disk_file(file, dos_name, place);
    }
    run.files.entries.push_back(file);  // room was reserved: cannot fail
}

bool same_disk_file(std::string_view a, std::string_view b) {
    const std::string first = dos_file_name(a);
    const std::string second = dos_file_name(b);
    if (first.empty() || second.empty() || reserved_device(first) || reserved_device(second)) return false;
    return fs_same_file(first, second);
}

int file_print_column(RunState& run, int number, Place place) {
    const OpenFile& file = file_for(run, number, FileMode::Output, place);
    if (file.device == FileDevice::Screen) return run.console.cursor_col - 1;
    if (is_printer(file.device)) return run.printers[static_cast<std::size_t>(printer_number(file.device) - 1)].column;
    return file.column;
}

bool at_end_of_file(RunState& run, int number, Place place) {
    // Never reads a file: with the chunk used up, the end is where the
    // file's length at the open says. A FIFO has no such length; its next
    // chunk is read now, which the next item would have read anyway.
    OpenFile& file = file_for(run, number, FileMode::Input, place);
    if (file.buffer_index == FILE_BUFFER_BYTES && file.size_at_open == FS_SIZE_UNKNOWN) read_chunk(file, place);
    if (file.buffer_index < FILE_BUFFER_BYTES) return file.buffer[file.buffer_index] == END_MARK;
    return file.position >= file.size_at_open;
}

Extended read_number_item(RunState& run, int number, Place place) {
    OpenFile& file = file_for(run, number, FileMode::Input, place);
    std::string text;
    std::optional<std::uint8_t> b = skip_blanks(file, place);
    while (b && *b != COMMA) {
        if (*b == BLANK || *b == CR || *b == LF) {
            skip_separator(file, *b, place);
            break;
        }
        text.push_back(static_cast<char>(*b));
        if (text.size() == ITEM_MAX_CHARS) break;
        b = take_byte(file, place);
    }
    return parse_number_text(text).value;
}

std::string read_text_item(RunState& run, int number, Place place) {
    OpenFile& file = file_for(run, number, FileMode::Input, place);
    const std::uint8_t b = skip_blanks(file, place);
    return b == QUOTE ? read_quoted_text(file, place) : read_unquoted_text(file, b, place);
}

void write_text(RunState& run, int number, std::string_view text, Place place) {
    write_piece(run, number, text, false, place);
}

void write_line_end(RunState& run, int number, Place place) { write_piece(run, number, "\r\n", true, place); }

void close_file(RunState& run, int number, Place place) {
    OpenFile* file = find_file(run.files, number);
    if (file == nullptr) return;
    const bool close_handle = has_handle(file->device);
    const int handle = file->handle;
    const FileDevice device = file->device;
    run.files.entries.erase(run.files.entries.begin() + (file - run.files.entries.data()));
    if (close_handle) fs_close(handle, place);
    // A printer given as the file has printed the report only once it says so.
    if (is_printer(device)) printer_finish(run, printer_number(device));
}

void close_all_files(RunState& run) {
    std::vector<OpenFile> entries = std::move(run.files.entries);
    run.files.entries.clear();
    for (const OpenFile& file : entries) {
        if (has_handle(file.device)) fs_close_ignoring_errors(file.handle);
    }
}

}  // namespace veldaro
