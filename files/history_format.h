#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One calculation as the history keeps it: the entry as normalized and the
// result as it was shown.
struct HistoryPair {
    std::u16string entry;
    std::u16string result;
};

// A history line is the entry, " = " and the result, nothing escaped; it reads
// back as a task-file line whose entry is the text before the first "=".
inline constexpr std::u16string_view kHistorySeparator = u" = ";
// History files end every line with CR LF.
inline constexpr std::string_view kHistoryFileLineEnd = "\r\n";

std::u16string historyLine(std::u16string_view entry, std::u16string_view result);

// Appends the history line as UTF-8, without a line end.
void appendHistoryLineUtf8(std::string& out, std::u16string_view entry, std::u16string_view result);

// A history file: one line per pair, oldest first, each ended by CR LF, UTF-8 without
// a byte order mark, no header. An empty history is an empty file.
std::string historyFileText(const std::vector<HistoryPair>& pairs);

// Writes the history file of `pairs` to `path` as SafeFileWriter does (safe_file_writer.h):
// a regular file is replaced atomically, a FIFO or device is written in place.
// Returns an empty text on success, otherwise why it failed (`path` is then unchanged).
std::string saveHistoryFile(const std::filesystem::path& path,
                            const std::vector<HistoryPair>& pairs);

}  // namespace quorvane
