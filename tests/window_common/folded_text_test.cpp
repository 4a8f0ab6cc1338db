/*
 * Checks that a long text can be shown as a short stretch between ellipses without losing any of
 * it. The tests choose a stretch around a position, turn positions of the shown text into
 * positions of the whole and back, and play a line edit's changes through takeEdit(). Each starts
 * from a fresh FoldedText filled by setWhole(), since the stretch shown at that moment decides
 * what a later position or edit means.
 */
#include "window_common/folded_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "support/row_name.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in QString's own
// namespace, which this macro opens if Qt was built inside one. Failures then show the text
// itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace quorvane {
namespace {

using test_support::RowName;

// Counts UTF-16 units of the text and not the ellipses, so up to 12 units can be shown.
constexpr int kShown = 10;
// A letter's place is its position, which makes the numbers below easy to check: i is 8, r is 17,
// and 26 is the end.
const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

struct PlaceCase {
    const char* name;
    const char16_t* whole;
    int position;
    const char16_t* shown;  // "…" for each part left out
};

class ShownPart : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ShownPart, IsThePartAroundThePositionWithEllipses) {
    const PlaceCase& c = GetParam();
    FoldedText text(kShown);
    text.setWhole(QString::fromUtf16(c.whole), c.position);
    EXPECT_EQ(text.shown(), QString::fromUtf16(c.shown));
    EXPECT_EQ(text.whole(), QString::fromUtf16(c.whole));
    // Holds because no whole text in these rows has an ellipsis of its own.
    EXPECT_EQ(text.isFolded(), text.shown().contains(FoldedText::kEllipsis));
}

// For position 13 the part starts 10 / 2 = 5 earlier and covers [8, 18), i to r. At 26 that start
// would be 21, so it is pulled back to 16 to keep the part full. The last row's text has only 25
// units, so its position 26 is first brought back to 25.
INSTANTIATE_TEST_SUITE_P(
    Places, ShownPart,
    ::testing::Values(
        PlaceCase{"short", u"H2O", 3, u"H2O"},
        PlaceCase{"as long as shown", u"abcdefghij", 0, u"abcdefghij"},
        PlaceCase{"at the start", u"abcdefghijklmnopqrstuvwxyz", 0, u"abcdefghij…"},
        PlaceCase{"at the end", u"abcdefghijklmnopqrstuvwxyz", 26, u"…qrstuvwxyz"},
        PlaceCase{"in the middle", u"abcdefghijklmnopqrstuvwxyz", 13, u"…ijklmnopqr…"},
        // A character outside the BMP is never cut in two.
        PlaceCase{"a pair at the end of the part", u"abcdefghi\U0001F600jklmnop", 0, u"abcdefghi…"},
        PlaceCase{"a pair at the start of the part", u"abcdefghijklmno\U0001F600pqrstuvw", 26,
                  u"…\U0001F600pqrstuvw"}),
    RowName<&PlaceCase::name>{});

TEST(FoldedText, PositionsMapEachEllipsisToAllItLeavesOut) {
    FoldedText text(kShown);
    text.setWhole(kAlphabet, 13);
    ASSERT_EQ(text.shown(), QStringLiteral("…ijklmnopqr…"));
    // Position 1, just after the leading ellipsis, is 8, where the part begins; 12, past the
    // trailing one, is the end of the whole text.
    const std::pair<int, int> shownToWhole[] = {{0, 0}, {1, 8}, {2, 9}, {11, 18}, {12, 26}};
    for (const auto& [shown, whole] : shownToWhole) EXPECT_EQ(text.toWhole(shown), whole) << shown;
    // Hidden positions go to the nearer outer end, so the way back is lossy: 20 becomes 12, which
    // would return as 26.
    const std::pair<int, int> wholeToShown[] = {{0, 0}, {5, 0}, {8, 1}, {18, 11}, {20, 12}};
    for (const auto& [whole, shown] : wholeToShown) EXPECT_EQ(text.toShown(whole), shown) << whole;
}

TEST(FoldedText, RevealShowsAnotherPartOnlyWhenNeeded) {
    FoldedText text(kShown);
    text.setWhole(kAlphabet, 0);
    // [2, 5) already lies in the part [0, 10), so nothing moves.
    EXPECT_FALSE(text.reveal(2, 5));
    EXPECT_TRUE(text.reveal(20, 22));
    EXPECT_TRUE(text.shown().contains(QStringLiteral("uv"))) << text.shown().toStdString();
    // A stretch longer than the part shows from its start.
    EXPECT_TRUE(text.reveal(3, 20));
    EXPECT_EQ(text.shown(), QStringLiteral("…defghijklm…"));
}

