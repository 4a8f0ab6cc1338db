#include "files/own_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace quorvane {
namespace {

// Descriptors are looked for below this many; more are never inherited in practice,
// and each look costs a system call.
constexpr long kMostDescriptorsLookedAt = 65536;

// The descriptor a path names by itself, or -1: the links of /dev into /proc
// and the folders of descriptors.
int descriptorNamedBy(std::string_view path) {
    if (path == "/dev/stdin") return STDIN_FILENO;
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder)) continue;
        const std::string_view number = path.substr(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
        if (error == std::errc() && end == number.data() + number.size() && fd >= 0) return fd;
    }
    return -1;
}

bool isOpenForWriting(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

bool isFile(int fd, const struct stat& file) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_dev == file.st_dev && info.st_ino == file.st_ino;
}

}  // namespace

int descriptorWritingTo(const std::filesystem::path& path) {
    const int named = descriptorNamedBy(path.native());
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        // Without /proc the name still says which descriptor is meant.
        return named >= 0 && isOpenForWriting(named) ? named : -1;
    }
    if (named >= 0 && isOpenForWriting(named) && isFile(named, file)) return named;
    const long open = ::sysconf(_SC_OPEN_MAX);
    const long limit = open > 0 ? std::min(open, kMostDescriptorsLookedAt) : 1024;
    for (int fd = 0; fd < limit; ++fd) {
        if (isOpenForWriting(fd) && isFile(fd, file)) return fd;
    }
    return -1;
}

}  // namespace quorvane
