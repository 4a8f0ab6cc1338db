#include "cli/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvane::cli {

bool OutputSink::flush() {
    if (failed()) return false;
    if (buffer_.empty()) return true;
    std::string reason = writeOut(buffer_);
    buffer_.clear();
    return reason.empty() || fail(std::move(reason));
}

bool OutputSink::write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() < kFlushSize) {
        buffer_.append(bytes);
        return true;
    }
    if (!flush()) return false;
    std::string reason = writeOut(bytes);
    return reason.empty() || fail(std::move(reason));
}

bool OutputSink::fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

std::string StandardOutputSink::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// `-o /dev/stdout` and any other name of a file the program already writes to goes
// through that descriptor, so that the shell's redirection (>> appending, or a
// header written before) is kept rather than the file replaced.
SafeFileSink::SafeFileSink(std::string path)
    : path_(std::move(path)),
      file_(path_, SafeFileWriter::OpenInThisProcess::WrittenThroughDescriptor) {}

bool SafeFileSink::open() {
    return file_.open() || fail(file_.error());
}

std::string SafeFileSink::writeOut(std::string_view bytes) {
    return file_.write(bytes) ? std::string() : file_.error();
}

bool SafeFileSink::finish() {
    if (!flush()) return false;
    return file_.commit() || fail(file_.error());
}

}  // namespace quorvane::cli
