#pragma once

#include "cli/command_line.h"

namespace quorvane::cli {

enum ExitStatus { kSuccess = 0, kFileFailure = 1, kBadOptions = 2, kMessageResult = 3 };

// Calculates every entry of the options and writes the records. A file that cannot
// be read or written ends the run with one message on standard error, after the
// records of the lines before it have been written. With --strict, a result that
// is a message gives kMessageResult, unless a file failed.
ExitStatus runBatch(const Options& options);

}  // namespace quorvane::cli
