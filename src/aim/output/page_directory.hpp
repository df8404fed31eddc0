// The directory that takes a page for each site of a file of sites: made
// when missing, and refused when it holds pages already, so that every page
// in it is of this run and a page's name taken is one this run wrote. A
// page never replaces a file: a second page of one name takes the next
// free copy of it (page_file_name).
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

class PageDirectory {
public:
    // Makes `path` when it is missing (not its parents); a DataError
    // "PATH: ..." when it is no directory, cannot be made or written, or
    // holds a file whose name ends in ".html".
    explicit PageDirectory(std::string path);

    // Writes the page whole, named by `name` (page_stem) or, when that
    // leaves nothing, "row-ROW"; the file's name, without the directory.
    std::string write(std::string_view name, long row, std::string_view page) const;

private:
    std::string path_;
};

}  // namespace veldaro::aim
