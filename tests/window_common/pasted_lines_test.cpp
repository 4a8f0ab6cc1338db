/*
 * Checks how a pasted text is split into lines: CR LF, LF and a lone CR each end one, and a single
 * break at the very end adds no empty line. Each row gives the text and the exact lines, empty
 * ones and blanks included.
 */
#include "window_common/pasted_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/row_name.h"

namespace quorvane {
namespace {

using test_support::RowName;

struct LinesCase {
    const char* name;
    const char16_t* text;
    std::vector<std::u16string> lines;
};

class PastedLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(PastedLines, EndAtCrLfLfOrALoneCr) {
    const LinesCase& c = GetParam();
    QStringList expected;
    for (const std::u16string& line : c.lines) expected << QString::fromStdU16String(line);
    EXPECT_EQ(pastedLines(QString::fromUtf16(c.text)), expected);
}

// CR CR LF is a lone CR and then a CR LF, hence two breaks, and LF CR is two as well because only
// CR LF forms a pair. An empty text and a break alone both give one empty line.
INSTANTIATE_TEST_SUITE_P(
    Breaks, PastedLines,
    ::testing::Values(LinesCase{"no break", u"H2O", {u"H2O"}}, LinesCase{"nothing", u"", {u""}},
                      LinesCase{"one break at the end is dropped", u"H2O\r\n", {u"H2O"}},
                      LinesCase{"a break alone", u"\n", {u""}},
                      LinesCase{"only one break at the end is dropped", u"H2O\n\n", {u"H2O", u""}},
                      LinesCase{"LF", u"H2O\nNaCl", {u"H2O", u"NaCl"}},
                      LinesCase{"CR LF", u"H2O\r\nNaCl\r\n", {u"H2O", u"NaCl"}},
                      LinesCase{"lone CR", u"H2O\rNaCl\r", {u"H2O", u"NaCl"}},
                      LinesCase{"CR CR LF ends two", u"H2O\r\r\nNaCl", {u"H2O", u"", u"NaCl"}},
                      LinesCase{"LF CR ends two", u"H2O\n\rNaCl", {u"H2O", u"", u"NaCl"}},
                      LinesCase{"empty lines stay", u"\nH2O\n\nNaCl", {u"", u"H2O", u"", u"NaCl"}},
                      LinesCase{"blanks stay", u" H2O \n ", {u" H2O ", u" "}}),
    RowName<&LinesCase::name>{});

}  // namespace
}  // namespace quorvane
