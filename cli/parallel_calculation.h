#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "cli/output_sink.h"

namespace quorvane::cli {

// Calculates the lines of a file on several threads. Entries go out in chunks,
// each thread has an engine of its own, and the records are written in the order
// of the lines. Only a few chunks are in flight at once, so memory stays the
// same whatever the length of the file.
class ParallelCalculation {
  public:
    static constexpr std::size_t kChunkLines = 2048;

    // `threads` of at least 2; the records go to `sink`.
    ParallelCalculation(const Options& options, std::string_view lineEnd, OutputSink& sink,
                        unsigned threads);
    ~ParallelCalculation();
    ParallelCalculation(const ParallelCalculation&) = delete;
    ParallelCalculation& operator=(const ParallelCalculation&) = delete;

    // False when not one thread could be started: calculate the lines in place then.
    bool running() const { return !workers_.empty(); }
    // Queues one entry. False once the output has failed.
    bool add(std::u16string_view entry);
    // Waits for every queued entry and writes its record. False if the output failed.
    bool finish();
    // Some result was a message (see LineCalculator::resultIsMessage); known after finish().
    bool sawMessage() const { return sawMessage_; }

  private:
    struct Chunk {
        std::vector<std::u16string> entries;  // reused, so their buffers are too
        std::size_t count = 0;
        std::string records;
        bool done = false;
    };

    void work();
    void submitFilled();
    bool writeOldest();

    const Options& options_;
    std::string_view lineEnd_;
    OutputSink& sink_;
    std::vector<Chunk> chunks_;
    // Sequence numbers of chunks: filled by the reader, taken by a worker, written out.
    std::size_t filled_ = 0;
    std::size_t taken_ = 0;
    std::size_t written_ = 0;
    bool stopping_ = false;
    bool sawMessage_ = false;
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable chunkDone_;
    std::vector<std::thread> workers_;
};

// How many threads a file's calculation should use for `jobs` (0: every core
// the process may run on); 1 means none of its own.
unsigned calculationThreads(unsigned jobs);

}  // namespace quorvane::cli
