/*
 * Runs whole calculation requests against a recording field and history and checks what each
 * leaves behind. A request writes the normalized entry back, sets the expanded expression as tool
 * tip, passes the result through the display function and appends the pair to the history. The
 * table covers single requests on a fresh engine. The tests after it reuse or copy an engine,
 * because flags, settings and the last result live in it and could leak from one request into the
 * next.
 */
#include <gtest/gtest.h>

#include "engine/numbers/number_format.h"
#include "engine/passes/engine.h"
#include "recording_entry.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

using testing::RecordingEntry;
using testing::RecordingHistory;
using testing::showUnchanged;

struct RequestCase {
    std::u16string entry;
    int caret;
    std::u16string normalized;
    // The entry with each symbol replaced by its weight. It stops at a symbol that isn't
    // recognised, keeping what was built so far: "H2So4" leaves "1.00794*2+".
    std::u16string toolTip;
    std::u16string result;
    std::u16string selected;  // the unrecognised symbol left selected, or empty
    // The caret's own index, unless an unrecognised symbol is selected; then it is where that
    // symbol starts, as 2 for "So" in "H2So4".
    int caretAfter;
    char16_t decimalSep = u'.';
};

class RequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestTest, WritesBackShowsAndRecords) {
    const auto& c = GetParam();
    Engine engine(c.decimalSep);
    RecordingEntry entry(c.entry, c.caret);
    RecordingHistory history;
    const auto unrecognised = engine.request(entry, showUnchanged, history);
    EXPECT_EQ(entry.text(), c.normalized);
    EXPECT_EQ(entry.shownBeforeEnd(), c.normalized);  // repainted before the evaluation
    EXPECT_EQ(entry.toolTip(), c.toolTip);
    EXPECT_EQ(entry.selectedText(), c.selected);
    const std::u16string suffix = u" isn't chemical symbol!";
    // The request returns the bare symbol, so the expected value is the message without its
    // suffix: "Xo isn't chemical symbol!" gives "Xo". For "X$o" it is still returned although
    // nothing can be selected.
    const bool unknownSymbol = c.result.ends_with(suffix);
    EXPECT_EQ(unrecognised, unknownSymbol ? c.result.substr(0, c.result.size() - suffix.size())
                                          : std::u16string());
    EXPECT_EQ(entry.caretPosition(), c.caretAfter);
    EXPECT_GT(entry.focusCount(), 0);
    ASSERT_EQ(history.pairs.size(), 1u);
    EXPECT_EQ(history.pairs[0].first, c.normalized);
    EXPECT_EQ(history.pairs[0].second, c.result);
    // Both flags must be true again even after a row that failed, since the next request on the
    // same engine starts from them.
    EXPECT_TRUE(engine.symbolOk);
    EXPECT_TRUE(engine.addToHistory);
}

// Some results follow the evaluator's own rules. In "-3^2" the sign belongs to the 3, giving 9. In
// "5--3" a blank parts the two signs and the subtraction becomes "+-1*", so 5+-1*-3 gives 8.
// "2H2O" adds its 2, 2+2.01588+15.9994, while the bracket in "2*(H2O)" makes it a factor.
INSTANTIATE_TEST_SUITE_P(
    Entries, RequestTest,
    ::testing::Values(
        RequestCase{u"", 0, u"", u"", u"", u"", 0},
        RequestCase{u"H2SO4", 5, u"H2SO4", u"1.00794*2+32.066+15.9994*4", u"98.07948", u"", 5},
        RequestCase{u"H2SO4", 2, u"H2SO4", u"1.00794*2+32.066+15.9994*4", u"98.07948", u"", 2},
        RequestCase{u"h2o", 3, u"H2O", u"1.00794*2+15.9994", u"18.01528", u"", 3},
        RequestCase{u"2H2O", 0, u"2H2O", u"2+1.00794*2+15.9994", u"20.01528", u"", 0},
        RequestCase{u"2*(H2O)", 0, u"2*(H2O)", u"2*(1.00794*2+15.9994)", u"36.03056", u"", 0},
        RequestCase{u"-3^2", 0, u"-3^2", u"-3^2", u"9", u"", 0},
        RequestCase{u"5--3", 0, u"5- -3", u"5+-1*-3", u"8", u"", 0},
        RequestCase{u"ln5", 0, u"ln5", u"ln5", u"1.6094379124341", u"", 0},
        RequestCase{u"2-ln3", 0, u"2-ln3", u"2+-1*ln3", u"0.90138771133189", u"", 0},
        RequestCase{u"5-log100", 0, u"5-log100", u"5+-1*log100", u"3", u"", 0},
        RequestCase{u"2*-ln3", 0, u"2*-ln3", u"2*-1*ln3", u"-2.19722457733622", u"", 0},
        RequestCase{u"2^50", 0, u"2^50", u"2^50", u"1.12589990684262E+15", u"", 0},
        RequestCase{u"1e-5*1", 0, u"1E-5*1", u"1E-5*1", u"1E-05", u"", 0},
        RequestCase{u"1e400", 0, u"1E400", u"1E400", u"1E400", u"", 0},
        // The caret stays at its index even where normalization changed the text before it.
        RequestCase{u"h 2 o", 3, u"H2O", u"1.00794*2+15.9994", u"18.01528", u"", 3},
        RequestCase{u"Xo", 0, u"Xo", u"", u"Xo isn't chemical symbol!", u"Xo", 0},
        RequestCase{u"hcl", 1, u"HcL", u"", u"Hc isn't chemical symbol!", u"Hc", 0},
        RequestCase{u"HCL", 1, u"HCL", u"1.00794+12.0107+", u"L isn't chemical symbol!", u"L", 2},
        RequestCase{u"h2so4", 5, u"H2So4", u"1.00794*2+", u"So isn't chemical symbol!", u"So", 2},
        // A symbol split by a currency sign does not occur in the entry: nothing to select.
        RequestCase{u"X$o", 3, u"X$o", u"", u"Xo isn't chemical symbol!", u"", 3},
        RequestCase{u"H2SO4", 0, u"H2SO4", u"1,00794*2+32,066+15,9994*4", u"98,07948", u"", 0,
                    u','},
        RequestCase{u"1.5+2,5", 0, u"1,5+2,5", u"1,5+2,5", u"4", u"", 0, u','}),
    (RowName<&RequestCase::entry, &RequestCase::caret>{}));

