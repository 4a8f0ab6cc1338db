#include "files/history_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/task_entry.h"
#include "files/text_line_reader.h"
#include "temporary_folder.h"

namespace quorvane {
namespace {

TEST(HistoryLine, IsEntryEqualsResult) {
    EXPECT_EQ(historyLine(u"1+1", u"2"), u"1+1 = 2");
    EXPECT_EQ(historyLine(u"", u""), u" = ");
    // Nothing is escaped: an "=" in the entry or the result stays as it is.
    EXPECT_EQ(historyLine(u"a=b", u"c = d"), u"a=b = c = d");
    EXPECT_EQ(historyLine(u"Xo", u"Xo isn't chemical symbol!"), u"Xo = Xo isn't chemical symbol!");
}

struct FileTextCase {
    const char* name;
    std::vector<HistoryPair> pairs;
    std::string bytes;
};

class HistoryFileText : public testing::TestWithParam<FileTextCase> {};

TEST_P(HistoryFileText, IsCrLfEndedUtf8LinesOldestFirst) {
    EXPECT_EQ(historyFileText(GetParam().pairs), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistoryFileText,
                         testing::Values(FileTextCase{"Empty", {}, ""},
                                         FileTextCase{"TwoPairs",
                                                      {{u"1+1", u"2"}, {u"4/2", u"2"}},
                                                      "1+1 = 2\r\n4/2 = 2\r\n"},
                                         FileTextCase{"EmptyEntry", {{u"", u""}}, " = \r\n"},
                                         FileTextCase{"NonAsciiAsUtf8WithoutBom",
                                                      {{u"\u00A3NaCl", u"58,44247"}},
                                                      "\xC2\xA3NaCl = 58,44247\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryFile, ReadsBackAsTaskFileEntries) {
    const std::vector<HistoryPair> pairs = {{u"H2O", u"18.01528"},
                                            {u"", u""},
                                            {u"\u00A3NaCl", u"58.44247"},
                                            {u"Xo", u"Xo isn't chemical symbol!"}};
    TemporaryFolder folder;
    const auto file = folder.path("history.txt");
    ASSERT_EQ(saveHistoryFile(file, pairs), "");

    TextLineReader reader;
    ASSERT_TRUE(reader.openFile(file));
    std::vector<std::u16string> entries;
    std::u16string line;
    while (reader.readLine(line)) entries.emplace_back(taskEntry(line));
    // The blank before " = " stays with the entry; the normalizer drops it.
    EXPECT_EQ(entries, (std::vector<std::u16string>{u"H2O ", u" ", u"\u00A3NaCl ", u"Xo "}));
}

TEST(HistoryFile, SaveFailureNamesTheReason) {
    TemporaryFolder folder;
    EXPECT_EQ(saveHistoryFile(folder.path("missing/history.txt"), {{u"1+1", u"2"}}),
              "No such file or directory");
}

}  // namespace
}  // namespace quorvane
