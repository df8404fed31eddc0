#include "support/image_reader.hpp"

#include <stdexcept>

#include "support/real_tool.hpp"

namespace veldaro::testing {

namespace {

// zbarimg's status when the picture holds no barcode it can read.
constexpr int ZBAR_NOTHING_FOUND = 4;

}  // namespace

void render_png(const std::filesystem::path& svg, const std::filesystem::path& png, int width_px) {
    run_tool_ok(
        "rsvg-convert", "librsvg2-bin",
        {"--format", "png", "--width", std::to_string(width_px), "--keep-aspect-ratio", "--output",
         std::filesystem::absolute(png).string(), std::filesystem::absolute(svg).string()},
        "/");
}

void render_pdf(const std::filesystem::path& svg, const std::filesystem::path& pdf) {
    run_tool_ok("rsvg-convert", "librsvg2-bin",
                {"--format", "pdf", "--output", std::filesystem::absolute(pdf).string(),
                 std::filesystem::absolute(svg).string()},
                "/");
}

std::vector<std::string> qr_codes_in(const std::filesystem::path& picture) {
    // Each code's text as it is, without the symbology's name, followed by
    // a newline of zbarimg's own.
    const ProgramRun run = run_tool("zbarimg", "zbar-tools",
                                    {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable",
                                     std::filesystem::absolute(picture).string()},
                                    "/");
    if (run.exit_status == ZBAR_NOTHING_FOUND) return {};
    if (run.exit_status != 0)
        throw std::runtime_error("zbarimg exited with status " + std::to_string(run.exit_status) +
                                 ": " + run.err);
    std::vector<std::string> codes;
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t end = std::min(run.out.find('\n', start), run.out.size());
        codes.push_back(run.out.substr(start, end - start));
        start = end + 1;
    }
    return codes;
}

}  // namespace veldaro::testing
