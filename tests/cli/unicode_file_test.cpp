// Task files saved as UTF-16 ("Unicode" in Windows editors) are calculated like
// UTF-8 ones; encodings that cannot be read fail with the file's name.
#include <gtest/gtest.h>

#include <string>

#include "cli_process.h"

namespace {

// The lines end in CR LF, LF, an empty line and no line end at all, so one text covers every way a
// line may finish here. The pound sign needs two bytes in UTF-8, which is why the last expected
// line holds C2 A3.
const std::u16string kTaskLines = u"H2O\r\n2+3\nNaCl = 58.44\r\n\r\nXo\u00A3";
// One line per task line, the empty one included. The value written after "=" in the task is not
// kept: 58.44 goes in and the calculated 58.44247 comes out.
const std::string kHistoryLines =
    "H2O = 18.01528\n"
    "2+3 = 5\n"
    "NaCl = 58.44247\n"
    " = \n"
    "Xo\xC2\xA3 = Xo isn't chemical symbol!\n";

// The mark goes through the same loop as the text, so it comes out as FF FE or FE FF to match the
// chosen byte order.
std::string utf16WithMark(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (char16_t unit : u"\uFEFF" + std::u16string(text)) {
        // U+00A3 splits into 00 and A3, written A3 00 in little-endian order and 00 A3 in
        // big-endian order.
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    bool standardInput;
    int exitCode;
    std::string out;
    std::string reason;  // the message after "quorvane-cli: FILE: ", empty for none
};

// GoogleTest finds this by argument type and prints the case's name instead of a dump of the
// struct's bytes.
void PrintTo(const EncodingCase& test, std::ostream* out) {
    *out << test.name;
}

class TaskFileEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(TaskFileEncoding, IsDecodedOrNamedAsUnreadable) {
    const EncodingCase& test = GetParam();
    TemporaryFolder folder;
    const std::string file = folder.write("task.tsk", test.bytes);
    const CliRun run = test.standardInput ? runCli({}, test.bytes) : runCli({file});
    EXPECT_EQ(run.exitCode, test.exitCode);
    EXPECT_EQ(run.out, test.out);
    const std::string name = test.standardInput ? "standard input" : file;
    EXPECT_EQ(run.err,
              test.reason.empty() ? "" : "quorvane-cli: " + name + ": " + test.reason + "\n");

    // With -o the same input leaves no history file behind when it fails.
    const std::string history = folder.path("history.txt");
    const CliRun saved =
        test.standardInput ? runCli({"-o", history}, test.bytes) : runCli({"-o", history, file});
    EXPECT_EQ(saved.exitCode, test.exitCode);
    // This holds even for the odd-length standard input, where the first line has already been
    // answered before the failure.
    EXPECT_EQ(std::filesystem::exists(history), test.exitCode == 0);
}

// The mark and seven characters make 16 bytes; the single-byte line end added after the encoding
// makes 17, so the last unit is incomplete.
const std::string kOddUtf16 = utf16WithMark(u"H2O\n2+3", false) + "\n";

// The UTF-32 texts contain zero bytes, so their lengths are passed explicitly; without them the
// string would stop at the first zero. The little-endian UTF-32 mark also begins with FF FE, the
// whole UTF-16 mark, so the two zeros after it are what tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskFileEncoding,
    testing::Values(EncodingCase{"Utf16LittleEndian", utf16WithMark(kTaskLines, false), false, 0,
                                 kHistoryLines, ""},
                    EncodingCase{"Utf16BigEndian", utf16WithMark(kTaskLines, true), false, 0,
                                 kHistoryLines, ""},
                    EncodingCase{"Utf16OnStandardInput", utf16WithMark(kTaskLines, true), true, 0,
                                 kHistoryLines, ""},
                    EncodingCase{"Utf32LittleEndian",
                                 std::string("\xFF\xFE\0\0H\0\0\0\n\0\0\0", 12), false, 1, "",
                                 "UTF-32 is not supported"},
                    EncodingCase{"Utf32BigEndian", std::string("\0\0\xFE\xFF\0\0\0H\0\0\0\n", 12),
                                 false, 1, "", "UTF-32 is not supported"},
                    EncodingCase{"Utf32OnStandardInput", std::string("\xFF\xFE\0\0H\0\0\0", 8),
                                 true, 1, "", "UTF-32 is not supported"},
                    EncodingCase{"OddUtf16File", kOddUtf16, false, 1, "",
                                 "UTF-16 text has an odd number of bytes"},
                    // Standard input is answered line by line, so the whole lines come first.
                    EncodingCase{"OddUtf16OnStandardInput", kOddUtf16, true, 1, "H2O = 18.01528\n",
                                 "UTF-16 text has an odd number of bytes"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

}  // namespace
