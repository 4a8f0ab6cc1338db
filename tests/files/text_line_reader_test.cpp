#include "files/text_line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "files/text_decoding.h"
#include "temporary_folder.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::u16string>;

Lines readAll(TextLineReader& reader) {
    Lines lines;
    std::u16string line;
    while (reader.readLine(line)) lines.push_back(line);
    return lines;
}

struct DecodingCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

class FileDecoding : public testing::TestWithParam<DecodingCase> {};

TEST_P(FileDecoding, ReadsUtf8ElseWindows1252) {
    TemporaryFolder folder;
    TextLineReader reader;
    ASSERT_TRUE(reader.openFile(folder.write("task.tsk", GetParam().bytes)));
    EXPECT_EQ(readAll(reader), GetParam().lines);
    EXPECT_EQ(reader.error(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDecoding,
    testing::Values(
        DecodingCase{"Ascii", "H2O\r\n2+3\n", {u"H2O", u"2+3"}},
        DecodingCase{"Utf8", "H\xE2\x82\x82O\r\nNaCl\xC2\xA3\n", {u"H\u2082O", u"NaCl\u00A3"}},
        DecodingCase{"Utf8BeyondTheBasicPlane", "\xF0\x9D\x9B\xBC", {u"\U0001D6FC"}},
        DecodingCase{"LeadingBomDropped", "\xEF\xBB\xBFH2O\r\n2+3", {u"H2O", u"2+3"}},
        DecodingCase{"BomInsideALineKept", "H2O\xEF\xBB\xBF", {u"H2O\uFEFF"}},
        DecodingCase{"BomOnALaterLineKept", "H2O\n\xEF\xBB\xBFNaCl", {u"H2O", u"\uFEFFNaCl"}},
        DecodingCase{"PoundInWindows1252", "\xA3NaCl\r\n", {u"\u00A3NaCl"}},
        DecodingCase{"Windows1252SpecialRange",
                     "\x80\x82\x8A\x8C\x8E\x91\x92\x96\x97\x99\x9A\x9C\x9E\x9F",
                     {u"\u20AC\u201A\u0160\u0152\u017D\u2018\u2019\u2013\u2014\u2122\u0161\u0153"
                      u"\u017E\u0178"}},
        DecodingCase{"Windows1252UndefinedBytesKept",
                     "\x81\x8D\x8F\x90\x9D",
                     {u"\u0081\u008D\u008F\u0090\u009D"}},
        DecodingCase{"Windows1252Latin1Part", "\xA0\xB5\xE9\xFF", {u"\u00A0\u00B5\u00E9\u00FF"}},
        // One invalid line makes the whole file Windows-1252, its valid lines too.
        DecodingCase{"InvalidLaterLineDecidesTheFile",
                     "caf\xC3\xA9\n\xA3\n",
                     {u"caf\u00C3\u00A9", u"\u00A3"}},
        DecodingCase{"TruncatedSequence", "\xE2\x82\n", {u"\u00E2\u201A"}},
        DecodingCase{"OverlongSequence", "\xC0\xAF", {u"\u00C0\u00AF"}},
        DecodingCase{"EncodedSurrogate", "\xED\xA0\x80", {u"\u00ED\u00A0\u20AC"}},
        DecodingCase{"LoneCrEndsALine", "a\rb\r\n", {u"a", u"b"}},
        DecodingCase{"CrCrLfEndsTwoLines", "H2O\r\r\nNaCl\r", {u"H2O", u"", u"NaCl"}},
        // A CR or LF byte is never inside a UTF-8 sequence nor a Windows-1252 character.
        DecodingCase{"CrBetweenUtf8Characters", "\xC2\xA3\r\xE2\x82\x82", {u"\u00A3", u"\u2082"}},
        DecodingCase{"CrBetweenWindows1252Characters", "\xA3\r\x80\r\n", {u"\u00A3", u"\u20AC"}},
        DecodingCase{"BomBeforeACr", "\xEF\xBB\xBF\rH2O", {u"", u"H2O"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pipe cannot be read twice: it is UTF-8 up to the first invalid line and
// Windows-1252 from there on.
TEST(PipeDecoding, SwitchesToWindows1252FromTheFirstInvalidLine) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string bytes =
        "\xEF\xBB\xBF"
        "caf\xC3\xA9\n\xA3NaCl\ncaf\xC3\xA9\n";
    ASSERT_EQ(::write(pipeEnds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(pipeEnds[1]);

    TextLineReader reader;
    ASSERT_TRUE(reader.openFile("/proc/self/fd/" + std::to_string(pipeEnds[0])));
    ::close(pipeEnds[0]);
    EXPECT_EQ(readAll(reader), (Lines{u"caf\u00E9", u"\u00A3NaCl", u"caf\u00C3\u00A9"}));
}

// UTF-16 text as a Windows editor saves it: the byte order mark, then two bytes a unit.
std::string utf16(std::u16string_view text, bool bigEndian, bool withMark = true) {
    std::string bytes;
    auto put = [&](char16_t unit) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    if (withMark) put(u'\uFEFF');
    for (char16_t unit : text) put(unit);
    return bytes;
}

// A file and a pipe holding the same bytes must read alike.
enum class Source { File, Pipe };

bool openAs(Source source, TextLineReader& reader, const TemporaryFolder& folder,
            const std::string& bytes) {
    if (source == Source::File) return reader.openFile(folder.write("task.tsk", bytes));
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    EXPECT_EQ(::write(pipeEnds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(pipeEnds[1]);
    const bool opened = reader.openFile("/proc/self/fd/" + std::to_string(pipeEnds[0]));
    ::close(pipeEnds[0]);
    return opened;
}

struct Utf16Case {
    const char* name;
    std::string bytes;
    Lines lines;
};

class Utf16Decoding : public testing::TestWithParam<std::tuple<Utf16Case, Source>> {};

TEST_P(Utf16Decoding, SplitsLinesByUnitsAndDecodes) {
    const auto& [test, source] = GetParam();
    TemporaryFolder folder;
    TextLineReader reader;
    ASSERT_TRUE(openAs(source, reader, folder, test.bytes)) << reader.error();
    EXPECT_EQ(readAll(reader), test.lines);
    EXPECT_EQ(reader.error(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Decoding,
    testing::Combine(
        testing::Values(
            Utf16Case{"LittleEndian", utf16(u"H2O\r\n2+3\nNaCl", false), {u"H2O", u"2+3", u"NaCl"}},
            Utf16Case{"BigEndian", utf16(u"H2O\r\n2+3\nNaCl", true), {u"H2O", u"2+3", u"NaCl"}},
            Utf16Case{"HistoryLine", utf16(u"H2O = 18.01528\r\n", false), {u"H2O = 18.01528"}},
            // Bytes 0x0A and 0x0D that are not the low byte of a unit end nothing.
            Utf16Case{"LineFeedByteInsideUnitsLittleEndian",
                      utf16(u"\u0A0A\u010A\u0D0A\u0A0D", false),
                      {u"\u0A0A\u010A\u0D0A\u0A0D"}},
            Utf16Case{"LineFeedByteInsideUnitsBigEndian",
                      utf16(u"\u0A00\u0A0A\u0D00\u000A", true),
                      {u"\u0A00\u0A0A\u0D00"}},
            Utf16Case{"BeyondTheBasicPlane", utf16(u"\U0001D6FC\r\n", false), {u"\U0001D6FC"}},
            Utf16Case{"EmptyLinesCount", utf16(u"\r\n\nH2O\n", true), {u"", u"", u"H2O"}},
            Utf16Case{"LoneCrEndsALine", utf16(u"a\rb\r\n", false), {u"a", u"b"}},
            Utf16Case{"CrOnlyBigEndian", utf16(u"H2O\rNaCl\r", true), {u"H2O", u"NaCl"}},
            Utf16Case{"CrCrLfEndsTwoLines", utf16(u"a\r\r\nb", false), {u"a", u"", u"b"}},
            // Bytes 0x0D that are not a unit CR end nothing; a unit CR before one of them does.
            Utf16Case{"CrByteInsideUnits",
                      utf16(u"\u0D0D\r\u0A0D\u0D00", false),
                      {u"\u0D0D", u"\u0A0D\u0D00"}},
            Utf16Case{"CrAtTheEnd", utf16(u"H2O\r", true), {u"H2O"}},
            Utf16Case{"OnlyTheMark", utf16(u"", false), {}},
            // Bytes that are not valid UTF-8 are fine in UTF-16; a UTF-8 mark after it is text.
            Utf16Case{"AnyUnits", utf16(u"\u00A3\uFEFF\u00FF", false), {u"\u00A3\uFEFF\u00FF"}}),
        testing::Values(Source::File, Source::Pipe)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Source::File ? "File" : "Pipe");
    });

struct UnreadableEncodingCase {
    const char* name;
    std::string bytes;
    Source source;
    bool failsAtOpen;  // else after the lines before the fault
    Lines linesBefore;
    std::string error;
};

class UnreadableEncoding : public testing::TestWithParam<UnreadableEncodingCase> {};

TEST_P(UnreadableEncoding, FailsWithTheReasonInsteadOfGarbage) {
    const UnreadableEncodingCase& test = GetParam();
    TemporaryFolder folder;
    TextLineReader reader;
    const bool opened = openAs(test.source, reader, folder, test.bytes);
    EXPECT_EQ(opened, !test.failsAtOpen);
    if (opened) {
        EXPECT_EQ(readAll(reader), test.linesBefore);
    }
    EXPECT_EQ(reader.error(), test.error);
}

const std::string kUtf32Little = std::string("\xFF\xFE\0\0H\0\0\0", 8);
const std::string kUtf32Big = std::string("\0\0\xFE\xFF\0\0\0H", 8);

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableEncoding,
    testing::Values(
        UnreadableEncodingCase{"Utf32LittleEndianFile",
                               kUtf32Little,
                               Source::File,
                               true,
                               {},
                               "UTF-32 is not supported"},
        UnreadableEncodingCase{
            "Utf32BigEndianFile", kUtf32Big, Source::File, true, {}, "UTF-32 is not supported"},
        UnreadableEncodingCase{"Utf32LittleEndianPipe",
                               kUtf32Little,
                               Source::Pipe,
                               true,
                               {},
                               "UTF-32 is not supported"},
        UnreadableEncodingCase{"Utf32MarkAlone",
                               kUtf32Little.substr(0, 4),
                               Source::File,
                               true,
                               {},
                               "UTF-32 is not supported"},
        UnreadableEncodingCase{"OddByteCountFile",
                               utf16(u"H2O\n2+3", false) + "x",
                               Source::File,
                               true,
                               {},
                               "UTF-16 text has an odd number of bytes"},
        // A pipe is not known to be odd before its end: the whole lines come first.
        UnreadableEncodingCase{"OddByteCountPipe",
                               utf16(u"H2O\n2+3", true) + "x",
                               Source::Pipe,
                               false,
                               {u"H2O"},
                               "UTF-16 text has an odd number of bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A CR LF whose halves come in separate reads of a pipe is one line end; the
// line before it is answered when the CR arrives.
TEST(PipeLineEnds, CrAndLfInSeparateReadsAreOneLineEnd) {
    for (const bool bigEndian : {false, true}) {
        const std::string bytes = utf16(u"H2O\r\nNaCl\r\r\n", bigEndian);
        // Cut inside the mark, after the CR, inside the LF unit, between the two CRs.
        const std::vector<std::string> pieces = {bytes.substr(0, 1), bytes.substr(1, 9),
                                                 bytes.substr(10, 1), bytes.substr(11, 11),
                                                 bytes.substr(22)};
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        std::size_t written = 0;
        TextLineReader reader;
        reader.setBeforeRead([&] {
            if (written < pieces.size()) {
                const std::string& piece = pieces[written++];
                EXPECT_EQ(::write(pipeEnds[1], piece.data(), piece.size()), ssize_t(piece.size()));
            } else if (pipeEnds[1] >= 0) {
                ::close(pipeEnds[1]);
                pipeEnds[1] = -1;
            }
        });
        ASSERT_TRUE(reader.openFile("/proc/self/fd/" + std::to_string(pipeEnds[0])));
        ::close(pipeEnds[0]);
        std::u16string line;
        ASSERT_TRUE(reader.readLine(line));
        EXPECT_EQ(line, u"H2O");
        EXPECT_EQ(written, 2u) << "the line comes as soon as its CR is read";
        EXPECT_EQ(readAll(reader), (Lines{u"NaCl", u""}));
        EXPECT_EQ(reader.error(), "");
    }
}

// A line longer than the reader holds ends the reading there, whatever the
// encoding: a regular file's lines before it are read (the first pass that
// decides the encoding stops at it too), and they decide the encoding.
struct LongLineCase {
    const char* name;
    std::string bytes;
    Lines linesBefore;
    std::string error;
};
void PrintTo(const LongLineCase& test, std::ostream* out) {
    *out << test.name;
}


class TextLongLine : public testing::TestWithParam<std::tuple<LongLineCase, Source>> {};

TEST_P(TextLongLine, EndsTheReadingAfterTheLinesBeforeIt) {
    const auto& [test, source] = GetParam();
    TemporaryFolder folder;
    TextLineReader reader(8);
    ASSERT_TRUE(openAs(source, reader, folder, test.bytes)) << reader.error();
    EXPECT_EQ(readAll(reader), test.linesBefore);
    EXPECT_EQ(reader.error(), test.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLongLine,
    testing::Combine(
        testing::Values(
            LongLineCase{"Utf8",
                         "H2O\r\n\xC2\xA3\r123456789\nNaCl\n",
                         {u"H2O", u"\u00A3"},
                         "line 3 is longer than 8 bytes"},
            // The invalid byte after the long line is never read, so UTF-8 it stays.
            LongLineCase{"BytesAfterItDoNotDecide",
                         "\xC2\xA3\n123456789\n\xA3\n",
                         {u"\u00A3"},
                         "line 2 is longer than 8 bytes"},
            LongLineCase{"Windows1252BeforeIt",
                         "\xA3\n123456789",
                         {u"\u00A3"},
                         "line 2 is longer than 8 bytes"},
            LongLineCase{"Utf8AtTheLimit",
                         "\xE2\x82\x82\xE2\x82\x82"
                         "ab\r",
                         {u"\u2082\u2082ab"},
                         ""},
            // Bytes of the file count, two to a unit: four units fit in 8 bytes, five do not.
            LongLineCase{"Utf16AtTheLimit", utf16(u"abcd\r\nx", false), {u"abcd", u"x"}, ""},
            LongLineCase{"Utf16OneUnitOver",
                         utf16(u"H2O\rabcde\r\n", true),
                         {u"H2O"},
                         "line 2 is longer than 8 bytes"}),
        testing::Values(Source::File, Source::Pipe)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Source::File ? "File" : "Pipe");
    });

// Too short to be a mark of any kind: read as UTF-8 (or Windows-1252), not lost.
TEST(ByteOrderMarks, ShortStartsAreText) {
    TemporaryFolder folder;
    for (const std::string& bytes : {std::string("\xFF"), std::string("\xFE"), std::string("\0", 1),
                                     std::string("\0\0\xFE", 3)}) {
        TextLineReader reader;
        ASSERT_TRUE(reader.openFile(folder.write("short.tsk", bytes)));
        Lines expected(1);
        decodeWindows1252(bytes, expected[0]);
        EXPECT_EQ(readAll(reader), expected);
        EXPECT_EQ(reader.error(), "");
    }
}

TEST(Windows1252, EveryByteBecomesItsOwnCharacter) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(char(byte));
    std::u16string text;
    decodeWindows1252(all, text);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(std::set<char16_t>(text.begin(), text.end()).size(), 256u);
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x80 || byte > 0x9F) {
            EXPECT_EQ(int(text[byte]), byte) << byte;
        }
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    const std::string bytes = "H\xE2\x82\x82O \xC2\xA3 \xF0\x9D\x9B\xBC";
    std::u16string text;
    decodeUtf8(bytes, text);
    EXPECT_EQ(text, u"H\u2082O \u00A3 \U0001D6FC");
    std::string encoded = "x";
    appendUtf8(text, encoded);
    EXPECT_EQ(encoded, "x" + bytes);
}

TEST(TextLineReaderFailures, MissingFile) {
    TemporaryFolder folder;
    TextLineReader reader;
    EXPECT_FALSE(reader.openFile(folder.path("missing.txt")));
    EXPECT_EQ(reader.error(), "No such file or directory");
}

TEST(TextLineReaderFailures, FolderIsReportedWhenOpened) {
    TemporaryFolder folder;
    TextLineReader reader;
    // A folder is no regular file, so the failure shows at the first read.
    std::u16string line;
    EXPECT_FALSE(reader.openFile(folder.path("")) && reader.readLine(line));
    EXPECT_EQ(reader.error(), "Is a directory");
}

}  // namespace
}  // namespace quorvane
