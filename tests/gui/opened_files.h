#pragma once

#include <string>
#include <vector>

// Records the files (not folders) right in the given folders (absolute paths
// without a trailing "/") that the process opens while it lives, from any thread. The test
// executable's own open() and openat() stand in for the C library's.
class OpenedFiles {
  public:
    explicit OpenedFiles(std::vector<std::string> folders);
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    std::vector<std::string> paths() const;
};
