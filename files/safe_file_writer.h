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
// With OpenInThisProcess::WrittenThroughDescriptor, a target that is the same open
// file as one of the process's descriptors open for writing (/dev/stdout, or any
// other name of it: see own_descriptor.h) is written through that descriptor, in
// place, at commit(): at its offset, or at the end where it appends. The bytes
// wait in an unnamed temporary file until then too.
// A temporary file beside the target is named ".NAME.XXXXXX" or ".NAME.PID.N",
// NAME shortened as far as the folder's longest name needs. Where /proc is not
// mounted, an unnamed temporary file could not be given its name at the end, so
// a named one is used from the start.
// A named temporary file is removed on SIGINT and SIGTERM once the program has
// called removeTemporaryFilesOnTermination() (temporary_file_cleanup.h).
class SafeFileWriter {
  public:
    enum class OpenInThisProcess { Ignored, WrittenThroughDescriptor };

    explicit SafeFileWriter(std::filesystem::path target,
                            OpenInThisProcess openInThisProcess = OpenInThisProcess::Ignored);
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
    bool openNamedReplacement(const std::filesystem::path& finalTarget, bool exists);
    bool openHolding();
    bool commitReplacement();
    bool commitInPlace();
    int copyHeldBytesTo(int out);
    bool fail(int errorNumber);
    void discard();

    std::filesystem::path target_;
    OpenInThisProcess openInThisProcess_;
    int ownDescriptor_ = -1;             // the process's descriptor the bytes go through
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
