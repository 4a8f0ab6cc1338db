#include "files/text_line_reader.h"

#include "files/text_decoding.h"

namespace quorvane {

bool TextLineReader::openFile(const std::filesystem::path& path) {
    if (!lines_.openFile(path)) return false;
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
    windows1252_ = false;
    decided_ = false;
    firstLine_ = true;
    if (!lines_.isRegularFile()) return true;
    std::string_view line;
    while (lines_.readLine(line)) {
        if (!isValidUtf8(line)) {
            windows1252_ = true;
            break;
        }
    }
    if (!lines_.error().empty()) return false;
    decided_ = true;
    return lines_.rewind();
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
        windows1252_ = true;
        decided_ = true;
    }
    if (windows1252_) {
        decodeWindows1252(bytes, line);
    } else {
        decodeUtf8(bytes, line);
    }
    return true;
}

}  // namespace quorvane
