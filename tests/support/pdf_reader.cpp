#include "support/pdf_reader.hpp"

#include <sstream>
#include <stdexcept>

#include "support/real_tool.hpp"

namespace veldaro::testing {

namespace {

constexpr const char* PACKAGE = "poppler-utils";

// The rest of the line after "name:", or throws.
std::string field(const std::string& report, const std::string& name) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(name + ":")) return line.substr(name.size() + 1);
    }
    throw std::runtime_error("pdfinfo gave no \"" + name + "\" line: " + report);
}

}  // namespace

PdfInfo pdf_info(const std::filesystem::path& pdf) {
    const ProgramRun run =
        run_tool_ok("pdfinfo", PACKAGE, {std::filesystem::absolute(pdf).string()}, "/");
    PdfInfo info;
    std::istringstream(field(run.out, "Pages")) >> info.pages;
    // "  594.96 x 841.92 pts (A4)"
    std::istringstream size(field(run.out, "Page size"));
    std::string by;
    size >> info.width_pt >> by >> info.height_pt;
    if (info.pages <= 0 || by != "x" || info.width_pt <= 0)
        throw std::runtime_error("pdfinfo's report: " + run.out);
    return info;
}

std::string pdf_text(const std::filesystem::path& pdf) {
    return run_tool_ok("pdftotext", PACKAGE,
                       {"-layout", "-enc", "UTF-8", std::filesystem::absolute(pdf).string(), "-"},
                       "/")
        .out;
}

std::string pdf_word_boxes(const std::filesystem::path& pdf) {
    return run_tool_ok("pdftotext", PACKAGE, {"-bbox", "-enc", "UTF-8", std::filesystem::absolute(pdf).string(), "-"},
                       "/")
        .out;
}

}  // namespace veldaro::testing
