#include "cli/parallel_calculation.h"

#include <sched.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "cli/line_calculator.h"
#include "cli/record_writer.h"
#include "cli/run_settings.h"

namespace quorvane::cli {
namespace {

// Collects a worker's records for one chunk; it never writes anywhere itself.
class ChunkSink final : public OutputSink {
  public:
    std::string name() const override { return "chunk"; }

  protected:
    std::string writeOut(std::string_view) override { return {}; }
};

// Chunks in flight grow with the threads; beyond this many, more threads only
// cost memory.
constexpr unsigned kMostThreads = 256;

// The cores this process may run on (taskset, cgroup cpusets), not all the machine has.
unsigned usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&cores));
    }
    return std::max(std::thread::hardware_concurrency(), 1u);
}

// Where the exact masses are the only use of an entry's composition, a
// chunk's are worked out in a pass of their own after its entries
// (ExactMassPass); the calculations then leave them out.
bool exactMassesInTheirOwnPass(const Options& options) {
    return (options.exact || !options.adducts.empty()) && !options.composition &&
           !options.solution.wanted();
}

Options withoutExactMasses(Options options) {
    options.exact = false;
    options.adducts.clear();
    return options;
}

}  // namespace

unsigned calculationThreads(unsigned jobs) {
    return std::min(jobs == 0 ? usableCores() : jobs, kMostThreads);
}

ParallelCalculation::ParallelCalculation(const Options& options, std::string_view lineEnd,
                                         OutputSink& sink, unsigned threads)
    : options_(options), lineEnd_(lineEnd), sink_(sink), chunks_(2 * threads) {
    for (unsigned i = 0; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // the system's limit of threads: go on with those there are
        }
    }
}

ParallelCalculation::~ParallelCalculation() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void ParallelCalculation::work() {
    const bool exactMassPass = exactMassesInTheirOwnPass(options_);
    LineCalculator calculator =
        makeCalculator(exactMassPass ? withoutExactMasses(options_) : options_);
    ChunkSink sink;
    RecordWriter records = makeRecordWriter(sink, options_, lineEnd_);
    std::optional<ExactMassPass> pass;
    if (exactMassPass) {
        pass.emplace(ExactMassRecords{options_.exact, options_.adducts}, options_.tsv, lineEnd_);
        records.deferExactMassesTo(*pass);
    }
    while (true) {
        Chunk* chunk = nullptr;
        {
            std::unique_lock lock(mutex_);
            workReady_.wait(lock, [this] { return stopping_ || taken_ < filled_; });
            if (taken_ == filled_) return;  // stopping, and nothing is left
            chunk = &chunks_[taken_++ % chunks_.size()];
        }
        sink.buffer().clear();
        bool sawMessage = false;
        for (std::size_t i = 0; i < chunk->count; ++i) {
            calculator.calculate(chunk->entries[i]);
            records.write(chunk->entries[i], calculator);
            sawMessage = sawMessage || (options_.strict && calculator.resultIsMessage());
        }
        if (pass) pass->complete(sink.buffer());
        {
            std::lock_guard lock(mutex_);
            sawMessage_ = sawMessage_ || sawMessage;
            chunk->records.swap(sink.buffer());
            chunk->done = true;
        }
        chunkDone_.notify_all();
    }
}

bool ParallelCalculation::add(std::u16string_view entry) {
    // The chunk to fill must have been written out before it is used again.
    if (filled_ - written_ == chunks_.size() && !writeOldest()) return false;
    Chunk& chunk = chunks_[filled_ % chunks_.size()];
    if (chunk.entries.size() <= chunk.count) chunk.entries.emplace_back();
    chunk.entries[chunk.count++].assign(entry);
    if (chunk.count == kChunkLines) submitFilled();
    return true;
}

void ParallelCalculation::submitFilled() {
    {
        std::lock_guard lock(mutex_);
        ++filled_;
    }
    workReady_.notify_one();
}

bool ParallelCalculation::writeOldest() {
    Chunk& chunk = chunks_[written_ % chunks_.size()];
    {
        std::unique_lock lock(mutex_);
        chunkDone_.wait(lock, [&chunk] { return chunk.done; });
    }
    const bool written = sink_.write(chunk.records);
    chunk.records.clear();
    chunk.count = 0;
    chunk.done = false;
    ++written_;
    return written;
}

bool ParallelCalculation::finish() {
    if (chunks_[filled_ % chunks_.size()].count > 0) submitFilled();
    bool ok = true;
    while (written_ < filled_) ok = writeOldest() && ok;
    return ok && !sink_.failed();
}

}  // namespace quorvane::cli
