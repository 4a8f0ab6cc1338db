/*
 * Drives calculations in the compact window through its real controls and checks what the user
 * sees against what the host records. A test opens the window with a main entry and caret, types
 * or presses keys, then reads the entry, result, tooltip, selection and focus. The engine and the
 * recording host belong to the fixture, so engine settings made before opening apply to the
 * window, and recorded pairs pile up over all calculations of one test. The cases cover the ways
 * to start a calculation, notation settings, errors, caret handling, empty input and Esc.
 */
#include <QContextMenuEvent>
#include <functional>

#include "compact_window_fixture.h"

namespace quorvane::testing {
namespace {

using CompactCalculation = CompactWindowTest;

// The action takes the base fixture, whose public helpers let a plain lambda press keys or click
// without being a member of the test class.
struct Trigger {
    const char* name;
    std::function<void(CompactWindowTest&)> run;
};
void PrintTo(const Trigger& trigger, std::ostream* out) {
    *out << trigger.name;
}

// Every way the user can ask for a calculation in the compact window.
class CompactCalculationTrigger : public CompactWindowTest,
                                  public ::testing::WithParamInterface<Trigger> {};

// The entry is typed in lower case, so the text afterwards shows that the normalized form replaced
// it, and the same form is what the host gets.
TEST_P(CompactCalculationTrigger, ShowsTheNormalizedEntryAndTheRawResultAndRecordsThem) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    type("h2o");
    GetParam().run(*this);
    EXPECT_EQ(entry().text(), "H2O");
    // 1.00794 * 2 + 15.9994, with no number format applied.
    EXPECT_EQ(result().text(), "18.01528");
    EXPECT_EQ(entry().toolTip(), "1.00794*2+15.9994");
    EXPECT_EQ(host.pairs, (std::vector<TextPair>{{"H2O", "18.01528"}}));
    // Clicking the button must not leave the focus there either, so the user can go on typing.
    EXPECT_EQ(QApplication::focusWidget(), &entry());
}

INSTANTIATE_TEST_SUITE_P(
    EachTrigger, CompactCalculationTrigger,
    ::testing::Values(
        Trigger{"Enter", [](CompactWindowTest& t) { t.press(Qt::Key_Return); }},
        Trigger{"KeypadEnter",
                [](CompactWindowTest& t) { t.press(Qt::Key_Enter, Qt::KeypadModifier); }},
        Trigger{"EqualsButton",
                [](CompactWindowTest& t) { QTest::mouseClick(&t.equals(), Qt::LeftButton); }}),
    [](const ::testing::TestParamInfo<Trigger>& info) { return std::string(info.param.name); });

// The compact window calculates with the engine's notation settings, as the main window does.
TEST_F(CompactCalculation, HydrateDotsAndTheNotationSettingsApplyHereToo) {
    engine.formulasAsUnits = true;
    engine.atomicWeights = AtomicWeights::Iupac2024;
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    type(QStringLiteral("3CuSO4\u00B75H2O"));
    press(Qt::Key_Return);
    EXPECT_EQ(entry().text(), QStringLiteral("3CuSO4\u00B75H2O"));
    // CuSO4 is 159.602 and five waters are 90.075, together 249.677; the leading 3 applies to the
    // whole bracket and gives 749.031. Without the outer bracket it would multiply the first part
    // alone.
    EXPECT_EQ(entry().toolTip(), "3*((63.546+32.06+15.999*4)+5*(1.008*2+15.999))");
    EXPECT_EQ(result().text(), "749.031");
}

// The raw result is the engine's text, and a marker or dot left in it makes
// it a syntax error here as in the main window.
TEST_F(CompactCalculation, AResultLeftWithAMarkerOrADotIsASyntaxError) {
    engine.formulasAsUnits = true;
    open({}, 0);
    for (const QString& typed :
         {QStringLiteral("Cln2"), QStringLiteral("H2O\u00B7"), QStringLiteral("\u00B75"),
          QStringLiteral("CuSO4\u00B75H2O\u00B7")}) {
        // Typing inserts at the caret, so the previous case's text has to go first.
        entry().clear();
        type(typed);
        press(Qt::Key_Return);
        EXPECT_EQ(result().text(), "Syntax error!") << typed.toStdString();
    }
    entry().clear();
    // By contrast, a number with two points is not reported as an error: its own text comes back
    // as the result.
    type("5.5.5");
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), "5.5.5");
}

TEST_F(CompactCalculation, TwoCalculationsAppendTwoPairsEachWithItsOwnResult) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    type("1+1");
    press(Qt::Key_Return);
    // Without this, the second entry would be typed onto the end of "1+1".
    entry().clear();
    type("2*3");
    press(Qt::Key_Return);
    EXPECT_EQ(host.pairs, (std::vector<TextPair>{{"1+1", "2"}, {"2*3", "6"}}));
    EXPECT_EQ(result().text(), "6");
}

