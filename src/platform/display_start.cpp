#include "platform/display_start.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <unistd.h>

#include "platform/escape_sequences.hpp"
#include "platform/signals.hpp"
#include "platform/write_all.hpp"

namespace veldaro {

namespace {

// Reads digits at `pos` into `value`; false when there are none.
bool read_number(const std::string& bytes, std::size_t& pos, int& value) {
    const std::size_t first = pos;
    value = 0;
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9' && pos - first < 5) {
        value = value * 10 + (bytes[pos] - '0');
        ++pos;
    }
    return pos > first;
}

int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

}  // namespace

std::optional<CursorReport> take_cursor_report(std::string& bytes) {
    for (std::size_t start = bytes.find("\x1b["); start != std::string::npos;
         start = bytes.find("\x1b[", start + 1)) {
        std::size_t pos = start + 2;
        CursorReport report;
        if (!read_number(bytes, pos, report.row)) continue;
        if (pos >= bytes.size() || bytes[pos] != ';') continue;
        ++pos;
        if (!read_number(bytes, pos, report.col)) continue;
        if (pos >= bytes.size() || bytes[pos] != 'R') continue;
        bytes.erase(start, pos + 1 - start);
        return report;
    }
    return std::nullopt;
}

DisplayStart display_start_from(std::optional<CursorReport> report) {
    DisplayStart start;
    if (report) {
        start.cursor_row = std::clamp(report->row, 1, SCREEN_ROWS);
        start.cursor_col = std::clamp(report->col, 1, MAX_COLUMNS);
    }
    return start;
}

DisplayStart query_display_start(int in_fd, int out_fd, std::string& typed_ahead) {
    if (!write_all(out_fd, esc::QUERY_CURSOR)) return display_start_from(std::nullopt);
    const auto deadline = std::chrono::steady_clock::now() + CURSOR_REPORT_WAIT;
    std::string bytes;
    std::optional<CursorReport> report;
    while (!report && !signals_break_pending()) {
        const int wait = remaining_ms(deadline);
        if (wait == 0) break;
        if (!signals_wait_input(in_fd, wait)) continue;
        std::array<char, 256> chunk;
        const ssize_t n = ::read(in_fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
        report = take_cursor_report(bytes);
    }
    typed_ahead += bytes;
    return display_start_from(report);
}

}  // namespace veldaro
