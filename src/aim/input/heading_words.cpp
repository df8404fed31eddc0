#include "aim/input/heading_words.hpp"

namespace veldaro::aim {

namespace {

// The lower case of a code point, where it has one among the letters of
// Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t lower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    const bool even = c % 2 == 0;
    if ((c >= 0x100 && c <= 0x137 && even) || (c >= 0x139 && c <= 0x148 && !even) ||
        (c >= 0x14A && c <= 0x177 && even) || (c >= 0x179 && c <= 0x17E && !even)) {
        return c + 1;
    }
    if (c == 0x178) return 0xFF;
    if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The two- and three-byte code point at `at`, with its length; 0 for any other.
std::size_t code_point(std::string_view text, std::size_t at, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto follows = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    if ((byte(at) & 0xE0) == 0xC0 && follows(at + 1)) {
        c = static_cast<char32_t>(((byte(at) & 0x1F) << 6) | (byte(at + 1) & 0x3F));
        return c >= 0x80 ? 2 : 0;
    }
    if ((byte(at) & 0xF0) == 0xE0 && follows(at + 1) && follows(at + 2)) {
        c = static_cast<char32_t>(((byte(at) & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F));
        return c >= 0x800 ? 3 : 0;
    }
    return 0;
}

bool parts_words(char c) {
    for (const char p : std::string_view(" \t_-/,:()[]")) {
        if (c == p) return true;
    }
    return false;
}

}  // namespace

std::string case_folded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = code_point(text, at, c);
        if (length == 0) {
            const auto b = static_cast<unsigned char>(text[at]);
            out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
            ++at;
            continue;
        }
        append_utf8(out, lower(c));
        at += length;
    }
    return out;
}

std::vector<std::string> heading_words(std::string_view heading) {
    const std::string text = case_folded(heading);
    std::vector<std::string> words;
    std::string word;
    const auto end_word = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = std::string_view(text).substr(at);
        if (rest.starts_with("\u00B0") || rest.starts_with("\u00BA")) {
            end_word();
            words.emplace_back("\u00B0");
            ++at;
        } else if (parts_words(text[at])) {
            end_word();
        } else {
            word += text[at];
        }
    }
    end_word();
    return words;
}

}  // namespace veldaro::aim
