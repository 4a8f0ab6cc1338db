#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/passes/engine.h"
#include "recording_entry.h"

namespace quorvane {
namespace {

using testing::RecordingEntry;
using testing::RecordingHistory;
using testing::showUnchanged;

// Ordinary arithmetic as a new user types it: what the entry shows, the
// translation in its tooltip, and the result.
struct ArithmeticCase {
    std::u16string entry;
    std::u16string shown;
    std::u16string toolTip;
    std::u16string result;
    std::u16string marked = {};  // the calculation form, where the row is about it
};

std::u16string withComma(std::u16string text) {
    std::replace(text.begin(), text.end(), u'.', u',');
    return text;
}

std::string readable(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

void PrintTo(const ArithmeticCase& row, std::ostream* out) {
    *out << readable(row.entry);
}

class ArithmeticTest : public ::testing::TestWithParam<std::tuple<ArithmeticCase, char16_t>> {};

TEST_P(ArithmeticTest, ShowsTranslatesAndCalculates) {
    const auto& [row, decimalSep] = GetParam();
    const auto local = [&](const std::u16string& text) {
        return decimalSep == u',' ? withComma(text) : text;
    };
    Engine engine(decimalSep);
    RecordingEntry entry(local(row.entry));
    RecordingHistory history;
    engine.request(entry, showUnchanged, history);
    EXPECT_EQ(entry.text(), local(row.shown));
    EXPECT_EQ(entry.toolTip(), local(row.toolTip));
    ASSERT_EQ(history.pairs.size(), 1u);
    EXPECT_EQ(history.pairs[0].second, local(row.result));
    if (!row.marked.empty()) {
        Engine normalizer(decimalSep);
        normalizer.workText = local(row.entry);
        normalizer.normalizeEntry();
        EXPECT_EQ(normalizer.markedText, local(row.marked));
    }
}

std::string caseName(const ::testing::TestParamInfo<ArithmeticTest::ParamType>& info) {
    const auto& [row, decimalSep] = info.param;
    std::string name = std::to_string(info.index) + "_";
    for (char16_t c : row.entry) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            name.push_back(static_cast<char>(c));
        } else {
            name.push_back('_');
        }
    }
    return name + (decimalSep == u',' ? "_comma" : "_point");
}

#define ARITHMETIC_TABLE(table, ...)                                                       \
    INSTANTIATE_TEST_SUITE_P(                                                              \
        table, ArithmeticTest,                                                             \
        ::testing::Combine(::testing::Values(__VA_ARGS__), ::testing::Values(u'.', u',')), \
        caseName)

// A double minus after "^" or "/" negates the operand that follows as a whole.
ARITHMETIC_TABLE(
    DoubleMinusAfterPowerOrDivision,
    ArithmeticCase{u"5^--2", u"5^- -2", u"5^(-1*-2)", u"25", u"5^(-1*-2)"},
    ArithmeticCase{u"3/--85", u"3/- -85", u"3/(-1*-85)", u"0.0352941176470588", u"3/(-1*-85)"},
    ArithmeticCase{u"6.41E-9/---9", u"6.41E-9/- - -9", u"6.41E-9/(-1*-1*-9)",
                   u"-7.12222222222222E-10", u"6.41E-9/(-1*-1*-9)"},
    ArithmeticCase{u"7^---0.5", u"7^- - -0.5", u"7^(-1*-1*-0.5)", u"0.377964473009227"},
    // A "1*-" typed after the run is not part of it.
    ArithmeticCase{u"529^----1*-3E-7", u"529^- - - -1*-3E-7", u"529^(-1*-1*-1*-1)*-3E-7",
                   u"-0.0001587", u"529^(-1*-1*-1*-1)*-3E-7"},
    // The count after a symbol stays outside the bracket.
    ArithmeticCase{u"2/--H2", u"2/- -H2", u"2/(-1*-1.00794)*2", u"3.96849018790802", u"2/(-1*-H)2"},
    // After "/" the operand takes in its powers, after "^" none.
    ArithmeticCase{u"2/--3^2", u"2/- -3^2", u"2/(-1*-3^2)", u"-0.222222222222222"},
    ArithmeticCase{u"2^--3^2", u"2^- -3^2", u"2^(-1*-3)^2", u"64"},
    ArithmeticCase{u"2^--(1+1)", u"2^- -(1+1)", u"2^(-1*-1*(1+1))", u"4", u"2^(-1*-(1+1))"},
    ArithmeticCase{u"2^--(3^--1)", u"2^- -(3^- -1)", u"2^(-1*-1*(3^(-1*-1)))", u"8",
                   u"2^(-1*-(3^(-1*-1)))"},
    // Nothing after the signs: the bracket closes right there.
    ArithmeticCase{u"5^--", u"5^- -", u"5^(-1*-)", u"Syntax error!", u"5^(-1*-)"},
    // A plus after the minus is dropped first, so no double minus is left to mend.
    ArithmeticCase{u"5^--+2", u"5^--2", u"5^--2", u"Syntax error!", u"5^--2"});

// A negated bracket or logarithm after "^" or "/" is bracketed with its factor.
ARITHMETIC_TABLE(
    NegatedBracketOrLogarithm, ArithmeticCase{u"2^-(1+1)", u"2^-(1+1)", u"2^(-1*(1+1))", u"0.25"},
    ArithmeticCase{u"2/-(1+1)", u"2/-(1+1)", u"2/(-1*(1+1))", u"-1"},
    ArithmeticCase{u"9/-ln778", u"9/-ln778", u"9/(-1*ln778)", u"-1.35201588458087"},
    ArithmeticCase{u"2^-ln3", u"2^-ln3", u"2^(-1*ln3)", u"0.466965448365937"},
    ArithmeticCase{u"2/-(3)^2", u"2/-(3)^2", u"2/(-1*(3)^2)", u"-0.222222222222222"},
    ArithmeticCase{u"2^-(1)^2", u"2^-(1)^2", u"2^(-1*(1))^2", u"0.25"},
    ArithmeticCase{u"2^-(2^-(1))", u"2^-(2^-(1))", u"2^(-1*(2^(-1*(1))))", u"0.707106781186548"},
    ArithmeticCase{u"8/-(2)*3", u"8/-(2)*3", u"8/(-1*(2))*3", u"-12"},
    ArithmeticCase{u"2/-(H2O)", u"2/-(H2O)", u"2/(-1*(1.00794*2+15.9994))", u"-0.111016870123584"},
    // Without its ")" the bracket runs to the end, where the closing one is written.
    ArithmeticCase{u"2^-(1+1", u"2^-(1+1", u"2^(-1*(1+1)", u"Missing right bracket ')' !"});

// A subtraction before a power leaves the sign off the base.
ARITHMETIC_TABLE(SubtractionBeforePower, ArithmeticCase{u"2-3^2", u"2-3^2", u"2+-1*3^2", u"-7"},
                 ArithmeticCase{u"2--3^2", u"2- -3^2", u"2+-1*-3^2", u"-7"},
                 ArithmeticCase{u"2-1.e+5^2", u"2-1.E+5^2", u"2+-1*1.E+5^2", u"-9999999998"},
                 ArithmeticCase{u"-1-25^4", u"-1-25^4", u"-1+-1*25^4", u"-390626"},
                 ArithmeticCase{u"30-57**-2", u"30-57^-2", u"30+-1*57^-2", u"29.9996922129886"},
                 ArithmeticCase{u"10-2^2*3", u"10-2^2*3", u"10+-1*2^2*3", u"-2"},
                 ArithmeticCase{u"2-H^2", u"2-H^2", u"2+-1*1.00794^2", u"0.9840569564"},
                 ArithmeticCase{u"H2O-2^2", u"H2O-2^2", u"1.00794*2+15.9994+-1*2^2", u"14.01528"},
                 // An "E" without digits is no exponent: the power follows no number.
                 ArithmeticCase{u"2-3E^2", u"2-3E^2", u"2+-3E^2", u"Syntax error!"},
                 ArithmeticCase{u"2-3*4", u"2-3*4", u"2+-3*4", u"-10"});

// Logarithms on both operands of one operation.
ARITHMETIC_TABLE(LogarithmsOnBothOperands,
                 ArithmeticCase{u"ln2/ln3", u"ln2/ln3", u"ln2/ln3", u"0.630929753571457"},
                 ArithmeticCase{u"1+ln2*ln3", u"1+ln2*ln3", u"1+ln2*ln3", u"1.76150001041881"},
                 ArithmeticCase{u"ln2^ln2", u"ln2^ln2", u"ln2^ln2", u"0.775655037034575"},
                 // The left one is applied first, so its message wins.
                 ArithmeticCase{u"ln0/ln(0-1)", u"ln0/ln(0-1)", u"ln0/ln(0+-1)",
                                u"Logarithm of a zero!"},
                 ArithmeticCase{u"ln(0-1)/ln0", u"ln(0-1)/ln0", u"ln(0+-1)/ln0",
                                u"Logarithm of a negative number!"},
                 // A logarithm's message wins over an operand that is no number.
                 ArithmeticCase{u"5.5.5*ln0", u"5.5.5*ln0", u"5.5.5*ln0", u"Logarithm of a zero!"});

// The decimal logarithm is exact on powers of ten.
ARITHMETIC_TABLE(DecimalLogarithm, ArithmeticCase{u"log1000", u"log1000", u"log1000", u"3"},
                 ArithmeticCase{u"(-2)^log1000", u"(-2)^log1000", u"(-2)^log1000", u"-8"},
                 // With an "E" the translation takes its second pass, which shows the factor.
                 ArithmeticCase{u"log1E-6", u"log1E-6", u"1*log1E-6", u"-6"},
                 ArithmeticCase{u"5-log100", u"5-log100", u"5+-1*log100", u"3"});

// Conventions the mends keep.
ARITHMETIC_TABLE(KeptConventions, ArithmeticCase{u"-2^2", u"-2^2", u"-2^2", u"4"},
                 ArithmeticCase{u"2*-3^2", u"2*-3^2", u"2*-3^2", u"18"},
                 ArithmeticCase{u"2+-3^2", u"2+-3^2", u"2+-3^2", u"11"},
                 ArithmeticCase{u"2/-3^2", u"2/-3^2", u"2/-3^2", u"0.222222222222222"},
                 ArithmeticCase{u"--3^2", u"- -3^2", u"-1*-3^2", u"-9"},
                 ArithmeticCase{u"2*--3^2", u"2*- -3^2", u"2*-1*-3^2", u"-18"},
                 ArithmeticCase{u"2^3^2", u"2^3^2", u"2^3^2", u"64"},
                 ArithmeticCase{u"2^-3^2", u"2^-3^2", u"2^-3^2", u"0.015625"},
                 ArithmeticCase{u"ln2^2", u"ln2^2", u"ln2^2", u"0.480453013918201"},
                 ArithmeticCase{u"2H2O", u"2H2O", u"2+1.00794*2+15.9994", u"20.01528"},
                 ArithmeticCase{u"NaCl*2", u"NaCl*2", u"22.98977+35.4527*2", u"93.89517"},
                 ArithmeticCase{u"5--3", u"5- -3", u"5+-1*-3", u"8"},
                 ArithmeticCase{u"2-ln3", u"2-ln3", u"2+-1*ln3", u"0.90138771133189"},
                 ArithmeticCase{u"2-(3)^2", u"2-(3)^2", u"2+-1*(3)^2", u"-7"});

}  // namespace
}  // namespace quorvane
