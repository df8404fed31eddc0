// veldaro-aim's reader of a sites file on arbitrary bytes, read as the batch
// reads them (from a descriptor, the header recognised by its names or the
// columns taken in order, row by row, each row made a site; a row that
// cannot be read passed over, as --keep-going does). Every record comes with a line at or after the one before; every
// site accepted is in range (latitude -90 to 90, longitude -180 to 180, the
// height within its limits, a declination given -180 to 180, all finite,
// minutes and seconds below 60); no record holds more than 65536 bytes;
// every refusal is a ParseError or a DataError naming the file and a line.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "aim/core/errors.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/sites_file.hpp"
#include "aim/input/sites_reader.hpp"
#include "fuzz_check.hpp"
#include "site_ranges.hpp"

namespace {

using veldaro::fuzzing::require;

// The bytes as a file in memory, read from its start.
int file_of(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("sites", MFD_CLOEXEC);
    require(fd >= 0, "a file in memory is made");
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        require(n > 0, "the file in memory takes the bytes");
        done += static_cast<std::size_t>(n);
    }
    require(::lseek(fd, 0, SEEK_SET) == 0, "the file in memory is read from its start");
    return fd;
}

void check_record(const veldaro::aim::SitesFile& sites, const veldaro::aim::CsvRecord& record) {
    try {
        const veldaro::aim::SiteInput site = sites.site_of(record);
        veldaro::fuzzing::require_site_in_range(site.position, site.height_m);
        if (site.declination_deg) {
            require(std::fabs(*site.declination_deg) <= 180, "a declination given is -180 to 180");
        }
    } catch (const veldaro::aim::ParseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = file_of(data, size);
    veldaro::aim::SitesFile sites(fd, "S", veldaro::aim::SitesFileSettings{});
    veldaro::aim::CsvRecord record;
    long last_line = 1;
    for (bool more = true; more;) {
        try {
            more = sites.next(record);
            if (!more) break;
            require(record.line >= last_line, "records come in the order of their lines");
            require(!record.fields.empty(), "a record has a field");
            std::size_t bytes = 0;
            for (const std::string& field : record.fields) bytes += field.size();
            require(bytes <= veldaro::aim::LONGEST_LINE_BYTES, "a record holds at most 65536 bytes, quoted line ends too");
            last_line = record.line;
            check_record(sites, record);
        } catch (const veldaro::aim::CsvRowError& e) {
            require(std::strncmp(e.what(), "S:", 2) == 0, "a row passed over is named by its file and line");
        } catch (const veldaro::aim::DataError& e) {
            require(std::strncmp(e.what(), "S:", 2) == 0, "the message names the file and a line");
            more = false;
        }
    }
    ::close(fd);
    return 0;
}
