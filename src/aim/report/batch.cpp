#include "aim/report/batch.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "aim/geometry/data_error.hpp"
#include "aim/input/parse_error.hpp"
#include "aim/input/site_record.hpp"

namespace veldaro::aim {

namespace {

// About this many output rows per block (some 800 kB of csv): enough work
// that handing blocks out costs next to nothing. The blocks in flight, read
// ahead of the oldest one still being worked out, are what keep every worker
// busy while the writer waits for that one; their number is bounded, so
// memory stays the same however many sites come.
constexpr std::size_t ROWS_PER_BLOCK = 8192;
constexpr std::size_t BLOCKS_IN_FLIGHT_PER_JOB = 4;

std::size_t sites_per_block(const BatchSetup& setup) {
    return std::max<std::size_t>(1, ROWS_PER_BLOCK / std::max<std::size_t>(1, setup.satellites->size()));
}

// One block of consecutive records and, once worked out, its output.
struct Block {
    std::vector<CsvRecord> records;
    std::string output;
    std::optional<std::string> error;
    bool done = false;
};

std::string located(const std::string& label, const CsvRecord& record, const std::exception& e) {
    return label + ":" + std::to_string(record.line) + ": " + e.what();
}

void work_out(Block& block, const BatchSetup& setup, const std::string& label) {
    SiteReport report;
    for (const CsvRecord& record : block.records) {
        try {
            const SiteInput site = site_from_record(record);
            compute_site_report(site, *setup.satellites, setup.settings, setup.model, report);
            setup.append_report(block.output, report);
        } catch (const ParseError& e) {
            block.error = located(label, record, e);
            return;
        } catch (const DataError& e) {
            block.error = located(label, record, e);
            return;
        }
    }
}

void write_out(const Block& block, const BatchSetup& setup) {
    setup.write(block.output);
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
    bool done(const Block& block) {
        std::lock_guard lock(mutex_);
        return block.done;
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
        write_out(block, setup);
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
        write_out(*in_flight.front(), setup);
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
        // Whatever is finished at the front goes out now; the window waits only when full.
        while (!in_flight.empty() && pool.done(*in_flight.front())) write_front();
        while (in_flight.size() >= in_flight_limit) write_front();
        if (last) break;
    }
    while (!in_flight.empty()) write_front();
}

}  // namespace

void run_batch(SitesReader& reader, const BatchSetup& setup) {
    if (setup.jobs <= 1) run_single_thread(reader, setup);
    else run_threads(reader, setup);
}

}  // namespace veldaro::aim
