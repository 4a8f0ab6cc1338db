// A result wider than the compact result field stays readable as a number:
// the field paints it with its exponent in view and keeps the whole text.
#include <QFontMetrics>

#include "compact_window/result_elision.h"
#include "compact_window_fixture.h"
#include "support/row_name.h"

namespace quorvane::testing {
namespace {

using test_support::RowName;

constexpr QChar kEllipsis = QChar(0x2026);

struct WideResult {
    const char* entry;
    char16_t decimalSep;
    const char* whole;     // the engine's text, which the field keeps
    const char* starts;    // what the painted text starts ...
    const char* exponent;  // ... and ends with
};

void PrintTo(const WideResult& c, std::ostream* out) {
    *out << c.entry;
}

class CompactWideResult : public CompactWindowTest,
                          public ::testing::WithParamInterface<WideResult> {};

TEST_P(CompactWideResult, KeepsItsExponentInViewAndItsTextWhole) {
    const WideResult& c = GetParam();
    engine.decimalSep = c.decimalSep;
    ASSERT_NO_FATAL_FAILURE(open(QString::fromUtf8(c.entry), 0));
    press(Qt::Key_Return);
    const QString whole = QString::fromUtf8(c.whole);
    // The history and the hand-back read the whole text.
    EXPECT_EQ(result().text(), whole);
    ASSERT_EQ(host.pairs.size(), 1u);
    EXPECT_EQ(host.pairs[0].second, whole);
    EXPECT_EQ(result().toolTip(), whole);
    EXPECT_EQ(result().accessibleName(), whole);

    const QString painted = window->result()->paintedText();
    EXPECT_TRUE(painted.startsWith(QString::fromUtf8(c.starts))) << painted.toStdString();
    EXPECT_TRUE(painted.endsWith(kEllipsis + QString::fromUtf8(c.exponent)))
        << painted.toStdString();
    EXPECT_LE(result().fontMetrics().horizontalAdvance(painted), result().contentsRect().width());

    ASSERT_NO_FATAL_FAILURE(closeWindow());
    ASSERT_EQ(host.returns.size(), 1u);
    EXPECT_EQ(host.returns[0].second, whole);
}

INSTANTIATE_TEST_SUITE_P(
    Results, CompactWideResult,
    ::testing::Values(
        WideResult{"(H2O)/6.02214076E23", u'.', "2.99150762460757E-23", "2.9", "E-23"},
        WideResult{"123456789*987654321/7", u'.', "1.7418947301805E+16", "1.7", "E+16"},
        WideResult{"-1/7000000", u'.', "-1.42857142857143E-07", "-1.4", "E-07"},
        WideResult{"(H2O)/6,02214076E23", u',', "2,99150762460757E-23", "2,9", "E-23"}),
    RowName<&WideResult::whole>{});

TEST_F(CompactWideResult, ThatFitsIsPaintedAsItIsWithoutATooltip) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("h2o"), 0));
    press(Qt::Key_Return);
    EXPECT_EQ(window->result()->paintedText(), "18.01528");
    EXPECT_EQ(result().toolTip(), "");
    EXPECT_EQ(result().accessibleName(), "Result");
}

TEST_F(CompactWideResult, ThatIsAMessageIsCutAtItsEnd) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Xo"), 0));
    press(Qt::Key_Return);
    const QString painted = window->result()->paintedText();
    EXPECT_TRUE(painted.startsWith(QStringLiteral("Xo is"))) << painted.toStdString();
    EXPECT_EQ(painted.back(), kEllipsis);
    EXPECT_EQ(result().toolTip(), "Xo isn't chemical symbol!");
}

struct Elision {
    const char* result;
    char16_t decimalSep;
    const char* painted;  // the field is given just the width of this
};

void PrintTo(const Elision& c, std::ostream* out) {
    *out << c.result << " as " << c.painted;
}

class ResultElision : public ::testing::TestWithParam<Elision> {};

// Given just the room for the expected text, the longest shortening that fits is that one.
TEST_P(ResultElision, LeavesOutMantissaDigitsOnly) {
    const Elision& c = GetParam();
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
    const QString painted = QString::fromUtf8(c.painted);
    EXPECT_EQ(elideResult(QString::fromUtf8(c.result), metrics, metrics.horizontalAdvance(painted),
                          QChar(c.decimalSep)),
              painted);
}

INSTANTIATE_TEST_SUITE_P(Widths, ResultElision,
                         ::testing::Values(Elision{"2.99150762460757E-23", u'.', "2.99…E-23"},
                                           Elision{"2.99150762460757E-23", u'.', "2…E-23"},
                                           Elision{"1E+300", u'.', "1E+300"},  // fits
                                           Elision{"-1.42857142857143E-07", u'.', "-1.428…E-07"},
                                           Elision{"0.333333333333333", u'.', "0.3333…"},
                                           Elision{"2,99150762460757E-23", u',', "2,991…E-23"},
                                           // Whole digits that do not fit go into exponent form.
                                           Elision{"562949953421312", u'.', "5.629…E+14"},
                                           Elision{"-123456789012345.5", u'.', "-1.23…E+14"},
                                           Elision{"1234567890", u',', "1,2…E+09"}),
                         RowName<&Elision::painted>{});

// Only the separator in use makes a number: anything else is a text, cut at its end.
TEST(ResultElisionOfText, CutsItAtItsEnd) {
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
    for (const char* text : {"2,99150762460757E-23", "5.5.5.5.5.5.5.5", "Syntax error!"}) {
        const QString whole = QString::fromUtf8(text);
        const QString painted =
            elideResult(whole, metrics, metrics.horizontalAdvance(whole.left(8)), u'.');
        EXPECT_EQ(painted.back(), kEllipsis) << text;
        EXPECT_TRUE(whole.startsWith(painted.chopped(1))) << text;
        EXPECT_GE(painted.size(), 5) << text;
    }
}

}  // namespace
}  // namespace quorvane::testing
