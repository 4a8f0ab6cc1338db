#pragma once

#include <filesystem>

namespace quorvane {

// The descriptor of this process, open for writing, that is the same open file
// as `path` (same device and inode), or -1 when there is none. So a history file
// given as /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N or any other name
// of a file the process already writes to can go through that descriptor, where
// the shell's redirection (its offset, its appending) applies.
//
// A descriptor the path names (/dev/stdout is 1) is preferred; /proc need not be
// mounted for those names. A descriptor open for reading only is no candidate.
int descriptorWritingTo(const std::filesystem::path& path);

}  // namespace quorvane
