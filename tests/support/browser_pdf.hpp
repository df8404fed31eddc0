// A page printed by a real browser: Debian's chromium, headless, prints an
// HTML file to PDF as a user's "Print to PDF" does, with the page's own
// print style sheet and no header or footer of its own.
#pragma once

#include <filesystem>

namespace veldaro::testing {

// Prints `html` to `pdf`, in a fresh browser profile that is removed after;
// the browser neither updates, syncs nor reaches the network on its own.
// Throws when chromium is missing, fails, or leaves no PDF.
void print_to_pdf(const std::filesystem::path& html, const std::filesystem::path& pdf);

}  // namespace veldaro::testing
