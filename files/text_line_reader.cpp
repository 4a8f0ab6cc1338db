#include "files/text_line_reader.h"

#include "files/text_decoding.h"

namespace quorvane {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kUtf32LittleEndianMark = "\xFF\xFE\0\0"sv;
constexpr std::string_view kUtf32BigEndianMark = "\0\0\xFE\xFF"sv;
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE"sv;
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF"sv;

bool couldBecome(std::string_view start, std::string_view mark) {
    return start.size() < mark.size() && mark.starts_with(start);
}

// More bytes are needed to tell the marks apart. Only as many are waited for as
// that takes, so a person typing a short first line into a pipe still gets an answer.
bool needsMoreToTell(std::string_view start) {
    return couldBecome(start, kUtf32LittleEndianMark) || couldBecome(start, kUtf32BigEndianMark) ||
           couldBecome(start, kUtf16BigEndianMark);
}

}  // namespace

bool TextLineReader::openFile(const std::filesystem::path& path, ReadStop* stop) {
    if (!lines_.openFile(path, stop)) return false;
    return chooseDecoding();
}

bool TextLineReader::useStandardInput() {
    lines_.useStandardInput();
    return chooseDecoding();
}

// The decoding is a property of the whole file, so that a file is never read half
// in one code page and half in the other. A regular file is checked in a first
// streaming pass and then read again from its start. A pipe or a terminal cannot
// be read twice, and holding it whole would make memory grow with its length, so
// it is read as UTF-8 until the first line that is not valid UTF-8; from that line
// on it is read as Windows-1252 (lines before it have already been calculated).
bool TextLineReader::chooseDecoding() {
    encoding_ = Encoding::Utf8;
    decided_ = false;
    firstLine_ = true;
    if (!readByteOrderMark()) return false;
    if (decided_ || !lines_.isRegularFile()) return true;
    std::string_view line;
    while (lines_.readLine(line)) {
        if (!isValidUtf8(line)) {
            encoding_ = Encoding::Windows1252;
            break;
        }
    }
    // A line too long to hold is where the second pass will stop too, so the
    // lines before it decide, and they are calculated before the failure shows.
    if (!lines_.error().empty() && !lines_.stoppedAtLongLine()) return false;
    decided_ = true;
    return lines_.rewind();
}

// UTF-32 is tested first: its little-endian mark begins like the UTF-16 one.
bool TextLineReader::readByteOrderMark() {
    while (needsMoreToTell(lines_.buffered()) && lines_.readMore()) {
    }
    if (!lines_.error().empty()) return false;
    const std::string_view start = lines_.buffered();
    if (start.starts_with(kUtf32LittleEndianMark) || start.starts_with(kUtf32BigEndianMark)) {
        return lines_.failWith("UTF-32 is not supported");
    }
    const bool bigEndian = start.starts_with(kUtf16BigEndianMark);
    if (!bigEndian && !start.starts_with(kUtf16LittleEndianMark)) return true;
    encoding_ = bigEndian ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
    decided_ = true;
    firstLine_ = false;
    lines_.skip(kUtf16LittleEndianMark.size());
    lines_.useUtf16Units(bigEndian);
    // A file known to end in half a unit fails before any of it is calculated.
    const long long bytes = lines_.regularFileBytes();
    if (bytes >= 0 && bytes % 2 != 0) {
        return lines_.failWith(kOddUtf16Length);
    }
    return true;
}

bool TextLineReader::readLine(std::u16string& line) {
    std::string_view bytes;
    if (!lines_.readLine(bytes)) return false;
    if (firstLine_) {
        // The mark says "UTF-8"; it is no text, whichever decoding the file gets.
        bytes = withoutUtf8Bom(bytes);
        firstLine_ = false;
    }
    if (!decided_ && !isValidUtf8(bytes)) {
        encoding_ = Encoding::Windows1252;
        decided_ = true;
    }
    switch (encoding_) {
        case Encoding::Utf8:
            decodeUtf8(bytes, line);
            break;
        case Encoding::Windows1252:
            decodeWindows1252(bytes, line);
            break;
        case Encoding::Utf16LittleEndian:
        case Encoding::Utf16BigEndian:
            decodeUtf16(bytes, encoding_ == Encoding::Utf16BigEndian, line);
            break;
    }
    return true;
}

}  // namespace quorvane
