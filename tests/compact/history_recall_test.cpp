// Up and Down in the compact entry recall the history it shares with the main window.
#include "compact_window_fixture.h"

namespace quorvane::testing {
namespace {

using CompactHistoryRecall = CompactWindowTest;

TEST_F(CompactHistoryRecall, UpAndDownWalkTheSharedHistoryWithoutCalculating) {
    host.pairs = {{"H2O", "18.01528"}, {"NaCl", "58.44247"}};  // from the main window
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Fe"), 2));
    press(Qt::Key_Up);
    EXPECT_EQ(entry().text(), "NaCl");
    EXPECT_EQ(entry().cursorPosition(), 4);
    press(Qt::Key_Up);
    EXPECT_EQ(entry().text(), "H2O");
    press(Qt::Key_Down);
    EXPECT_EQ(entry().text(), "NaCl");
    press(Qt::Key_Down);
    EXPECT_EQ(entry().text(), "Fe");  // what stood there before the first Up
    EXPECT_EQ(host.pairs.size(), 2u);
    EXPECT_EQ(result().text(), "Plimsa 1.6");

    // Enter calculates what was recalled, and the next Up starts at the newest.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), "18.01528");
    ASSERT_EQ(host.pairs.size(), 3u);
    press(Qt::Key_Up);
    EXPECT_EQ(entry().text(), "H2O");
    press(Qt::Key_Up);
    EXPECT_EQ(entry().text(), "NaCl");

    // Esc empties the entry, which is an edit: Up starts at the newest again.
    press(Qt::Key_Escape);
    press(Qt::Key_Up);
    EXPECT_EQ(entry().text(), "H2O");
    press(Qt::Key_Down);
    EXPECT_EQ(entry().text(), "");
}

TEST_F(CompactHistoryRecall, AnEmptyHistoryLeavesTheEntryAsItIs) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("H2O"), 1));
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_F4}) {
        press(key);
        EXPECT_EQ(entry().text(), "H2O");
    }
}

}  // namespace
}  // namespace quorvane::testing
