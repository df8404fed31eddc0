#include "aim/site_output.hpp"

#include <cerrno>
#include <cstring>

#include "aim/aim_errors.hpp"
#include "aim/csv_output.hpp"
#include "aim/json_output.hpp"
#include "aim/table_output.hpp"
#include "platform/write_all.hpp"

namespace veldaro::aim {

void append_site_output(std::string& out, const SiteReport& report, OutputFormat format, OutputPlace place) {
    switch (format) {
    case OutputFormat::Csv:
        if (place == OutputPlace::Alone) out += csv_header(report.obstructions);
        append_csv_records(out, report);
        break;
    case OutputFormat::Json: append_json_document(out, report, place == OutputPlace::Alone ? 2 : -1); break;
    case OutputFormat::Table:
        append_table(out, report);
        if (place == OutputPlace::InBatch) out += '\n';
        break;
    }
}

void append_batch_start(OutputFormat format, const Obstructions* obstructions, int fd) {
    if (format == OutputFormat::Csv) write_output(fd, csv_header(obstructions));
}

void write_output(int fd, std::string_view text) {
    if (!write_all(fd, text)) throw DataError(std::string("cannot write the output: ") + std::strerror(errno));
}

}  // namespace veldaro::aim
