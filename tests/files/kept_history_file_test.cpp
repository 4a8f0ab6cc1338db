#include "files/kept_history_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/row_name.h"
#include "temporary_folder.h"

using quorvane::test_support::RowName;

namespace quorvane {

bool operator==(const HistoryPair& a, const HistoryPair& b) {
    return a.entry == b.entry && a.result == b.result;
}

namespace {

using State = KeptHistoryRead::State;

// `count` pairs "N+0 = N", numbered from `first`.
std::vector<HistoryPair> numberedPairs(int first, int count) {
    std::vector<HistoryPair> pairs;
    for (int i = first; i < first + count; ++i) {
        const std::string n = std::to_string(i);
        pairs.push_back(
            {std::u16string(n.begin(), n.end()) + u"+0", std::u16string(n.begin(), n.end())});
    }
    return pairs;
}

struct ReadCase {
    std::string name;
    std::string bytes;
    State state;
    std::vector<HistoryPair> pairs;
    std::string problem;
};

class ReadKeptHistory : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadKeptHistory, TakesEveryPairOrNothing) {
    TemporaryFolder folder;
    const KeptHistoryRead read = readKeptHistory(folder.write("history.txt", GetParam().bytes));
    EXPECT_EQ(read.state, GetParam().state);
    EXPECT_EQ(read.pairs, GetParam().pairs);
    EXPECT_EQ(read.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadKeptHistory,
    testing::Values(
        ReadCase{"AsSaveAsWritesIt",
                 "H2O = 18.01528\r\nXo = Xo isn't chemical symbol!\r\n = \r\n",
                 State::Read,
                 {{u"H2O", u"18.01528"}, {u"Xo", u"Xo isn't chemical symbol!"}, {u"", u""}},
                 ""},
        ReadCase{"Empty", "", State::Read, {}, ""},
        ReadCase{"OtherLineEndsAndNoLastOne",
                 "1+1 = 2\n4/2 = 2",
                 State::Read,
                 {{u"1+1", u"2"}, {u"4/2", u"2"}},
                 ""},
        // The first " = " ends the entry: a normalized entry holds no blank.
        ReadCase{"ResultWithEquals", "5% = 5% = x\r\n", State::Read, {{u"5%", u"5% = x"}}, ""},
        ReadCase{"Utf8",
                 "CuSO4\xC2\xB7"
                 "5H2O = 249.686\r\n",
                 State::Read,
                 {{u"CuSO4\u00B75H2O", u"249.686"}},
                 ""},
        ReadCase{"ByteOrderMarkDropped",
                 "\xEF\xBB\xBFH2 = 2.01588\r\n",
                 State::Read,
                 {{u"H2", u"2.01588"}},
                 ""},
        ReadCase{"NotUtf8",
                 "H2O = 18.01528\r\n5\xA3 = 5\r\n",
                 State::Damaged,
                 {},
                 "line 2 is not UTF-8"},
        ReadCase{"LineWithoutSeparator",
                 "H2O = 18.01528\r\nH2O=18\r\n",
                 State::Damaged,
                 {},
                 "line 2 has no \" = \""},
        ReadCase{"EmptyLine",
                 "H2O = 18.01528\r\n\r\nO2 = 31.9988\r\n",
                 State::Damaged,
                 {},
                 "line 2 has no \" = \""},
        ReadCase{"Utf16",
                 std::string("\xFF\xFEH\0 \0=\0 \0"
                             "1\0",
                             12),
                 State::Damaged,
                 {},
                 "line 1 is not UTF-8"}),
    RowName<&ReadCase::name>{});

TEST(ReadKeptHistory, AMissingFileIsNoDamage) {
    TemporaryFolder folder;
    const KeptHistoryRead read = readKeptHistory(folder.path("history.txt"));
    EXPECT_EQ(read.state, State::Missing);
    EXPECT_TRUE(read.pairs.empty());
}

TEST(ReadKeptHistory, AFolderOrAFifoIsDamagedAndNotWaitedFor) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.path("folder"));
    ASSERT_EQ(::mkfifo(folder.path("fifo").c_str(), 0600), 0);
    for (const char* name : {"folder", "fifo"}) {
        const KeptHistoryRead read = readKeptHistory(folder.path(name));
        EXPECT_EQ(read.state, State::Damaged) << name;
        EXPECT_EQ(read.problem, "it is not a regular file") << name;
    }
}

