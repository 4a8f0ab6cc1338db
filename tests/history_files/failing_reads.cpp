#include "failing_reads.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> armed{false};
std::atomic<dev_t> device{0};
std::atomic<ino_t> inode{0};
std::atomic<long long> failFrom{0};
std::atomic<bool> readToItsEnd{false};
std::atomic<int> failedReads{0};

using ReadFunction = ssize_t (*)(int, void*, size_t);

ReadFunction realRead() {
    // The next read() after this executable's: the sanitizer's or the C library's.
    static const auto next = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    return next;
}

bool isTheFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    if (!armed || !isTheFile(fd)) return realRead()(fd, buffer, count);
    if (readToItsEnd && ::lseek(fd, 0, SEEK_CUR) >= failFrom) {
        ++failedReads;
        errno = EIO;
        return -1;
    }
    const ssize_t result = realRead()(fd, buffer, count);
    if (result == 0) readToItsEnd = true;
    return result;
}

FailingReads::FailingReads(const std::filesystem::path& file, long long from) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    device = info.st_dev;
    inode = info.st_ino;
    failFrom = from;
    readToItsEnd = false;
    failedReads = 0;
    armed = true;
}

FailingReads::~FailingReads() {
    armed = false;
}

int FailingReads::failures() {
    return failedReads;
}
