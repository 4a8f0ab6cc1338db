#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane {

// Writes a file so that a failure never leaves it half-written or replaced:
// nothing reaches the target before commit(), and without commit() (the
// destructor) the target stays exactly as it was, byte for byte.
//
// How the target is written depends on what it is when open() is called:
// - missing or a regular file: the bytes go to a temporary file in the target's
//   folder (unnamed where the file system allows it), which at commit() takes
//   the old file's mode (and owner and group, where permitted) and replaces it
//   in one rename. A symbolic link is followed: its final target is replaced,
//   the link stays. A file that may not be written is not replaced either.
// - an existing FIFO, character or block device or socket: the bytes wait in an
//   unnamed temporary file; commit() opens the target (a FIFO waits for its
//   reader, a socket is connected to) and copies them into it, in place.
// - a folder: open() fails.
// A named temporary file is removed on SIGINT and SIGTERM once the program has
// called removeTemporaryFilesOnTermination() (temporary_file_cleanup.h).
class SafeFileWriter {
  public:
    explicit SafeFileWriter(std::filesystem::path target);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Each returns false on failure; error() then tells why (the system's reason).
    bool open();
    bool write(std::string_view bytes);
    bool commit();

    const std::string& error() const { return error_; }

  private:
    bool openReplacement(const std::filesystem::path& finalTarget);
    bool openHolding();
    bool commitReplacement();
    bool commitInPlace();
    bool fail(int errorNumber);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path finalTarget_;  // the regular file that a replacement renames over
    std::string namedTemporary_;         // set while a named temporary file exists
    int fd_ = -1;
    bool inPlace_ = false;
    int cleanupSlot_ = -1;
    std::string error_;
};

// Writes `contents` to `path` as SafeFileWriter does. Returns an empty text on
// success, otherwise why it failed (the target is then unchanged).
std::string writeFileSafely(const std::filesystem::path& path, std::string_view contents);

}  // namespace quorvane
