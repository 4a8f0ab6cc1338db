#include "files/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/read_stop.h"

namespace quorvane {

LineReader::LineReader() : buffer_(kChunkSize) {}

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
    begin_ = end_ = scanned_ = 0;
    atEnd_ = false;
    utf16_ = false;
    error_.clear();
}

bool LineReader::rewind() {
    if (!regularFile_ || ::lseek(fd_, startOffset_, SEEK_SET) < 0) {
        fail(regularFile_ ? errno : ESPIPE);
        return false;
    }
    begin_ = end_ = scanned_ = 0;
    atEnd_ = false;
    return true;
}

bool LineReader::readLine(std::string_view& line) {
    if (!error_.empty()) return false;
    if (utf16_) return readUtf16Line(line);
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        if (scanned_ < available) {
            const void* lf = std::memchr(start + scanned_, '\n', available - scanned_);
            if (lf != nullptr) {
                std::size_t length = static_cast<const char*>(lf) - start;
                begin_ += length + 1;
                scanned_ = 0;
                if (length > 0 && start[length - 1] == '\r') --length;
                line = std::string_view(start, length);
                return true;
            }
            scanned_ = available;
        }
        if (atEnd_) {
            if (available == 0) return false;
            begin_ = end_;
            scanned_ = 0;
            line = std::string_view(start, available);
            return true;
        }
        if (!fill()) return false;
    }
}

bool LineReader::isUtf16Unit(const char* at, char value) const {
    return bigEndian_ ? at[0] == '\0' && at[1] == value : at[0] == value && at[1] == '\0';
}

// As readLine, by code units: a byte 0x0A is a line end only as the low byte of
// a unit, as the high byte of U+0A00 to U+0AFF and others it is not.
bool LineReader::readUtf16Line(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        for (std::size_t k = scanned_; k + 1 < available; k += 2) {
            if (!isUtf16Unit(start + k, '\n')) continue;
            std::size_t length = k;
            begin_ += k + 2;
            scanned_ = 0;
            if (length >= 2 && isUtf16Unit(start + length - 2, '\r')) length -= 2;
            line = std::string_view(start, length);
            return true;
        }
        scanned_ = available & ~std::size_t(1);
        if (atEnd_) {
            if (available == 0) return false;
            if (available % 2 != 0) return failWith(kOddUtf16Length);
            begin_ = end_;
            scanned_ = 0;
            line = std::string_view(start, available);
            return true;
        }
        if (!fill()) return false;
    }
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
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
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
