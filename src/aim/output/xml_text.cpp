#include "aim/output/xml_text.hpp"

#include "aim/core/name_safety.hpp"

namespace veldaro::aim {

std::string xml_escaped(std::string_view text) {
    // Control characters would make the document ill-formed: shown as symbols first.
    const std::string shown = shown_name(text);
    std::string out;
    out.reserve(shown.size());
    for (const char c : shown) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace veldaro::aim
