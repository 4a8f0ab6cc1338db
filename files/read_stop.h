#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <mutex>

namespace quorvane {

// Lets one thread stop another's reading at once, wherever the reading waits.
// A reader given a ReadStop opens its file without waiting (a FIFO's open
// would wait for a writer, for ever if none comes) and waits for input in
// poll() on the file and on this stop's wake-up descriptor, so that stop()
// wakes it; once stop() has returned, no read of the file begins.
class ReadStop {
  public:
    ReadStop();
    ~ReadStop();
    ReadStop(const ReadStop&) = delete;
    ReadStop& operator=(const ReadStop&) = delete;

    // From any thread; returns once a read under way has ended.
    void stop();
    bool stopped() const { return stopped_; }

    // For the reader: reads up to `count` bytes of `fd`, which was opened with
    // O_NONBLOCK, once it has some, its end or an error, as read() does;
    // -1 with errno ECANCELED once stopped.
    ssize_t read(int fd, void* buffer, std::size_t count);

  private:
    bool waitForInput(int fd);

    int wakeUp_;  // an eventfd, readable once stopped; -1 if none could be made
    std::atomic<bool> stopped_{false};
    std::mutex reading_;
};

}  // namespace quorvane
