// The file name of a site's page in a directory of pages, made from text
// of a sites file: an office's customer name or id may hold a '/', a
// control character or a leading dot, and two customers may share one.
#pragma once

#include "aim/output/part.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace veldaro::aim {

inline constexpr std::size_t PAGE_NAME_BYTES = 100;  // at most, before its suffix and ".html"

// The text as a file name's stem: blanks at its ends dropped; each control
// character (C0, DEL, C1), each byte that is not UTF-8 and each of
// / \ : * ? " < > | (the characters Windows refuses, for a share) as '_';
// a leading '.' as '_'; cut to PAGE_NAME_BYTES at a character's end.
// Empty when nothing is left.
std::string page_stem(std::string_view text);

// The `copy`-th file name of a stem: "K-1.html", then "K-1-2.html", "K-1-3.html".
std::string page_file_name(const std::string& stem, long copy);

}  // namespace veldaro::aim
