#include "aim/output/xml_text.hpp"

#include "aim/output/name_safety.hpp"

namespace veldaro::aim {

std::string xml_escaped(std::string_view raw) {
    // Control characters would make the document ill-formed: shown as symbols first.
    const std::string text = shown_name(raw);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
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