TEST(ReadKeptHistory, AFileEditedToHoldMoreKeepsTheNewestPairs) {
    TemporaryFolder folder;
    const std::vector<HistoryPair> all = numberedPairs(1, 2 * int(kKeptPairs) + 7);
    const KeptHistoryRead read = readKeptHistory(folder.write("history.txt", historyFileText(all)));
    ASSERT_EQ(read.state, State::Read);
    EXPECT_EQ(read.pairs, numberedPairs(int(kKeptPairs) + 8, int(kKeptPairs)));
}

TEST(WriteKeptHistory, WritesTheNewestPairsAsAHistoryFileInFoldersItMakes) {
    TemporaryFolder folder;
    const auto file = folder.path("state/quorvane/history.txt");
    const std::vector<HistoryPair> all = numberedPairs(1, int(kKeptPairs) + 3);
    ASSERT_EQ(writeKeptHistory(file, all), "");
    const std::vector<HistoryPair> newest = numberedPairs(4, int(kKeptPairs));
    EXPECT_EQ(TemporaryFolder::read(file), historyFileText(newest));
    struct stat info {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Read back as it was written.
    EXPECT_EQ(readKeptHistory(file).pairs, newest);
}

TEST(WriteKeptHistory, LeavesOutAPairWhoseLineNoReaderTakesBack) {
    TemporaryFolder folder;
    const auto file = folder.path("history.txt");
    const std::vector<HistoryPair> pairs{
        {u"H2O", u"18.01528"}, {std::u16string(20, u'C'), u"240.214"}, {u"O2", u"31.9988"}};
    // "CCCCCCCCCCCCCCCCCCCC = 240.214" is 30 bytes.
    ASSERT_EQ(writeKeptHistory(file, pairs, 29), "");
    EXPECT_EQ(TemporaryFolder::read(file), "H2O = 18.01528\r\nO2 = 31.9988\r\n");
    ASSERT_EQ(writeKeptHistory(file, pairs, 30), "");
    EXPECT_EQ(readKeptHistory(file).pairs, pairs);
}

TEST(WriteKeptHistory, AnEmptyHistoryIsAnEmptyFile) {
    TemporaryFolder folder;
    const auto file = folder.write("history.txt", "H2O = 18.01528\r\n");
    ASSERT_EQ(writeKeptHistory(file, {}), "");
    EXPECT_EQ(TemporaryFolder::read(file), "");
}

TEST(WriteKeptHistory, LeavesAFifoAsItIsInsteadOfWaitingForAReader) {
    TemporaryFolder folder;
    const auto fifo = folder.path("history.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(writeKeptHistory(fifo, numberedPairs(1, 1)), "");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(MoveAside, TakesTheFirstFreeNameAndNeverReplacesAnEarlierOne) {
    TemporaryFolder folder;
    const auto file = folder.path("history.txt");
    const char* const names[] = {"history.txt.bad", "history.txt.bad.2", "history.txt.bad.3"};
    for (int i = 0; i < 3; ++i) {
        folder.write("history.txt", "damage " + std::to_string(i));
        const MovedAside moved = moveAside(file);
        EXPECT_EQ(moved.to, folder.path(names[i]));
        EXPECT_EQ(moved.problem, "");
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TemporaryFolder::read(folder.path(names[i])), "damage " + std::to_string(i));
    }
}

TEST(MoveAside, AFolderOfThatNameIsMovedAsWell) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.path("history.txt"));
    const MovedAside moved = moveAside(folder.path("history.txt"));
    EXPECT_EQ(moved.to, folder.path("history.txt.bad"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("history.txt.bad")));
}

TEST(MoveAside, AMissingFileIsReported) {
    TemporaryFolder folder;
    const MovedAside moved = moveAside(folder.path("history.txt"));
    EXPECT_TRUE(moved.to.empty());
    EXPECT_NE(moved.problem, "");
}

}  // namespace
}  // namespace quorvane
