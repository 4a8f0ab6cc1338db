#include "files/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvane {

LineReader::LineReader() : buffer_(kChunkSize) {}

LineReader::~LineReader() {
    if (ownsFd_) ::close(fd_);
}

bool LineReader::openFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    attach(fd, true);
    return true;
}

void LineReader::useStandardInput() {
    attach(STDIN_FILENO, false);
}

void LineReader::attach(int fd, bool owned) {
    if (ownsFd_) ::close(fd_);
    fd_ = fd;
    ownsFd_ = owned;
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
    ssize_t count;
    do {
        count = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        fail(errno);
        return false;
    }
    if (count == 0) atEnd_ = true;
    end_ += static_cast<std::size_t>(count);
    return true;
}

void LineReader::fail(int errorNumber) {
    error_ = std::strerror(errorNumber);
}

}  // namespace quorvane
