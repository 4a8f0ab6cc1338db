#include "files/safe_file_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/own_descriptor.h"
#include "files/temporary_file_cleanup.h"

namespace quorvane {
namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel allows

// A file system without unnamed temporary files says so with one of these.
bool unnamedFilesUnsupported(int errorNumber) {
    return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}

// The file a chain of symbolic links ends at, which may not exist yet.
std::filesystem::path finalTargetOf(const std::filesystem::path& path, int& errorNumber) {
    std::filesystem::path current = path;
    for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::array<char, PATH_MAX> buffer{};
        const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (length < 0) return current;
        const std::filesystem::path link(std::string(buffer.data(), std::size_t(length)));
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    errorNumber = ELOOP;
    return current;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

mode_t currentUmask() {
    // Read by setting it, as there is no other portable way; put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            // A descriptor the program was given may be non-blocking.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd ready{fd, POLLOUT, 0};
                if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
            }
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// A socket file cannot be opened; it is written to over a connection.
int connectToSocket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& name = path.native();
    if (name.size() >= sizeof(address.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The longest name a file in `folder` may have.
std::size_t longestName(const std::filesystem::path& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? std::size_t(longest) : std::size_t(NAME_MAX);
}

// ".NAME" + `suffix` beside `beside`, NAME cut short where the whole would be
// longer than the folder allows (a name of 255 bytes has a temporary file too),
// and never inside a UTF-8 character.
std::string temporaryName(const std::filesystem::path& beside, std::string_view suffix) {
    const std::filesystem::path folder = folderOf(beside);
    std::string name = beside.filename().string();
    const std::size_t room = longestName(folder) - std::min(longestName(folder), 1 + suffix.size());
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return (folder / ("." + name + std::string(suffix))).string();
}

// Whether an unnamed file can be given a name at the end: that goes through
// its entry in /proc/self/fd, which chroots and small containers may lack.
bool canBeNamedLater(int fd) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    return ::access(procPath.c_str(), F_OK) == 0;
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::filesystem::path target, OpenInThisProcess openInThisProcess)
    : target_(std::move(target)), openInThisProcess_(openInThisProcess) {}

SafeFileWriter::~SafeFileWriter() {
    discard();
}

bool SafeFileWriter::open() {
    discard();
    error_.clear();
    if (openInThisProcess_ == OpenInThisProcess::WrittenThroughDescriptor) {
        ownDescriptor_ = descriptorWritingTo(target_);
        if (ownDescriptor_ >= 0) {
            inPlace_ = true;
            return openHolding();
        }
    }
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) return fail(EISDIR);
        inPlace_ = true;
        return openHolding();
    }
    int errorNumber = 0;
    finalTarget_ = finalTargetOf(target_, errorNumber);
    if (errorNumber != 0) return fail(errorNumber);
    inPlace_ = false;
    return openReplacement(finalTarget_);
}

// The new contents are written beside the file they replace, so that the rename
// at the end stays within one file system.
bool SafeFileWriter::openReplacement(const std::filesystem::path& finalTarget) {
    struct stat old {};
    const bool exists = ::stat(finalTarget.c_str(), &old) == 0;
    // A file its owner made read-only is not replaced behind the mode's back.
    if (exists && ::access(finalTarget.c_str(), W_OK) != 0) return fail(errno);
    fd_ = ::open(folderOf(finalTarget).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0 && !canBeNamedLater(fd_)) {
        ::close(fd_);
        fd_ = -1;
        if (!openNamedReplacement(finalTarget, exists)) return false;
    } else if (fd_ < 0) {
        if (!unnamedFilesUnsupported(errno)) return fail(errno);
        if (!openNamedReplacement(finalTarget, exists)) return false;
    }
    if (exists) {
        // Owner first: changing it may clear the set-user-ID bits that the mode restores.
        // Where neither is permitted, the file is the writer's own, as any new file.
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0 &&
            ::fchown(fd_, uid_t(-1), old.st_gid) != 0) {
            errno = 0;
        }
        ::fchmod(fd_, old.st_mode & 07777);
    }
    return true;
}

