#include "files/history_format.h"

#include "files/safe_file_writer.h"
#include "files/text_decoding.h"

namespace quorvane {

std::u16string historyLine(std::u16string_view entry, std::u16string_view result) {
    std::u16string line;
    line.reserve(entry.size() + kHistorySeparator.size() + result.size());
    line.append(entry).append(kHistorySeparator).append(result);
    return line;
}

void appendHistoryLineUtf8(std::string& out, std::u16string_view entry,
                           std::u16string_view result) {
    appendUtf8(entry, out);
    out.append(" = ");
    appendUtf8(result, out);
}

std::string historyFileText(const std::vector<HistoryPair>& pairs) {
    std::string text;
    for (const HistoryPair& pair : pairs) {
        appendHistoryLineUtf8(text, pair.entry, pair.result);
        text.append(kHistoryFileLineEnd);
    }
    return text;
}

std::string saveHistoryFile(const std::filesystem::path& path,
                            const std::vector<HistoryPair>& pairs) {
    return writeFileSafely(path, historyFileText(pairs));
}

}  // namespace quorvane
