#include "files/kept_history_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "files/safe_file_writer.h"
#include "files/state_folder.h"
#include "files/text_decoding.h"

namespace quorvane {
namespace {

KeptHistoryRead damaged(std::string problem) {
    KeptHistoryRead read;
    read.state = KeptHistoryRead::State::Damaged;
    read.problem = std::move(problem);
    return read;
}

// Renames without replacing; falls back to a hard link for a file system
// without RENAME_NOREPLACE.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

constexpr int kMostAsideNames = 1000;

}  // namespace

std::filesystem::path keptHistoryFile() {
    const std::filesystem::path folder = stateFolder();
    return folder.empty() ? folder : folder / "history.txt";
}

KeptHistoryRead readKeptHistory(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return damaged(std::strerror(errno));
    }
    // A FIFO or a device would hold the start of the window.
    if (!S_ISREG(info.st_mode)) return damaged("it is not a regular file");
    LineReader lines;
    if (!lines.openFile(file)) return damaged(lines.error());
    KeptHistoryRead read;
    read.state = KeptHistoryRead::State::Read;
    read.pairs.reserve(kKeptPairs);
    std::string_view line;
    long long number = 0;
    constexpr std::string_view kSeparator = " = ";  // ASCII, so found among the bytes
    while (lines.readLine(line)) {
        ++number;
        if (number == 1) line = withoutUtf8Bom(line);
        if (!isValidUtf8(line)) return damaged("line " + std::to_string(number) + " is not UTF-8");
        const std::size_t separator = line.find(kSeparator);
        if (separator == std::string_view::npos) {
            return damaged("line " + std::to_string(number) + " has no \" = \"");
        }
        // A file edited to hold more keeps its newest pairs; the oldest go in
        // batches, so that a long file costs no more than one pass.
        if (read.pairs.size() == 2 * kKeptPairs) {
            read.pairs.erase(read.pairs.begin(), read.pairs.begin() + kKeptPairs);
        }
        HistoryPair& pair = read.pairs.emplace_back();
        decodeUtf8(line.substr(0, separator), pair.entry);
        decodeUtf8(line.substr(separator + kSeparator.size()), pair.result);
    }
    if (!lines.error().empty()) return damaged(lines.error());
    if (read.pairs.size() > kKeptPairs) {
        read.pairs.erase(read.pairs.begin(), read.pairs.end() - kKeptPairs);
    }
    return read;
}

std::string writeKeptHistory(const std::filesystem::path& file,
                             const std::vector<HistoryPair>& pairs, std::size_t longestLine) {
    if (std::string problem = createStateFolder(file.parent_path()); !problem.empty()) {
        return problem;
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return file.string() + ": it is not a regular file";
    }
    const std::size_t first = pairs.size() > kKeptPairs ? pairs.size() - kKeptPairs : 0;
    std::string text;
    std::string line;
    for (std::size_t i = first; i < pairs.size(); ++i) {
        line.clear();
        appendHistoryLineUtf8(line, pairs[i].entry, pairs[i].result);
        if (line.size() > longestLine) continue;
        text.append(line).append(kHistoryFileLineEnd);
    }
    return writeFileSafely(file, text);
}

MovedAside moveAside(const std::filesystem::path& file) {
    for (int n = 1; n <= kMostAsideNames; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        const int error = renameWithoutReplacing(file, aside);
        if (error == 0) return {aside, {}};
        if (error != EEXIST) return {{}, std::strerror(error)};
    }
    return {{}, "every name up to .bad." + std::to_string(kMostAsideNames) + " is taken"};
}

}  // namespace quorvane
