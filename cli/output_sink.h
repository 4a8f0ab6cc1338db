#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/safe_file_writer.h"

namespace quorvane::cli {

// Collects output in one reused buffer and writes it out in large pieces.
class OutputSink {
  public:
    static constexpr std::size_t kFlushSize = 64 * 1024;

    virtual ~OutputSink() = default;

    // Where records are appended.
    std::string& buffer() { return buffer_; }

    // Writes the buffer out once it holds enough to be worth a write.
    bool flushIfFull() { return buffer_.size() < kFlushSize || flush(); }
    // Appends `bytes`; where they would fill the buffer, writes it out and
    // then them as they are, without copying them into it first (a chunk of
    // a task file's records, with the exact masses four times the bytes of
    // the history lines alone). As flushIfFull(), false when a write fails.
    bool write(std::string_view bytes);
    bool flush();
    // Writes the rest and completes the output.
    virtual bool finish() { return flush(); }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // How messages name the output.
    virtual std::string name() const = 0;

  protected:
    // Returns an empty text on success, otherwise why the bytes could not be written.
    virtual std::string writeOut(std::string_view bytes) = 0;
    bool fail(std::string reason);

  private:
    std::string buffer_;
    std::string error_;
};

class StandardOutputSink final : public OutputSink {
  public:
    std::string name() const override { return "standard output"; }

  protected:
    std::string writeOut(std::string_view bytes) override;
};

// Writes a file only when finished (see SafeFileWriter); until then, and for good
// when finish() is never called, the file stays exactly as it was.
class SafeFileSink final : public OutputSink {
  public:
    explicit SafeFileSink(std::string path);
    bool open();
    bool finish() override;
    std::string name() const override { return path_; }

  protected:
    std::string writeOut(std::string_view bytes) override;

  private:
    std::string path_;
    SafeFileWriter file_;
};

}  // namespace quorvane::cli
