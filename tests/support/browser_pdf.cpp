#include "support/browser_pdf.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/real_tool.hpp"

namespace veldaro::testing {

namespace {

// A browser profile of its own, so that no earlier run or user setting
// changes the page, removed with everything the browser left in it.
class Profile {
public:
    Profile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "veldaro-browser-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed for a browser profile");
        path_ = pattern;
    }
    ~Profile() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The file's URL: bytes other than letters, digits, "/-._~" percent-encoded.
std::string file_url(const std::filesystem::path& path) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : std::filesystem::absolute(path).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 ||
            std::string_view("/-._~").find(c) != std::string_view::npos) {
            url += c;
        } else {
            url += {'%', HEX[byte >> 4U], HEX[byte & 15U]};
        }
    }
    return url;
}

}  // namespace

void print_to_pdf(const std::filesystem::path& html, const std::filesystem::path& pdf) {
    const Profile profile;
    std::vector<std::string> arguments = {"--headless",
                                          "--disable-gpu",
                                          "--disable-quic",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--user-data-dir=" + profile.path().string()};
    // The browser's sandbox refuses to start as root (a CI container); as
    // any other user it stays on.
    if (::geteuid() == 0) arguments.emplace_back("--no-sandbox");
    arguments.insert(arguments.end(), {"--print-to-pdf=" + std::filesystem::absolute(pdf).string(),
                                       "--no-pdf-header-footer", file_url(html)});
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
    const ProgramRun run = run_tool_ok("chromium", "chromium", arguments, profile.path());
    if (!std::filesystem::exists(pdf) || std::filesystem::file_size(pdf) == 0) {
        throw std::runtime_error("chromium printed no PDF of " + html.string() + ": " + run.err);
    }
}

}  // namespace veldaro::testing
