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

namespace veldaro::aim {

namespace {

// About this many output rows per block (some 800 kB of csv): enough work
// that handing blocks out costs next to nothing (at a quarter of it, the
// hand-overs of fifteen threads showed in the time). Two blocks in flight
// per job, read ahead of the oldest one still being worked out, keep every
// worker busy while the writer waits for that one (four per job measured
// the same, fewer slower); their number is bounded, so
// memory stops growing once they are all in flight.
constexpr std::size_t ROWS_PER_BLOCK = 8192;
constexpr std::size_t BLOCKS_IN_FLIGHT_PER_JOB = 2;

std::size_t sites_per_block(const BatchSetup& setup) {
    return std::max<std::size_t>(1, ROWS_PER_BLOCK / std::max<std::size_t>(1, setup.satellites->size()));
}

// One block of consecutive records and, once worked out, its output.
struct Block {
    std::vector<CsvRecord> records;
    TextBuffer output;
    std::optional<std::string> error;
    std::vector<std::pair<long, std::string>> skipped;  // the bad rows' lines and errors, when they are skipped
    bool at_end = false;  // the file ends after it
    bool done = false;
};

std::string located(const std::string& label, const CsvRecord& record, const std::exception& e) {
    return label + ":" + std::to_string(record.line) + ": " + e.what();
}

// Records the row's error; false when it stops the run.
bool row_failed(Block& block, const BatchSetup& setup, long line, std::string error) {
    if (!setup.skipped) {
        block.error = std::move(error);
        return false;
    }
    block.skipped.emplace_back(line, std::move(error));
    return true;
}

// `report` is the thread's own, its buffers used again from block to block.
void work_out(Block& block, const BatchSetup& setup, const SitesFile& sites, SiteReport& report) {
    for (const CsvRecord& record : block.records) {
        try {
            const SiteInput site = sites.site_of(record);
            compute_site_report(site, *setup.satellites, setup.settings, setup.model, report);
            setup.append_report(block.output, report);
        } catch (const ParseError& e) {
            if (!row_failed(block, setup, record.line, located(sites.label(), record, e))) return;
        } catch (const DataError& e) {
            if (!row_failed(block, setup, record.line, located(sites.label(), record, e))) return;
        }
    }
}

// The bad rows' errors in the order of their lines, whether the reading or
// the working out found them.
void write_out(Block& block, const BatchSetup& setup, long& skipped) {
    setup.write(block.output.view());
    std::stable_sort(block.skipped.begin(), block.skipped.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& error : block.skipped) setup.skipped(error.second);
    skipped += static_cast<long>(block.skipped.size());
    if (!block.error) return;
    if (skipped == 0) throw DataError(*block.error);
    throw DataError(*block.error + " (after " + std::to_string(skipped) + (skipped == 1 ? " row" : " rows") +
                    " skipped)");
}

void clear(Block& block) {
    block.records.clear();
    block.output.clear();
    block.skipped.clear();
    block.at_end = false;
    block.done = false;
}

// Reads the next block; false when there was nothing more to read. A csv
// syntax error comes after the records before it, as the block's error;
// when bad rows are skipped, a record that cannot be read is one of them.
bool read_block(SitesFile& file, Block& block, std::size_t sites, const BatchSetup& setup) {
    CsvRecord record;
    for (;;) {
        try {
            while (block.records.size() + block.skipped.size() < sites) {
                if (!file.next(record)) {
                    block.at_end = true;
                    break;
                }
                block.records.push_back(std::move(record));
            }
            return !block.records.empty() || !block.skipped.empty();
        } catch (const CsvRowError& e) {
            if (!row_failed(block, setup, record.line, e.what())) return true;
        } catch (const DataError& e) {
            block.error = e.what();
            return true;
        }
    }
}

class WorkerPool {
public:
    WorkerPool(const BatchSetup& setup, const SitesFile& sites) : setup_(setup), sites_(sites) {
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
    // A wake-up only for a thread that sleeps: the others' system calls
    // showed in the time of many small blocks.
    void submit(Block* block) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            todo_.push_back(block);
            wake = idle_ > 0;
        }
        if (wake) work_ready_.notify_one();
    }
    void wait(Block& block) {
        std::unique_lock lock(mutex_);
        awaited_ = &block;
        block_done_.wait(lock, [&] { return block.done; });
        awaited_ = nullptr;
    }
    bool done(const Block& block) {
        std::lock_guard lock(mutex_);
        return block.done;
    }

private:
    void work() {
        SiteReport report;
        for (;;) {
            Block* block = nullptr;
            {
                std::unique_lock lock(mutex_);
                ++idle_;
                work_ready_.wait(lock, [&] { return closing_ || !todo_.empty(); });
                --idle_;
                if (closing_) return;
                block = todo_.front();
                todo_.pop_front();
            }
            work_out(*block, setup_, sites_, report);  // the records before a read error too
            bool wake = false;
            {
                std::lock_guard lock(mutex_);
                block->done = true;
                wake = awaited_ == block;
            }
            if (wake) block_done_.notify_one();
        }
    }

    const BatchSetup& setup_;
    const SitesFile& sites_;
    std::mutex mutex_;
    std::condition_variable work_ready_, block_done_;
    std::deque<Block*> todo_;
    unsigned idle_ = 0;                // workers waiting for a block
    const Block* awaited_ = nullptr;  // the block the writer waits for
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// One block, used again and again: its buffers keep their size.
long run_single_thread(SitesFile& file, const BatchSetup& setup) {
    const std::size_t sites = sites_per_block(setup);
    long skipped = 0;
    Block block;
    SiteReport report;
    for (;;) {
        clear(block);
        const bool more = read_block(file, block, sites, setup);
        if (!more && !block.error) return skipped;
        work_out(block, setup, file, report);  // the records before a read error too
        write_out(block, setup, skipped);
        if (block.at_end && !block.error) return skipped;
    }
}

long run_threads(SitesFile& file, const BatchSetup& setup) {
    const std::size_t in_flight_limit = BLOCKS_IN_FLIGHT_PER_JOB * setup.jobs;
    const std::size_t sites = sites_per_block(setup);
    // The blocks outlive the pool, whose end joins the threads working on them.
    std::vector<std::unique_ptr<Block>> spare;  // written blocks, their buffers kept for reuse
    std::deque<std::unique_ptr<Block>> in_flight;
    WorkerPool pool(setup, file);
    long skipped = 0;
    const auto write_front = [&] {
        pool.wait(*in_flight.front());
        write_out(*in_flight.front(), setup, skipped);
        spare.push_back(std::move(in_flight.front()));
        in_flight.pop_front();
    };
    for (;;) {
        std::unique_ptr<Block> block;
        if (spare.empty()) {
            block = std::make_unique<Block>();
        } else {
            block = std::move(spare.back());
            spare.pop_back();
            clear(*block);
        }
        const bool more = read_block(file, *block, sites, setup);
        if (!more && !block->error) break;
        const bool last = block->error || block->at_end;
        pool.submit(block.get());
        in_flight.push_back(std::move(block));
        // Whatever is finished at the front goes out now; the window waits only when full.
        while (!in_flight.empty() && pool.done(*in_flight.front())) write_front();
        while (in_flight.size() >= in_flight_limit) write_front();
        if (last) break;
    }
    while (!in_flight.empty()) write_front();
    return skipped;
}

}  // namespace

long run_batch(SitesFile& sites, const BatchSetup& setup) {
    return setup.jobs <= 1 ? run_single_thread(sites, setup) : run_threads(sites, setup);
}

}  // namespace veldaro::aim