TEST_F(CompactCalculation, ResultIsTheEnginesTextWithoutNumberFormatting) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    type("1/3");
    press(Qt::Key_Return);
    // Fifteen significant digits, no rounding to a display format.
    EXPECT_EQ(result().text(), "0.333333333333333");
    // The history gets the same text as the result field, not a shortened or formatted one.
    EXPECT_EQ(host.pairs.back().second, "0.333333333333333");
}

TEST_F(CompactCalculation, UnknownSymbolIsShownAndStaysSelectedInTheEntry) {
    struct Case {
        const char* typed;
        const char* normalized;
        // Index of the unknown symbol's first character in the normalized entry: in "NaCl+Xo" the
        // five characters before it put Xo at 5.
        int selectionStart;
    };
    const Case cases[] = {{"Xo", "Xo", 0}, {"H2Xo", "H2Xo", 2}, {"NaCl+Xo", "NaCl+Xo", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(open({}, 0));
        type(c.typed);
        press(Qt::Key_Return);
        EXPECT_EQ(result().text(), "Xo isn't chemical symbol!");
        EXPECT_EQ(entry().text(), c.normalized);
        EXPECT_EQ(entry().selectedText(), "Xo");
        EXPECT_EQ(entry().selectionStart(), c.selectionStart);
        EXPECT_EQ(QApplication::focusWidget(), &entry());
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was recorded.
        ASSERT_FALSE(host.pairs.empty());
        EXPECT_EQ(host.pairs.back(), TextPair(c.normalized, "Xo isn't chemical symbol!"));
        // The next pass opens another window and the fixture keeps one pointer, which TearDown
        // uses to delete the last window.
        delete window.data();
    }
}

// An unknown symbol leaves a selection behind. The next successful calculation must neither
// restore it nor lose the caret that the user has set since.
TEST_F(CompactCalculation, TheNextCalculationAfterAnUnknownSymbolPutsTheCaretBack) {
    ASSERT_NO_FATAL_FAILURE(open("Xo", 1));
    press(Qt::Key_Return);
    ASSERT_EQ(entry().selectedText(), "Xo");
    entry().setText("h2o");
    // setText leaves the caret at the end, so it is moved to 1 to make a kept position
    // distinguishable from the end of the text.
    entry().setCursorPosition(1);
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), "18.01528");
    EXPECT_FALSE(entry().hasSelectedText());
    EXPECT_EQ(entry().cursorPosition(), 1);
}

TEST_F(CompactCalculation, CaretStaysAtItsCharacterIndex) {
    // Normalizing changes the case but not the length here, so index 5 stands just before the H of
    // the second formula both before and after.
    ASSERT_NO_FATAL_FAILURE(open("nacl+h2o", 5));
    press(Qt::Key_Return);
    EXPECT_EQ(entry().text(), "NaCl+H2O");
    EXPECT_EQ(entry().cursorPosition(), 5);
    EXPECT_FALSE(entry().hasSelectedText());
}

// An empty entry is not skipped: it adds a pair of two empty texts to the history.
TEST_F(CompactCalculation, EmptyEntryGivesAnEmptyResultThatIsRecorded) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), "");
    EXPECT_EQ(host.pairs, (std::vector<TextPair>{{"", ""}}));
}

TEST_F(CompactCalculation, EscEmptiesBothFieldsWithoutCalculating) {
    ASSERT_NO_FATAL_FAILURE(open("H2SO4", 5));
    press(Qt::Key_Return);
    ASSERT_EQ(host.pairs.size(), 1u);
    press(Qt::Key_Escape);
    EXPECT_EQ(entry().text(), "");
    EXPECT_EQ(result().text(), "");
    // Still the one pair from Enter, and no text has been handed back: Esc neither calculates nor
    // closes the window.
    EXPECT_EQ(host.pairs.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host.returns.empty());
}

// Esc that closes the entry's context menu closes the menu only.
TEST_F(CompactCalculation, EscThatClosesAMenuEmptiesNothing) {
    ASSERT_NO_FATAL_FAILURE(open("H2SO4", 5));
    press(Qt::Key_Return);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5),
                           entry().mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&entry(), &menu);
    // The menu may appear after the event has been handled, so wait for it; otherwise the Esc
    // below would go to the entry and empty it.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(entry().text(), "H2SO4");
    EXPECT_EQ(result().text(), "98.07948");
}

TEST_F(CompactCalculation, OtherKeysTypeIntoTheEntry) {
    ASSERT_NO_FATAL_FAILURE(open("H2", 2));
    type("SO4");
    EXPECT_EQ(entry().text(), "H2SO4");
    // The start text stays in the result field until something is calculated.
    EXPECT_EQ(result().text(), "Plimsa 1.6");
    EXPECT_TRUE(host.pairs.empty());
}

}  // namespace
}  // namespace quorvane::testing
