// Preloaded into a program under test to make the file system fail on purpose,
// in ways that a real disk does only rarely. Each fault is switched on by an
// environment variable, so one library serves every test:
//   QUORVANE_FAULT_NO_TMPFILE=1       open() with O_TMPFILE fails as on a file
//                                     system without unnamed temporary files
//   QUORVANE_FAULT_EIO_FILE=PATH      read() of PATH fails with EIO once it
//   QUORVANE_FAULT_EIO_AFTER=BYTES    has reached BYTES (default 0)
//   QUORVANE_FAULT_NO_PROC=1          every path into /proc is missing, as in a
//                                     chroot or container without it mounted:
//                                     /proc/..., and /dev/fd/..., /dev/stdin,
//                                     /dev/stdout and /dev/stderr, links into it
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool refuseUnnamedFile(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE && std::getenv("QUORVANE_FAULT_NO_TMPFILE") != nullptr;
}

// True (with errno set) for a path that needs /proc while it is taken away.
bool missingProc(const char* path) {
    if (path == nullptr || std::getenv("QUORVANE_FAULT_NO_PROC") == nullptr) return false;
    const std::string_view name(path);
    const bool intoProc = name == "/proc" || name.starts_with("/proc/") ||
                          name.starts_with("/dev/fd/") || name == "/dev/fd" ||
                          name == "/dev/stdin" || name == "/dev/stdout" || name == "/dev/stderr";
    if (intoProc) errno = ENOENT;
    return intoProc;
}

mode_t modeArgument(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t)
                                                                      : 0;
}

// How many bytes of `fd` may still be read before the fault, or -1 for no fault.
long long bytesBeforeFault(int fd) {
    const char* path = std::getenv("QUORVANE_FAULT_EIO_FILE");
    if (path == nullptr) return -1;
    struct stat failing {
    }, file{};
    if (stat(path, &failing) != 0 || fstat(fd, &file) != 0) return -1;
    if (failing.st_dev != file.st_dev || failing.st_ino != file.st_ino) return -1;
    const char* after = std::getenv("QUORVANE_FAULT_EIO_AFTER");
    const long long limit = after != nullptr ? std::atoll(after) : 0;
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    return offset < 0 || offset >= limit ? 0 : limit - offset;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    if (refuseUnnamedFile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if (missingProc(path)) return -1;
    static auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    if (refuseUnnamedFile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if (missingProc(path)) return -1;
    static auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

// The calls that take a path and are made with paths into /proc.
int stat(const char* path, struct stat* info) {
    if (missingProc(path)) return -1;
    static auto real = next<int (*)(const char*, struct stat*)>("stat");
    return real(path, info);
}

int stat64(const char* path, struct stat64* info) {
    if (missingProc(path)) return -1;
    static auto real = next<int (*)(const char*, struct stat64*)>("stat64");
    return real(path, info);
}

int lstat(const char* path, struct stat* info) {
    if (missingProc(path)) return -1;
    static auto real = next<int (*)(const char*, struct stat*)>("lstat");
    return real(path, info);
}

int lstat64(const char* path, struct stat64* info) {
    if (missingProc(path)) return -1;
    static auto real = next<int (*)(const char*, struct stat64*)>("lstat64");
    return real(path, info);
}

int access(const char* path, int mode) {
    if (missingProc(path)) return -1;
    static auto real = next<int (*)(const char*, int)>("access");
    return real(path, mode);
}

ssize_t readlink(const char* path, char* buffer, size_t size) {
    if (missingProc(path)) return -1;
    static auto real = next<ssize_t (*)(const char*, char*, size_t)>("readlink");
    return real(path, buffer, size);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (missingProc(from) || missingProc(to)) return -1;
    static auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return real(fromFolder, from, toFolder, to, flags);
}

DIR* opendir(const char* path) {
    if (missingProc(path)) return nullptr;
    static auto real = next<DIR* (*)(const char*)>("opendir");
    return real(path);
}

ssize_t read(int fd, void* buffer, size_t count) {
    static auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    const long long allowed = bytesBeforeFault(fd);
    if (allowed == 0) {
        errno = EIO;
        return -1;
    }
    if (allowed > 0 && static_cast<unsigned long long>(allowed) < count) {
        count = static_cast<size_t>(allowed);
    }
    return real(fd, buffer, count);
}

}  // extern "C"
