// Pictures as a user's tools see them: an SVG drawn to PNG by rsvg-convert
// (librsvg, as desktop viewers draw it), and the barcodes in a picture read
// by zbarimg (zbar-tools), as a phone's camera reads them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace veldaro::testing {

// Draws `svg` to `png`, `width_px` pixels wide (the height in proportion).
void render_png(const std::filesystem::path& svg, const std::filesystem::path& png, int width_px);

// Draws `svg` to a one-page `pdf`, its text kept as text with the fonts a
// viewer would use, so that a PDF reader can measure every word.
void render_pdf(const std::filesystem::path& svg, const std::filesystem::path& pdf);

// The text of each QR code zbarimg finds in the picture, in its order;
// none when it finds none.
std::vector<std::string> qr_codes_in(const std::filesystem::path& picture);

}  // namespace veldaro::testing
