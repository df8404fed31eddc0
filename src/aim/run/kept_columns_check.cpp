#include "aim/run/kept_columns_check.hpp"

#include <algorithm>

#include "aim/input/text.hpp"
#include "aim/options/usage_error.hpp"

namespace veldaro::aim {

void check_kept_columns(const std::vector<std::string>& kept, std::string_view csv_header, const std::string& file) {
    const std::string header = ascii_upper(trimmed(csv_header, " \t\r\n"));
    for (const std::string& name : kept) {
        const std::string wanted = ascii_upper(name);
        for (std::size_t start = 0; start <= header.size();) {
            const std::size_t comma = std::min(header.find(',', start), header.size());
            if (header.compare(start, comma - start, wanted) == 0) {
                std::string message = "--keep: '" + name;
                message += "' is one of the output's own columns, so the csv would have it twice: leave it out of ";
                message += "--keep, or rename it in " + file;
                throw UsageError(message);
            }
            start = comma + 1;
        }
    }
}

}  // namespace veldaro::aim
