/*
 * Follows the compact window from opening to destruction and checks what passes between it and the
 * host. Opening takes the main entry and caret from the host; closing hands back the entry and
 * result as they then stand, whether or not they belong together. Deletion happens later in the
 * event loop, so tests wait for the window pointer to become null before they go on. The last test
 * runs a real event loop to check that closing does not end the program.
 */
#include <QCoreApplication>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "compact_window_fixture.h"

namespace quorvane::testing {
namespace {

using CompactOpenClose = CompactWindowTest;

TEST_F(CompactOpenClose, OpeningCarriesTheMainEntryAndCaret) {
    ASSERT_NO_FATAL_FAILURE(open("H2SO4", 2));
    EXPECT_EQ(entry().text(), "H2SO4");
    EXPECT_EQ(entry().cursorPosition(), 2);
    EXPECT_FALSE(entry().hasSelectedText());
    // Opening also stores the caret in the engine, before any calculation.
    EXPECT_EQ(engine.caretPos, 2);
    EXPECT_EQ(result().text(), "Plimsa 1.6");
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    EXPECT_TRUE(host.pairs.empty());
}

TEST_F(CompactOpenClose, CaretBeyondTheEntryGoesToItsEnd) {
    // Position 40 is past the three characters of "H2O", so the caret is limited to 3.
    ASSERT_NO_FATAL_FAILURE(open("H2O", 40));
    EXPECT_EQ(entry().cursorPosition(), 3);
}

TEST_F(CompactOpenClose, ClosingRightAfterOpeningReturnsTheEntryUnchangedAndTheStartText) {
    ASSERT_NO_FATAL_FAILURE(open("h2so4", 3));
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    // Normalizing is part of calculating, so an entry that was never calculated goes back in lower
    // case as it came.
    EXPECT_EQ(host.returns, (std::vector<TextPair>{{"h2so4", "Plimsa 1.6"}}));
    EXPECT_TRUE(host.pairs.empty());
}

TEST_F(CompactOpenClose, ClosingReturnsTheNormalizedEntryAndTheRawResult) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    type("h2o");
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    EXPECT_EQ(host.returns, (std::vector<TextPair>{{"H2O", "18.01528"}}));
}

// Esc also removes the start text, so the result handed back is empty and not "Plimsa 1.6".
TEST_F(CompactOpenClose, ClosingAfterEscReturnsTwoEmptyTexts) {
    ASSERT_NO_FATAL_FAILURE(open("H2SO4", 5));
    press(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    EXPECT_EQ(host.returns, (std::vector<TextPair>{{"", ""}}));
}

TEST_F(CompactOpenClose, ClosingReturnsWhatTheUserTypedSinceTheLastCalculation) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    type("h2o");
    press(Qt::Key_Return);
    type("+1");
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    // The result still belongs to "H2O": closing does not calculate the added "+1".
    EXPECT_EQ(host.returns, (std::vector<TextPair>{{"H2O+1", "18.01528"}}));
}

// The title bar's close button reaches the window as a close of its native window.
TEST_F(CompactOpenClose, EveryWayOfClosingDestroysTheWindowAndReturnsOnce) {
    const std::pair<const char*, std::function<void(ShortQV&)>> ways[] = {
        {"close()", [](ShortQV& w) { w.close(); }},
        {"native window close", [](ShortQV& w) { w.windowHandle()->close(); }},
    };
    for (const auto& [name, closeIt] : ways) {
        SCOPED_TRACE(name);
        // Cleared for each way, so that the single pair expected below shows that this way
        // returned exactly once.
        host.returns.clear();
        ASSERT_NO_FATAL_FAILURE(open("NaCl", 4));
        closeIt(*window);
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }));
        EXPECT_EQ(host.returns, (std::vector<TextPair>{{"NaCl", "Plimsa 1.6"}}));
    }
}

TEST_F(CompactOpenClose, ReopeningAfterACalculationStartsAfresh) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    type("h2o");
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    host.mainCaret = 1;
    // Calling open() here would overwrite the host's entry; reopen() uses what the first window
    // handed back.
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(result().text(), "Plimsa 1.6");
    EXPECT_EQ(entry().text(), "H2O");  // the main entry, as the first window left it
    EXPECT_EQ(entry().cursorPosition(), 1);
    EXPECT_EQ(entry().toolTip(), "");
}

TEST_F(CompactOpenClose, CalculationsStayInTheHistoryAfterClosing) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    type("1+1");
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    ASSERT_NO_FATAL_FAILURE(reopen());
    // The reopened window starts with the entry handed back earlier, which would otherwise run
    // into the new one.
    entry().clear();
    type("2*3");
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(closeWindow());
    EXPECT_EQ(host.pairs, (std::vector<TextPair>{{"1+1", "2"}, {"2*3", "6"}}));
}

// The main window is hidden while the compact window is up; it must be shown
// again before the compact window goes, or the program would end with it.
TEST_F(CompactOpenClose, ClosingKeepsTheProgramRunningWithTheMainWindowShownAgain) {
    QWidget mainWindow;
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    // Gives the host a window to show again when the compact window returns its texts.
    host.mainWindow = &mainWindow;
    mainWindow.hide();
    ASSERT_NO_FATAL_FAILURE(open("H2O", 0));

    // A zero timer fires once the event loop below is running, so the close happens inside it, as
    // it would in the program.
    QTimer::singleShot(0, window.data(), &QWidget::close);
    bool stillRunning = false;
    // Qt normally quits when the last visible window closes. If that happened, exec() would return
    // before these 300 ms were over and the flag would stay false.
    QTimer::singleShot(300, [&stillRunning] {
        stillRunning = true;
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();

    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(mainWindow.isVisible());
}

}  // namespace
}  // namespace quorvane::testing
