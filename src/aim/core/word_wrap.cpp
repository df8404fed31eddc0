#include "aim/core/word_wrap.hpp"

#include "aim/core/name_text.hpp"

namespace veldaro::aim {

std::vector<std::string> wrapped_words(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (!line.empty() && text_width(line) + 1 + text_width(word) > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        at = end;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string wrapped_lines(std::string_view text, std::size_t width, std::size_t indent) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (text_width(line) <= width) {
            out += line;
        } else {
            // The label and the blanks after it stay; the rest is wrapped.
            const std::size_t body = std::min(line.find_first_not_of(' ', std::min(indent, line.size())), line.size());
            out += line.substr(0, body);
            const std::vector<std::string> parts = wrapped_words(line.substr(body), width - indent);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (i > 0) out += '\n' + std::string(indent, ' ');
                out += parts[i];
            }
        }
        if (end < text.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

}  // namespace veldaro::aim
