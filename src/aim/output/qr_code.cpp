#include "aim/output/qr_code.hpp"

#include <qrencode.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "aim/core/number_text.hpp"

namespace veldaro::aim {

namespace {

// ISO/IEC 18004 asks for a light margin of 4 modules around the symbol.
constexpr int QUIET_ZONE = 4;
constexpr int GEO_DECIMALS = 6;

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using Symbol = std::unique_ptr<QRcode, QrFree>;

Symbol encode(std::string_view text) {
    if (text.empty()) throw std::invalid_argument("a QR code needs some text");
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::invalid_argument("the text is too long for a QR code");
    }
    errno = 0;
    Symbol symbol(QRcode_encodeData(static_cast<int>(text.size()),
                                    reinterpret_cast<const unsigned char*>(text.data()), 0,
                                    QR_ECLEVEL_M));
    if (!symbol) {
        if (errno == ERANGE) throw std::invalid_argument("the text is too long for a QR code");
        throw std::runtime_error(std::string("cannot encode the QR code: ") + std::strerror(errno));
    }
    return symbol;
}

bool dark(const QRcode& symbol, int x, int y) {
    const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(symbol.width) +
                    static_cast<std::size_t>(x);
    return (symbol.data[at] & 1U) != 0;  // the low bit is the module's colour
}

// Each row's runs of dark modules as closed rectangles of one path.
std::string dark_modules_path(const QRcode& symbol) {
    std::string d;
    for (int y = 0; y < symbol.width; ++y) {
        for (int x = 0; x < symbol.width;) {
            if (!dark(symbol, x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < symbol.width && dark(symbol, x, y)) ++x;
            const std::string run = std::to_string(x - start);
            d += 'M';
            d += std::to_string(start + QUIET_ZONE);
            d += ' ';
            d += std::to_string(y + QUIET_ZONE);
            d += 'h';
            d += run;
            d += "v1h-";
            d += run;
            d += 'z';
        }
    }
    return d;
}

}  // namespace

std::string geo_uri(double latitude_deg, double longitude_deg) {
    if (!std::isfinite(latitude_deg) || !std::isfinite(longitude_deg)) {
        throw std::invalid_argument("a geo URI needs finite coordinates");
    }
    if (latitude_deg < -90 || latitude_deg > 90)
        throw std::invalid_argument("latitude outside -90 to 90");
    double longitude = std::remainder(longitude_deg, 360.0);  // -180 to 180
    if (longitude == -180) longitude = 180;                   // one place, one URI
    if (std::fabs(latitude_deg) == 90) longitude = 0;
    return "geo:" + format_fixed(latitude_deg, GEO_DECIMALS) + "," +
           format_fixed(longitude, GEO_DECIMALS);
}

std::string qr_code_svg(std::string_view text, double size_mm) {
    if (!std::isfinite(size_mm) || size_mm <= 0)
        throw std::invalid_argument("a QR code needs a positive size");
    const Symbol symbol = encode(text);
    const std::string side = std::to_string(symbol->width + 2 * QUIET_ZONE);
    const std::string size = format_fixed(size_mm, 2) + "mm";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"qr-code\" width=\"" + size +
           "\" height=\"" + size + "\" viewBox=\"0 0 " + side + " " + side +
           "\" shape-rendering=\"crispEdges\">" + "<rect width=\"" + side + "\" height=\"" + side +
           "\" fill=\"#ffffff\"/>" + "<path fill=\"#000000\" d=\"" + dark_modules_path(*symbol) +
           "\"/></svg>";
}

}  // namespace veldaro::aim
