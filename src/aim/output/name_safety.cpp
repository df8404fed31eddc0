#include "aim/output/name_safety.hpp"

namespace veldaro::aim {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
constexpr unsigned char DEL = 0x7F, TAB = 0x09;

// U+2400 + c for a C0 control c, U+2421 for DEL: E2 90 80+c, E2 90 A1.
void append_control_picture(std::string& out, unsigned char c) {
    out += "\xE2\x90";
    out += static_cast<char>(c == DEL ? 0xA1 : 0x80 + c);
}

bool is_c1(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool is_noncharacter(std::string_view text, std::size_t i) {
    return text.substr(i, 3) == "\xEF\xBF\xBE" || text.substr(i, 3) == "\xEF\xBF\xBF";
}

}  // namespace

std::string shown_name(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != TAB) || c == DEL) {
            append_control_picture(out, c);
        } else if (is_c1(text, i)) {
            out += REPLACEMENT;
            ++i;
        } else if (is_noncharacter(text, i)) {
            out += REPLACEMENT;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string csv_name(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\0') append_control_picture(out, 0);
        else out += c;
    }
    return out;
}

}  // namespace veldaro::aim
