#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QSaveFile;

namespace quorvane {

// Writes a file as a whole: the bytes go to a temporary file beside it, which
// replaces the old file only when everything was written. A failure at any
// step leaves the old file as it was.
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(const std::filesystem::path& path);
    // Without commit() the new contents are discarded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Each returns false on failure; error() then tells why.
    bool open();
    bool write(std::string_view bytes);
    bool commit();

    const std::string& error() const { return error_; }

  private:
    bool failed();

    std::unique_ptr<QSaveFile> file_;
    std::string error_;
};

// Replaces `path` by `contents`. Returns an empty text on success, otherwise why it failed.
std::string replaceFileContents(const std::filesystem::path& path, std::string_view contents);

}  // namespace quorvane
