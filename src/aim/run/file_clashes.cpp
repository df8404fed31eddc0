#include "aim/run/file_clashes.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "aim/core/data_error.hpp"
#include "aim/core/given_descriptor.hpp"
#include "aim/input/data_files.hpp"
#include "aim/options/usage_error.hpp"

namespace veldaro::aim {

namespace {

// A file of the run and the words that say what the run does with it.
struct RunFile {
    std::string words;  // "--horizon reads"; an output's option and path, "--svg X"
    std::string path;
};

// Which file a path is: its device and inode, or its normalised path when
// there is no file yet; none for a stream (a device, a FIFO, a socket).
struct Identity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::filesystem::path normal;
};

std::optional<Identity> identity_of(const std::string& path) {
    struct stat file {};
    const std::optional<int> fd = given_descriptor(path);
    const bool exists = fd ? ::fstat(*fd, &file) == 0 : ::stat(path.c_str(), &file) == 0;
    Identity id;
    if (exists) {
        if (!S_ISREG(file.st_mode)) return std::nullopt;
        id.exists = true;
        id.device = file.st_dev;
        id.inode = file.st_ino;
        return id;
    }
    std::error_code ignored;
    id.normal = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    return id;
}

bool same(const Identity& a, const Identity& b) {
    if (a.exists != b.exists) return false;
    return a.exists ? a.device == b.device && a.inode == b.inode : a.normal == b.normal;
}

std::vector<RunFile> outputs_of(const Request& r) {
    std::vector<RunFile> files;
    const auto add = [&files](const char* option, const std::optional<std::string>& path) {
        if (path) files.push_back({std::string(option) + " " + *path, *path});
    };
    add("--svg", r.chart_path);
    add("--kml", r.handover.kml_path);
    add("--report", r.handover.site_page_path);
    return files;
}

// The list is the default one unless named; none when there is none to read.
std::vector<RunFile> inputs_of(const Request& r) {
    std::vector<RunFile> files;
    if (r.list_path) {
        files.push_back({"--list reads", *r.list_path});
    } else {
        try {
            files.push_back({"the run reads as its satellite list", default_satellite_list().string()});
        } catch (const DataError&) {
            // no default list: nothing to take
        }
    }
    if (r.skyline_path) files.push_back({"--horizon reads", *r.skyline_path});
    if (r.installer.pol_offsets_path) files.push_back({"--pol-offsets reads", *r.installer.pol_offsets_path});
    return files;
}

}  // namespace

void check_file_clashes(const Request& r) {
    const std::vector<RunFile> outputs = outputs_of(r);
    std::vector<std::pair<RunFile, Identity>> inputs;
    for (const RunFile& input : inputs_of(r)) {
        if (const std::optional<Identity> id = identity_of(input.path)) inputs.emplace_back(input, *id);
    }
    std::vector<std::pair<RunFile, Identity>> earlier;
    for (const RunFile& output : outputs) {
        const std::optional<Identity> id = identity_of(output.path);
        if (!id) continue;
        const std::string given = output.words + ": that is the file ";
        for (const auto& [input, input_id] : inputs) {
            if (same(*id, input_id)) throw UsageError(given + input.words + "; name another file for it");
        }
        for (const auto& [other, other_id] : earlier) {
            if (same(*id, other_id)) throw UsageError(given + other.words + " writes; give each output a file of its own");
        }
        earlier.emplace_back(output, *id);
    }
}

}  // namespace veldaro::aim
