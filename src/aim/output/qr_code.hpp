// A site as a QR code a phone's camera opens on its map: the site's `geo:`
// URI (RFC 5870) and a QR code of any text drawn as an inline SVG element,
// encoded by libqrencode.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// "geo:LAT,LON" in WGS84 degrees (north and east positive), each with 6
// decimals (about 0.1 m on the ground, finer than any site is given), '.'
// as the decimal point whatever the locale, no blanks, no altitude. The
// longitude is brought above -180 up to 180, as the RFC takes -180 and 180
// for one place; at a pole it is written 0, as the RFC asks. Throws std::invalid_argument for a
// latitude outside -90 to 90 or a value that is not finite.
std::string geo_uri(double latitude_deg, double longitude_deg);

// The QR code of `text` (its bytes in byte mode, error correction level M,
// the smallest version that holds them) as one <svg> element, square, with
// width and height of `size_mm` millimetres. Its user units are modules:
// the symbol sits inside a quiet zone of 4 modules on white, the dark
// modules are one path, drawn with shape-rendering crispEdges so that no
// viewer blurs the edges between modules. The element carries the SVG
// namespace, so it stands alone as a file or inline in HTML. Throws
// std::invalid_argument when the text is empty or too long for any QR
// code, or the size is not a positive finite number.
std::string qr_code_svg(std::string_view text, double size_mm);

}  // namespace veldaro::aim