struct EditCase {
    const char* name;
    const char16_t* whole;
    int placedAt;
    const char16_t* edited;  // the shown text after the line edit's edit
    int caret;               // the line edit's caret after it
    const char16_t* wholeAfter;
    // Empty when the shown text stays just as the line edit left it, so its caret needs no change.
    std::optional<int> refoldedCaret;  // when another part is shown, the caret in the whole
};

class ShownEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ShownEdit, IsTheSameEditOfTheWholeText) {
    const EditCase& c = GetParam();
    FoldedText text(kShown);
    text.setWhole(QString::fromUtf16(c.whole), c.placedAt);
    const std::optional<int> caret = text.takeEdit(QString::fromUtf16(c.edited), c.caret);
    EXPECT_EQ(text.whole(), QString::fromUtf16(c.wholeAfter));
    EXPECT_EQ(caret, c.refoldedCaret);
    if (caret) {
        // The two extra units are the ellipses.
        EXPECT_LE(text.shown().size(), kShown + 2);
        // Only a caret inside the part survives the round trip; a hidden one would come back as 0
        // or as the end of the text.
        EXPECT_EQ(text.toWhole(text.toShown(*caret)), *caret);
    } else {
        EXPECT_EQ(text.shown(), QString::fromUtf16(c.edited));
    }
}

// Typing X at shown position 4 inserts it at 8 + 3 = 11 in the whole; the part would then hold 11
// units, so it is placed anew around caret 12. Deleting the leading ellipsis deletes the eight
// letters it stands for.
INSTANTIATE_TEST_SUITE_P(
    Edits, ShownEdit,
    ::testing::Values(
        EditCase{"typed into a short text", u"abc", 3, u"abcd", 4, u"abcd", std::nullopt},
        EditCase{"deleted inside the part", u"abcdefghijklmnopqrstuvwxyz", 13, u"…ijlmnopqr…", 3,
                 u"abcdefghijlmnopqrstuvwxyz", std::nullopt},
        EditCase{"typed into a full part", u"abcdefghijklmnopqrstuvwxyz", 13, u"…ijkXlmnopqr…", 5,
                 u"abcdefghijkXlmnopqrstuvwxyz", 12},
        EditCase{"the leading ellipsis deleted", u"abcdefghijklmnopqrstuvwxyz", 13, u"ijklmnopqr…",
                 0, u"ijklmnopqrstuvwxyz", 0},
        EditCase{"typed over a selection to the end", u"abcdefghijklmnopqrstuvwxyz", 13,
                 u"…ijklmnopZ", 10, u"abcdefghijklmnopZ", 17},
        // An ellipsis typed beside one of the part's: the caret tells which is which.
        EditCase{"an ellipsis typed before the trailing one", u"abcdefghijklmnopqrstuvwxyz", 13,
                 u"…ijklmnopqr……", 12, u"abcdefghijklmnopqr…stuvwxyz", 19},
        EditCase{"an ellipsis typed after the leading one", u"abcdefghijklmnopqrstuvwxyz", 13,
                 u"……ijklmnopqr…", 2, u"abcdefgh…ijklmnopqrstuvwxyz", 9},
        EditCase{"the whole text fits again", u"abcdefghijk", 0, u"bcdefghij…", 0, u"bcdefghijk",
                 0},
        EditCase{"all replaced by code", u"abcdefghijklmnopqrstuvwxyz", 13, u"H2O", 3, u"H2O", 3}),
    RowName<&EditCase::name>{});

TEST(ShownPartOfText, IsTheBeginningWithAnEllipsis) {
    EXPECT_EQ(shownPart(QStringLiteral("H2O"), kShown), QStringLiteral("H2O"));
    EXPECT_EQ(shownPart(kAlphabet, kShown), QStringLiteral("abcdefghij…"));
    // The pair takes units 9 and 10, so a cut at 10 would split it; the text is cut at 9 instead.
    EXPECT_EQ(shownPart(QString::fromUtf16(u"abcdefghi\U0001F600j"), kShown),
              QStringLiteral("abcdefghi…"));
}

}  // namespace
}  // namespace quorvane
