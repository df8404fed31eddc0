#include "aim/output/page_file_name.hpp"

#include <string_view>

namespace veldaro::aim {

namespace {

constexpr std::string_view REFUSED = "/\\:*?\"<>|";

// The length of the UTF-8 character at the start of `text`, or 0 when its
// bytes are not one (a stray, overlong or cut sequence, a surrogate).
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                                   ? 4
                                                                                                : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    const unsigned char second = byte(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

bool is_control(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;  // U+0080 to U+009F
}

std::string_view trimmed_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string page_stem(std::string_view text) {
    text = trimmed_blanks(text);
    std::string stem;
    while (!text.empty()) {
        const std::size_t length = utf8_length(text);
        const std::string_view character = text.substr(0, length == 0 ? 1 : length);
        const bool kept = length != 0 && !is_control(character) && REFUSED.find(character[0]) == std::string_view::npos &&
                          !(stem.empty() && character == ".");
        if (stem.size() + (kept ? character.size() : 1) > PAGE_NAME_BYTES) break;
        stem += kept ? std::string(character) : std::string("_");
        text.remove_prefix(character.size());
    }
    return stem;
}

std::string page_file_name(const std::string& stem, long copy) {
    return copy <= 1 ? stem + ".html" : stem + "-" + std::to_string(copy) + ".html";
}

}  // namespace veldaro::aim
