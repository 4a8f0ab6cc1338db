#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "files/history_format.h"
#include "files/line_reader.h"

namespace quorvane {

// The window's history kept from one session to the next: a history file (the
// format Save As writes, so File > Open reads it back as a task file) holding the
// newest pairs.
inline constexpr std::size_t kKeptPairs = 10000;

// stateFolder()/history.txt; empty when there is no state folder.
std::filesystem::path keptHistoryFile();

struct KeptHistoryRead {
    enum class State { Missing, Read, Damaged };
    State state = State::Missing;
    std::vector<HistoryPair> pairs;  // the newest kKeptPairs, oldest first, when Read
    std::string problem;             // why it is Damaged
};

// Reads the kept history. A file that cannot be read, is not a regular file, is not
// UTF-8 or has a line without " = " is Damaged: nothing of it is taken.
KeptHistoryRead readKeptHistory(const std::filesystem::path& file);

// Writes the newest kKeptPairs of `pairs` to `file` with SafeFileWriter, creating
// the folders it needs. A pair whose line would be longer than `longestLine`
// bytes is left out: no reader takes it back (a task file's longest line).
// Something other than a regular file there is left as it is, so that a FIFO
// cannot hold the window. Returns an empty text on success, otherwise why not.
std::string writeKeptHistory(const std::filesystem::path& file,
                             const std::vector<HistoryPair>& pairs,
                             std::size_t longestLine = kLongestLine);

struct MovedAside {
    std::filesystem::path to;  // empty when it could not be moved
    std::string problem;
};

// Renames a damaged `file` to FILE.bad, or FILE.bad.2, FILE.bad.3, ..., never over
// a file of that name.
MovedAside moveAside(const std::filesystem::path& file);

}  // namespace quorvane
