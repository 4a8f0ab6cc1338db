#include "files/text_line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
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
        DecodingCase{"LoneCrStays", "a\rb\r\n", {u"a\rb"}}),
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