bool SafeFileWriter::openNamedReplacement(const std::filesystem::path& finalTarget, bool exists) {
    std::string pattern = temporaryName(finalTarget, ".XXXXXX");
    TerminationSignalsHeld held;
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return fail(errno);
    namedTemporary_ = std::move(pattern);
    cleanupSlot_ = registerTemporaryFile(namedTemporary_.c_str());
    // mkostemp makes it private; a new file gets the usual mode.
    if (!exists) ::fchmod(fd_, 0666 & ~currentUmask());
    return true;
}

bool SafeFileWriter::openHolding() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') folder = "/tmp";
    fd_ = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) return true;
    if (!unnamedFilesUnsupported(errno)) return fail(errno);
    std::string pattern = (std::filesystem::path(folder) / "quorvane-XXXXXX").string();
    TerminationSignalsHeld held;
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return fail(errno);
    ::unlink(pattern.c_str());  // open, it needs no name
    return true;
}

bool SafeFileWriter::write(std::string_view bytes) {
    if (fd_ < 0) return error_.empty() ? fail(EBADF) : false;
    return writeAll(fd_, bytes) || fail(errno);
}

bool SafeFileWriter::commit() {
    if (fd_ < 0) return error_.empty() ? fail(EBADF) : false;
    const bool done = inPlace_ ? commitInPlace() : commitReplacement();
    if (done) discard();
    return done;
}

bool SafeFileWriter::commitReplacement() {
    if (::fsync(fd_) != 0) return fail(errno);
    TerminationSignalsHeld held;
    if (namedTemporary_.empty()) {
        // An unnamed file gets a name beside the target, which the rename then replaces.
        const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
        const std::string pid = "." + std::to_string(::getpid()) + ".";
        for (int attempt = 0;; ++attempt) {
            std::string name = temporaryName(finalTarget_, pid + std::to_string(attempt));
            if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                namedTemporary_ = std::move(name);
                cleanupSlot_ = registerTemporaryFile(namedTemporary_.c_str());
                break;
            }
            if (errno != EEXIST || attempt > 100) return fail(errno);
        }
    }
    if (::rename(namedTemporary_.c_str(), finalTarget_.c_str()) != 0) return fail(errno);
    unregisterTemporaryFile(cleanupSlot_);
    cleanupSlot_ = -1;
    namedTemporary_.clear();
    return true;
}

bool SafeFileWriter::commitInPlace() {
    // The process's own descriptor is written as it stands: not truncated, not closed.
    if (ownDescriptor_ >= 0) {
        const int errorNumber = copyHeldBytesTo(ownDescriptor_);
        return errorNumber == 0 || fail(errorNumber);
    }
    int out = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (out < 0 && errno == ENXIO && ::stat(target_.c_str(), &info) == 0 &&
        S_ISSOCK(info.st_mode)) {
        out = connectToSocket(target_);
    }
    if (out < 0) return fail(errno);
    // Replaced by a regular file since open(): it is then written from its start.
    if (::fstat(out, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(out, 0) != 0) {
        const int errorNumber = errno;
        ::close(out);
        return fail(errorNumber);
    }
    int errorNumber = copyHeldBytesTo(out);
    if (::close(out) != 0 && errorNumber == 0) errorNumber = errno;
    return errorNumber == 0 || fail(errorNumber);
}

// Copies the bytes held in the temporary file to `out`; 0, or why it failed.
int SafeFileWriter::copyHeldBytesTo(int out) {
    if (::lseek(fd_, 0, SEEK_SET) != 0) return errno;
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) return 0;
        if (!writeAll(out, std::string_view(buffer.data(), std::size_t(count)))) return errno;
    }
}

bool SafeFileWriter::fail(int errorNumber) {
    error_ = std::strerror(errorNumber);
    return false;
}

void SafeFileWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ownDescriptor_ = -1;
    if (namedTemporary_.empty()) return;
    TerminationSignalsHeld held;
    ::unlink(namedTemporary_.c_str());
    unregisterTemporaryFile(cleanupSlot_);
    cleanupSlot_ = -1;
    namedTemporary_.clear();
}

std::string writeFileSafely(const std::filesystem::path& path, std::string_view contents) {
    SafeFileWriter writer(path);
    if (writer.open() && writer.write(contents) && writer.commit()) return {};
    return writer.error();
}

}  // namespace quorvane
