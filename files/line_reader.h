#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class ReadStop;

// What a UTF-16 file with a byte left over is reported as.
inline constexpr const char* kOddUtf16Length = "UTF-16 text has an odd number of bytes";

// The longest line a reader holds, in bytes of the file without its line end.
// A longer line ends the reading with an error, so that a stream without line
// ends (/dev/zero) cannot take all the memory there is.
inline constexpr std::size_t kLongestLine = 64 * 1024 * 1024;
inline constexpr const char* kLongestLineText = "64 MiB";

// Reads a byte stream line by line through one buffer that is reused, so memory
// follows the longest line, not the length of the stream. A line ends at CR LF,
// at LF, or at a CR not followed by LF (so CR CR LF ends two lines); a last line
// without a line end counts, and an empty stream has no lines.

class LineReader {
  public:
    static constexpr std::size_t kChunkSize = 64 * 1024;

    // `longestLine` in bytes; a longer line fails as "line N is longer than ...".
    explicit LineReader(std::size_t longestLine = kLongestLine);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens a file for reading; on failure error() tells why. With `stop`, the
    // file is opened and read as ReadStop says, so that another thread can end
    // the reading at once (it then fails with "Operation canceled").
    bool openFile(const std::filesystem::path& path, ReadStop* stop = nullptr);
    // Reads standard input, which stays open afterwards.
    void useStandardInput();

    // A regular file can be read again from its start; a pipe or a terminal cannot.
    bool isRegularFile() const { return regularFile_; }
    // Goes back to where reading began, as if nothing had been read (a line that
    // was too long is forgotten too). Only for regular files.
    bool rewind();

    // The next line without its line end. The view stays valid until the next call.
    // False at the end of the stream and after a read error (then error() is set).
    bool readLine(std::string_view& line);

    // Empty while nothing failed.
    const std::string& error() const { return error_; }
    // The reading ended at a line longer than the longest a reader holds.
    bool stoppedAtLongLine() const { return stoppedAtLongLine_; }
    // Ends reading with `reason` as the error; returns false.
    bool failWith(std::string reason);

    // Looking at the start of a stream before its lines are read: the bytes read
    // but not yet handed out, a read of more behind them (false at the end and
    // after a read error), and dropping bytes from their front.
    std::string_view buffered() const { return {buffer_.data() + begin_, end_ - begin_}; }
    bool readMore();
    void skip(std::size_t count);
    // Bytes from where reading began to the end of a regular file; -1 for others.
    long long regularFileBytes() const;

    // From here on lines are made of UTF-16 code units of two bytes: a line ends
    // at the units CR LF, LF or CR, and a stream that ends in half a unit fails.
    void useUtf16Units(bool bigEndian);

    // Called before each read that may wait for input, so that a caller can
    // write out what it has produced so far (a person typing into a pipe sees
    // each result at once, while a file is still read in large chunks).
    void setBeforeRead(std::function<void()> hook) { beforeRead_ = std::move(hook); }

  private:
    void attach(int fd, bool owned);
    void startOver();
    bool fill();
    ssize_t readSome(char* into, std::size_t room);
    bool readUtf16Line(std::string_view& line);
    bool isUtf16Unit(const char* at, char value) const;
    bool endLine(std::string_view& line, std::size_t length, std::size_t lineEndBytes,
                 bool carriageReturn);
    std::size_t findLineFeed(std::size_t to);
    bool failAtLongLine();
    void fail(int errorNumber);

    int fd_ = -1;
    bool ownsFd_ = false;
    ReadStop* stop_ = nullptr;
    bool regularFile_ = false;
    long long startOffset_ = 0;
    std::size_t longestLine_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;    // first byte not yet handed out
    std::size_t end_ = 0;      // one past the last byte read
    std::size_t scanned_ = 0;  // bytes after begin_ already searched for a line end
    // The first LF at or after begin_ where known, and how far no LF was found.
    static constexpr std::size_t kNoLineFeed = std::size_t(-1);
    std::size_t lineFeed_ = kNoLineFeed;
    std::size_t lineFeedFreeTo_ = 0;
    // The last line ended at a CR: an LF right after it belongs to that line end.
    // Decided when the next byte comes, so that a line typed into a pipe with a
    // CR is answered without waiting for more.
    bool afterCarriageReturn_ = false;
    long long linesRead_ = 0;
    bool stoppedAtLongLine_ = false;
    bool atEnd_ = false;
    bool utf16_ = false;
    bool bigEndian_ = false;
    std::string error_;
    std::function<void()> beforeRead_;
};

}  // namespace quorvane
