#include "aim/batch.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "aim/aim_errors.hpp"
#include "aim/site_output.hpp"

namespace veldaro::aim {

namespace {

// About this many output rows per block: enough work to share out, little
// enough that the blocks in flight hold a few megabytes at most.
constexpr std::size_t ROWS_PER_BLOCK = 2048;
constexpr std::size_t BLOCKS_IN_FLIGHT_PER_JOB = 2;

std::size_t sites_per_block(const BatchSetup& setup) {
    return std::max<std::size_t>(1, ROWS_PER_BLOCK / std::max<std::size_t>(1, setup.satellites->size()));
}

std::string trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

double declination_field(const std::string& text) {
    const std::optional<double> value = read_declination(text);
    if (!value) throw UsageError("declination: '" + text + "' is not a number of degrees from -180 to 180");
    return *value;
}

// One block of consecutive records and, once worked out, its output.
struct Block {
    std::vector<CsvRecord> records;
    std::string output;
    std::optional<std::string> error;
    bool done = false;
};

void work_out(Block& block, const BatchSetup& setup, const std::string& label) {
    SiteReport report;
    for (const CsvRecord& record : block.records) {
        try {
            const SiteInput site = site_from_record(record);
            compute_site_report(site, *setup.satellites, setup.settings, setup.model, report);
            append_site_output(block.output, report, setup.format, OutputPlace::InBatch);
        } catch (const std::runtime_error& e) {
            block.error = label + ":" + std::to_string(record.line) + ": " + e.what();
            return;
        }
    }
}

void write_out(const Block& block, int fd) {
    write_output(fd, block.output);
    if (block.error) throw DataError(*block.error);
}

// Reads the next block; false when there was nothing more to read. A csv
// syntax error comes after the records before it, as the block's error.
bool read_block(SitesReader& reader, Block& block, std::size_t sites, bool& first_record) {
    CsvRecord record;
    try {
        while (block.records.size() < sites && reader.next(record)) {
            if (first_record && is_header(record)) {
                first_record = false;
                continue;
            }
            first_record = false;
            block.records.push_back(std::move(record));
        }
    } catch (const DataError& e) {
        block.error = e.what();
        return true;
    }
    return !block.records.empty();
}

class WorkerPool {
public:
    WorkerPool(const BatchSetup& setup, const std::string& label) : setup_(setup), label_(label) {
        for (unsigned i = 0; i < setup.jobs; ++i) threads_.emplace_back([this] { work(); });
    }
    // Blocks not yet started are dropped: after a failure nobody waits for them.
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            todo_.clear();
        }
        work_ready_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    void submit(Block* block) {
        {
            std::lock_guard lock(mutex_);
            todo_.push_back(block);
        }
        work_ready_.notify_one();
    }
    void wait(Block& block) {
        std::unique_lock lock(mutex_);
        block_done_.wait(lock, [&] { return block.done; });
    }

private:
    void work() {
        for (;;) {
            Block* block = nullptr;
            {
                std::unique_lock lock(mutex_);
                work_ready_.wait(lock, [&] { return closing_ || !todo_.empty(); });
                if (closing_) return;
                block = todo_.front();
                todo_.pop_front();
            }
            if (!block->error) work_out(*block, setup_, label_);
            {
                std::lock_guard lock(mutex_);
                block->done = true;
            }
            block_done_.notify_all();
        }
    }

    const BatchSetup& setup_;
    const std::string& label_;
    std::mutex mutex_;
    std::condition_variable work_ready_, block_done_;
    std::deque<Block*> todo_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// One block, used again and again: its buffers keep their size.
void run_single_thread(SitesReader& reader, const BatchSetup& setup) {
    const std::size_t sites = sites_per_block(setup);
    bool first = true;
    Block block;
    for (;;) {
        block.records.clear();
        block.output.clear();
        const bool more = read_block(reader, block, sites, first);
        if (!more && !block.error) return;
        if (!block.error) work_out(block, setup, reader.label());
        write_out(block, setup.output_fd);
        if (block.records.size() < sites && !block.error) return;
    }
}

void run_threads(SitesReader& reader, const BatchSetup& setup) {
    const std::size_t in_flight_limit = BLOCKS_IN_FLIGHT_PER_JOB * setup.jobs;
    const std::size_t sites = sites_per_block(setup);
    // The blocks outlive the pool, whose end joins the threads working on them.
    std::vector<std::unique_ptr<Block>> spare;  // written blocks, their buffers kept for reuse
    std::deque<std::unique_ptr<Block>> in_flight;
    WorkerPool pool(setup, reader.label());
    const auto write_front = [&] {
        pool.wait(*in_flight.front());
        write_out(*in_flight.front(), setup.output_fd);
        spare.push_back(std::move(in_flight.front()));
        in_flight.pop_front();
    };
    bool first = true;
    for (;;) {
        std::unique_ptr<Block> block;
        if (spare.empty()) {
            block = std::make_unique<Block>();
        } else {
            block = std::move(spare.back());
            spare.pop_back();
            block->records.clear();
            block->output.clear();
            block->done = false;
        }
        const bool more = read_block(reader, *block, sites, first);
        if (!more && !block->error) break;
        const bool last = block->error || block->records.size() < sites;
        pool.submit(block.get());
        in_flight.push_back(std::move(block));
        while (in_flight.size() >= in_flight_limit) write_front();
        if (last) break;
    }
    while (!in_flight.empty()) write_front();
}

}  // namespace

bool is_header(const CsvRecord& record) {
    return record.fields.size() >= 3 && lower(trimmed(record.fields[0])) == "name" &&
           lower(trimmed(record.fields[1])) == "latitude" && lower(trimmed(record.fields[2])) == "longitude";
}

SiteInput site_from_record(const CsvRecord& record) {
    const std::vector<std::string>& f = record.fields;
    if (f.size() < 3 || f.size() > 5) {
        throw UsageError("expected name,latitude,longitude[,height_m[,declination]], found " +
                         std::to_string(f.size()) + (f.size() == 1 ? " field" : " fields"));
    }
    SiteInput site;
    site.name = f[0];
    site.position.latitude = parse_angle(f[1], Axis::Latitude);
    site.position.longitude = parse_angle(f[2], Axis::Longitude);
    if (f.size() > 3 && !trimmed(f[3]).empty()) site.height_m = parse_height(trimmed(f[3]));
    if (f.size() > 4 && !trimmed(f[4]).empty()) site.declination_deg = declination_field(trimmed(f[4]));
    return site;
}

void run_batch(SitesReader& reader, const BatchSetup& setup) {
    append_batch_start(setup.format, setup.settings.obstructions, setup.output_fd);
    if (setup.jobs <= 1) run_single_thread(reader, setup);
    else run_threads(reader, setup);
}

}  // namespace veldaro::aim
