#include "aim/input/data_lines.hpp"

#include "aim/input/text.hpp"

namespace veldaro::aim {

void for_each_data_line(std::string_view text, const std::function<void(std::string_view, int)>& each) {
    // A spreadsheet saving "CSV UTF-8" puts a byte-order mark first; an
    // export tool may add its own before it.
    while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int line_number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end), " \t\r");
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        if (line.empty() || line.front() == '#') continue;
        each(line, line_number);
    }
}

}  // namespace veldaro::aim
