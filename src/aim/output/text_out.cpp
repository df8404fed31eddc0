#include "aim/output/text_out.hpp"

#include "aim/core/number_text.hpp"

namespace veldaro::aim {

char* TextOut::correctly_rounded(char* at, double value, int decimals) {
    return put_keeping_room(at, format_fixed(value, decimals));
}

char* TextOut::put_keeping_room(char* at, std::string_view text) {
    const std::size_t promised = promised_;
    at = room(at, text.size() + promised);
    promised_ = promised;
    return put_text(at, text);
}

}  // namespace veldaro::aim
