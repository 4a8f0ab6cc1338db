#include "files/read_stop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace quorvane {

namespace {

// Without a wake-up descriptor (out of descriptors), the reader looks at the
// stop this often instead.
constexpr int kLookAgainMilliseconds = 100;

}  // namespace

ReadStop::ReadStop() : wakeUp_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ReadStop::~ReadStop() {
    if (wakeUp_ >= 0) ::close(wakeUp_);
}

void ReadStop::stop() {
    stopped_ = true;
    if (wakeUp_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeUp_, &one, sizeof one);
    }
    // A read that began before the stop ends before stop() returns.
    const std::lock_guard wait(reading_);
}

// False once stopped. A FIFO that no writer has opened yet reports nothing
// (not even its end) until one comes, so this waits for the writer too.
bool ReadStop::waitForInput(int fd) {
    for (;;) {
        if (stopped_) return false;
        pollfd watched[2] = {{fd, POLLIN, 0}, {wakeUp_, POLLIN, 0}};
        const int ready =
            ::poll(watched, wakeUp_ >= 0 ? 2 : 1, wakeUp_ >= 0 ? -1 : kLookAgainMilliseconds);
        if (ready < 0 && errno != EINTR) return !stopped_;  // the read will tell what failed
        if (watched[0].revents != 0) return !stopped_;
    }
}

ssize_t ReadStop::read(int fd, void* buffer, std::size_t count) {
    for (;;) {
        if (!waitForInput(fd)) break;
        const std::lock_guard hold(reading_);
        if (stopped_) break;
        const ssize_t result = ::read(fd, buffer, count);
        // Another reader of the same FIFO may have taken what poll() saw.
        if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        return result;
    }
    errno = ECANCELED;
    return -1;
}

}  // namespace quorvane