TEST(RequestFlowTest, UnknownSymbolSelectionDoesNotStickToTheNextRequest) {
    Engine engine;
    RecordingHistory history;
    RecordingEntry entry(u"Xo", 2);
    engine.request(entry, showUnchanged, history);
    // The caret moved from 2 to 0 to select the symbol. Had that selection carried over, the next
    // field would end with caret 0 and length 2 instead of 1 and 0.
    EXPECT_EQ(entry.selectedText(), u"Xo");
    RecordingEntry next(u"1+1", 1);
    engine.request(next, showUnchanged, history);
    EXPECT_EQ(next.caretPosition(), 1);
    EXPECT_EQ(next.selectionLength(), 0);
}

TEST(RequestFlowTest, EachHistoryPairHoldsItsOwnShownResult) {
    Engine engine;
    RecordingHistory history;
    // A display in the General format with two decimals, as the main window shows it.
    const DisplayAction general = [](const std::u16string& workText) {
        // The history stores what this function returns, not the engine's text, so 1+1 is recorded
        // as "2.00". The message for "Q" comes through unformatted.
        return formatResult(workText, NumberFormat::General, 2, false, u'.', Separators{}).text;
    };
    for (const auto* text : {u"1+1", u"2*3", u"Q"}) {
        RecordingEntry entry(text);
        engine.request(entry, general, history);
    }
    ASSERT_EQ(history.pairs.size(), 3u);
    EXPECT_EQ(history.pairs[0], (std::pair<std::u16string, std::u16string>(u"1+1", u"2.00")));
    EXPECT_EQ(history.pairs[1], (std::pair<std::u16string, std::u16string>(u"2*3", u"6.00")));
    EXPECT_EQ(history.pairs[2],
              (std::pair<std::u16string, std::u16string>(u"Q", u"Q isn't chemical symbol!")));
}

TEST(RequestFlowTest, PickFromTheHistoryRecalculatesWithoutAppending) {
    Engine engine;
    RecordingHistory history;
    RecordingEntry picked(u"h2o");
    // Holds for one request: the request skips the append and sets the flag back to true, so it
    // has to be cleared again before each pick.
    engine.addToHistory = false;
    engine.request(picked, showUnchanged, history);
    EXPECT_TRUE(history.pairs.empty());
    EXPECT_TRUE(engine.addToHistory);
    RecordingEntry next(u"2+2");
    engine.request(next, showUnchanged, history);
    ASSERT_EQ(history.pairs.size(), 1u);
    EXPECT_EQ(history.pairs[0].second, u"4");
}

TEST(RequestFlowTest, ACopyKeepsTheSettingsAndCalculatesOnItsOwn) {
    Engine original(u',');
    original.formulasAsUnits = true;
    original.atomicWeights = AtomicWeights::Iupac2024;
    RecordingHistory history;
    RecordingEntry first(u"2H2O");
    original.request(first, showUnchanged, history);
    // Copied after a request, so the last result comes along with the settings.
    Engine copy(original);
    EXPECT_EQ(copy.workText, original.workText);
    RecordingEntry second(u"(1+2)*3");
    copy.request(second, showUnchanged, history);
    ASSERT_EQ(history.pairs.size(), 2u);
    EXPECT_EQ(history.pairs[1].second, u"9");
    EXPECT_EQ(original.workText, history.pairs[0].second);  // the original is untouched
    RecordingEntry third(u"2H2O");
    copy.request(third, showUnchanged, history);
    // Shows that the copy kept its settings: with formulas as units "2H2O" is twice 18.015, but
    // element by element it would be 2+18.015.
    EXPECT_EQ(history.pairs[2].second, history.pairs[0].second);
}

TEST(RequestFlowTest, LongEntriesAndCaretsAreTaken) {
    Engine engine;
    RecordingHistory history;
    // Grows by two characters from one, so it ends at 40001 and the caret at 39999 lies inside the
    // text. Both are beyond what a signed 16-bit number holds.
    std::u16string sum = u"1";
    while (sum.size() < 40000) sum += u"+1";
    RecordingEntry entry(sum, 39999);
    engine.request(entry, showUnchanged, history);
    EXPECT_EQ(entry.caretPosition(), 39999);
    // Only the evaluation fails; the entry is still written back at full length and recorded.
    EXPECT_EQ(history.pairs[0].second, u"Syntax error!");  // over the evaluator's length limit
    EXPECT_EQ(entry.text().size(), sum.size());
}

}  // namespace
}  // namespace quorvane
