// The csv for an office whose spreadsheet reads ',' as the decimal mark
// (LibreOffice and Excel in de, fr, es, it, pt): ';' between fields and ','
// in the numbers. Made from the bytes the plain csv writes, whose rows stay
// as fast as they are: each field read again, a number's '.' made ',', a
// text (a name, a kept column) kept byte for byte and quoted by the rules of
// the ';' form.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace veldaro::aim {

class DecimalCommaCsv {
public:
    // `plain_header` the plain csv's first line: the columns before `site`
    // are kept from a sites file, and the texts among the rest are known by name.
    explicit DecimalCommaCsv(std::string_view plain_header);
    const std::string& header() const { return header_; }
    // Plain csv records, whole lines, in the decimal-comma form.
    void append(std::string& out, std::string_view plain_records) const;

private:
    std::vector<bool> numeric_;  // a column's
    std::string header_;
};

}  // namespace veldaro::aim
