#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "files/line_reader.h"

namespace quorvane {

// Reads a text file or standard input line by line as text, decoded as UTF-8 or,
// for text that is not valid UTF-8, as Windows-1252 (see text_decoding.h).
// A leading UTF-8 byte order mark is dropped. A leading UTF-16 byte order mark
// (little or big endian) makes the whole file UTF-16. A UTF-32 byte order mark,
// or UTF-16 text that ends in half a unit, is a failure (error() tells which),
// so that such a file is never calculated as garbage. Lines end as LineReader
// says, and a line longer than kLongestLine ends the reading with an error.
class TextLineReader {
  public:
    explicit TextLineReader(std::size_t longestLine = kLongestLine) : lines_(longestLine) {}

    // Opens the file and decides its decoding; on failure error() tells why.
    // With `stop`, another thread can end the reading at once (LineReader::openFile).
    bool openFile(const std::filesystem::path& path, ReadStop* stop = nullptr);
    // Reads standard input; false when it is a file that cannot be read.
    bool useStandardInput();

    // The next line, decoded, without its line end; false at the end and after
    // a read error (then error() is set).
    bool readLine(std::u16string& line);

    const std::string& error() const { return lines_.error(); }

    // A regular file holds all its lines already; a pipe or terminal may still wait for them.
    bool isRegularFile() const { return lines_.isRegularFile(); }

    void setBeforeRead(std::function<void()> hook) { lines_.setBeforeRead(std::move(hook)); }

  private:
    enum class Encoding { Utf8, Windows1252, Utf16LittleEndian, Utf16BigEndian };

    bool chooseDecoding();
    bool readByteOrderMark();

    LineReader lines_;
    Encoding encoding_ = Encoding::Utf8;
    bool decided_ = false;
    bool firstLine_ = true;
};

}  // namespace quorvane
