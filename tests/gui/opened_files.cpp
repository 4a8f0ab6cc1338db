/*
 * Catches the process's file opens by defining open(), openat() and their 64-bit forms in the
 * executable, noting the path and passing the call on to the next definition that dlsym finds. An
 * OpenedFiles object sets the watched folders and arms the recording, and its paths() hands out
 * the list. The state belongs to the whole process, so one recorder can live at a time: a second
 * would clear the first one's list.
 */
#include "opened_files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstdarg>
#include <mutex>

namespace {

std::atomic<bool> armed{false};
// Guards the two lists below; armed is atomic so that opens outside a recording skip the lock.
std::mutex mutex;
std::vector<std::string> watchedFolders;
std::vector<std::string> opened;
// Set while this thread is inside note(), so that an open made from there is passed on without
// being noted, which would lock the mutex twice.
thread_local bool recording = false;

// The path an open names, made absolute against the folder it is relative to.
std::string absolutePath(int folder, const char* path) {
    if (path[0] == '/') return path;
    std::array<char, PATH_MAX> buffer{};
    if (folder == AT_FDCWD) {
        if (::getcwd(buffer.data(), buffer.size()) == nullptr) return path;
        return std::string(buffer.data()) + "/" + path;
    }
    // The link names the folder behind the descriptor: with one on /tmp/a, "x.con" becomes
    // "/tmp/a/x.con". readlink() writes no ending zero, hence the length.
    const std::string link = "/proc/self/fd/" + std::to_string(folder);
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size() - 1);
    if (length < 0) return path;
    return std::string(buffer.data(), std::size_t(length)) + "/" + path;
}

void note(int folder, const char* path, int flags) {
    if (!armed || recording || path == nullptr || (flags & O_DIRECTORY) != 0) return;
    recording = true;
    const std::string file = absolutePath(folder, path);
    struct stat info {};
    // A path that stat() cannot find counts as a file, so a failed attempt to open a missing file
    // is listed too.
    const bool isFolder = ::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!isFolder) {
        // The folder is compared as text and whole: "/tmp/a/b/x" lies in "/tmp/a/b", which does
        // not match a watched "/tmp/a".
        const std::string folderOfFile = file.substr(0, file.rfind('/'));
        const std::lock_guard lock(mutex);
        for (const std::string& watched : watchedFolders) {
            if (folderOfFile == watched) {
                opened.push_back(file);
                break;
            }
        }
    }
    recording = false;
}

mode_t modeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode_t(va_arg(arguments, unsigned)) : 0;
}

template <typename Function>
Function next(const char* name) {
    // The next one after this executable's: the sanitizer's or the C library's.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using Open = int (*)(const char*, int, ...);
using OpenAt = int (*)(int, const char*, int, ...);

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note(AT_FDCWD, path, flags);
    // Looked up at the first call and kept.
    static const Open real = next<Open>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note(AT_FDCWD, path, flags);
    static const Open real = next<Open>("open64");
    return real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note(folder, path, flags);
    static const OpenAt real = next<OpenAt>("openat");
    return real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note(folder, path, flags);
    static const OpenAt real = next<OpenAt>("openat64");
    return real(folder, path, flags, mode);
}

}  // extern "C"

OpenedFiles::OpenedFiles(std::vector<std::string> folders) {
    const std::lock_guard lock(mutex);
    watchedFolders = std::move(folders);
    opened.clear();
    // Armed last, when the lists are ready for other threads.
    armed = true;
}

OpenedFiles::~OpenedFiles() {
    armed = false;
}

std::vector<std::string> OpenedFiles::paths() const {
    // The copy is made under the lock, as another thread may be adding a path.
    const std::lock_guard lock(mutex);
    return opened;
}
