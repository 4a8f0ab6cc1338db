#include "files/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "files/read_stop.h"

namespace quorvane {

namespace {

// How a length is named in the message about a line that is too long.
std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMebibyte = 1024 * 1024;
    if (bytes == kLongestLine) return kLongestLineText;
    if (bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace

LineReader::LineReader(std::size_t longestLine) : longestLine_(longestLine), buffer_(kChunkSize) {}

LineReader::~LineReader() {
    if (ownsFd_) ::close(fd_);
}

bool LineReader::openFile(const std::filesystem::path& path, ReadStop* stop) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (stop ? O_NONBLOCK : 0));
    if (fd < 0) {
        fail(errno);
        return false;
    }
    attach(fd, true);
    stop_ = stop;
    return true;
}

void LineReader::useStandardInput() {
    attach(STDIN_FILENO, false);
}

void LineReader::attach(int fd, bool owned) {
    if (ownsFd_) ::close(fd_);
    fd_ = fd;
    ownsFd_ = owned;
    stop_ = nullptr;
    struct stat info {};
    regularFile_ = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Standard input redirected from a file may not start at offset 0.
    startOffset_ = regularFile_ ? ::lseek(fd, 0, SEEK_CUR) : 0;
    if (startOffset_ < 0) {
        regularFile_ = false;
        startOffset_ = 0;
    }
    startOver();
    utf16_ = false;
}

void LineReader::startOver() {
    begin_ = end_ = scanned_ = 0;
    lineFeed_ = kNoLineFeed;
    lineFeedFreeTo_ = 0;
    afterCarriageReturn_ = false;
    linesRead_ = 0;
    stoppedAtLongLine_ = false;
    atEnd_ = false;
    error_.clear();
    if (buffer_.size() < kChunkSize) buffer_.resize(kChunkSize);
}

bool LineReader::rewind() {
    if (!regularFile_ || ::lseek(fd_, startOffset_, SEEK_SET) < 0) {
        fail(regularFile_ ? errno : ESPIPE);
        return false;
    }
    startOver();
    return true;
}

// Hands out the `length` bytes at the front and drops the line end behind them.
inline bool LineReader::endLine(std::string_view& line, std::size_t length,
                                std::size_t lineEndBytes, bool carriageReturn) {
    line = std::string_view(buffer_.data() + begin_, length);
    begin_ += length + lineEndBytes;
    scanned_ = 0;
    afterCarriageReturn_ = carriageReturn;
    ++linesRead_;
    return true;
}

// The first LF at or after begin_ and before `to`, or `to`. Where lines end
// with a lone CR there may be no LF for a long way, so what was searched is
// remembered rather than searched again for every line.
inline std::size_t LineReader::findLineFeed(std::size_t to) {
    if (lineFeed_ != kNoLineFeed && lineFeed_ >= begin_) return std::min(lineFeed_, to);
    const std::size_t from = std::max(begin_, lineFeedFreeTo_);
    if (from >= to) return to;
    const void* found = std::memchr(buffer_.data() + from, '\n', to - from);
    if (found == nullptr) {
        lineFeedFreeTo_ = to;
        return to;
    }
    lineFeed_ = std::size_t(static_cast<const char*>(found) - buffer_.data());
    return lineFeed_;
}

bool LineReader::readLine(std::string_view& line) {
    if (!error_.empty()) return false;
    if (utf16_) return readUtf16Line(line);
    for (;;) {
        if (afterCarriageReturn_ && begin_ < end_) {
            if (buffer_[begin_] == '\n') ++begin_;
            afterCarriageReturn_ = false;
        }
        const std::size_t available = end_ - begin_;
        // A line end found only beyond the longest line would not help.
        const std::size_t window = begin_ + std::min(available, longestLine_ + 1);
        const std::size_t from = begin_ + scanned_;
        if (from < window) {
            const std::size_t lineFeed = findLineFeed(window);
            const void* cr = std::memchr(buffer_.data() + from, '\r', lineFeed - from);
            if (cr != nullptr) {
                return endLine(line, static_cast<const char*>(cr) - (buffer_.data() + begin_), 1,
                               true);
            }
            if (lineFeed < window) return endLine(line, lineFeed - begin_, 1, false);
            scanned_ = window - begin_;
        }
        if (available > longestLine_) return failAtLongLine();
        if (atEnd_) {
            if (available == 0) return false;
            return endLine(line, available, 0, false);
        }
        if (!fill()) return false;
    }
}

bool LineReader::isUtf16Unit(const char* at, char value) const {
    return bigEndian_ ? at[0] == '\0' && at[1] == value : at[0] == value && at[1] == '\0';
}

// As readLine, by code units: a byte 0x0A or 0x0D is a line end only as the low
// byte of a unit; as the high byte of U+0A00 to U+0AFF and others it is not.
bool LineReader::readUtf16Line(std::string_view& line) {
    for (;;) {
        if (afterCarriageReturn_ && end_ - begin_ >= 2) {
            if (isUtf16Unit(buffer_.data() + begin_, '\n')) begin_ += 2;
            afterCarriageReturn_ = false;
        }
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const std::size_t whole = available & ~std::size_t(1);  // bytes of whole units
        const std::size_t searched = std::min(whole, longestLine_ + 2);
        for (std::size_t k = scanned_; k < searched; k += 2) {
            const bool lineFeed = isUtf16Unit(start + k, '\n');
            if (lineFeed || isUtf16Unit(start + k, '\r')) {
                if (k > longestLine_) break;
                return endLine(line, k, 2, !lineFeed);
            }
        }
        scanned_ = searched;
        if (whole > longestLine_) return failAtLongLine();
        if (atEnd_) {
            if (available == 0) return false;
            if (available % 2 != 0) return failWith(kOddUtf16Length);
            return endLine(line, available, 0, false);
        }
        if (!fill()) return false;
    }
}

// The line under way is longer than any a reader holds: reading ends here, and
// the bytes of it read so far are let go.
bool LineReader::failAtLongLine() {
    stoppedAtLongLine_ = true;
    std::vector<char>(kChunkSize).swap(buffer_);
    begin_ = end_ = scanned_ = 0;
    lineFeed_ = kNoLineFeed;
    lineFeedFreeTo_ = 0;
    return failWith("line " + std::to_string(linesRead_ + 1) + " is longer than " +
                    sizeText(longestLine_));
}

bool LineReader::readMore() {
    return !atEnd_ && error_.empty() && fill() && !atEnd_;
}

void LineReader::skip(std::size_t count) {
    begin_ += std::min(count, end_ - begin_);
    scanned_ = 0;
}

long long LineReader::regularFileBytes() const {
    struct stat info {};
    if (!regularFile_ || ::fstat(fd_, &info) != 0) return -1;
    return static_cast<long long>(info.st_size) - startOffset_;
}

void LineReader::useUtf16Units(bool bigEndian) {
    utf16_ = true;
    bigEndian_ = bigEndian;
    scanned_ = 0;
    afterCarriageReturn_ = false;
}

// Keeps the unfinished line at the front of the buffer and reads more behind it.
// The buffer grows only for a line longer than itself.
bool LineReader::fill() {
    if (fd_ < 0) {
        atEnd_ = true;
        return true;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        lineFeed_ =
            lineFeed_ != kNoLineFeed && lineFeed_ >= begin_ ? lineFeed_ - begin_ : kNoLineFeed;
        lineFeedFreeTo_ = lineFeedFreeTo_ > begin_ ? lineFeedFreeTo_ - begin_ : 0;
        begin_ = 0;
    }
    // Room for one byte (or unit) beyond the longest line, so that a line too
    // long is seen to be so; never more.
    // The last step goes straight to the most, so that a buffer of about the
    // longest line is never copied into another of that size.
    if (end_ == buffer_.size()) {
        const std::size_t most = longestLine_ + kChunkSize;
        buffer_.resize(buffer_.size() * 2 + kChunkSize >= most ? most : buffer_.size() * 2);
    }
    if (beforeRead_) beforeRead_();
    const ssize_t count = readSome(buffer_.data() + end_, buffer_.size() - end_);
    if (count < 0) {
        fail(errno);
        return false;
    }
    if (count == 0) atEnd_ = true;
    end_ += static_cast<std::size_t>(count);
    return true;
}

ssize_t LineReader::readSome(char* into, std::size_t room) {
    ssize_t count;
    do {
        count = stop_ ? stop_->read(fd_, into, room) : ::read(fd_, into, room);
    } while (count < 0 && errno == EINTR);
    return count;
}

void LineReader::fail(int errorNumber) {
    error_ = std::strerror(errorNumber);
}

bool LineReader::failWith(std::string reason) {
    error_ = std::move(reason);
    return false;
}

}  // namespace quorvane
