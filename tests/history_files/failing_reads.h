#pragma once

#include <filesystem>

// Makes one file fail as a disk that breaks during a run does: once the file
// has been read to its end (the reader's first look at it), every further read
// at or beyond `failFrom` bytes fails with EIO. Other files read as usual.
// The test executable's own read() stands in for the C library's.
class FailingReads {
  public:
    FailingReads(const std::filesystem::path& file, long long failFrom);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;

    // How many reads failed so far.
    static int failures();
};
