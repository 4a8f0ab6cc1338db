// A result is a number, a message, or a text without operation handed back as
// it was typed ("5.5.5", "E68", "5%"). A function marker that found no operand
// or a hydrate dot that joined nothing makes it none of these: such an entry
// gives "Syntax error!" in the compact window's raw text and in the main
// window's formats, whichever way the evaluator went.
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

struct EntryCase {
    std::u16string entry;
    bool formulasAsUnits;
    std::u16string result;
    char16_t decimalSep = u'.';
};

std::u16string resultOf(const EntryCase& c, const DisplayAction& display) {
    Engine engine(c.decimalSep);
    engine.formulasAsUnits = c.formulasAsUnits;
    RecordingEntry entry(c.entry);
    RecordingHistory history;
    engine.request(entry, display, history);
    return history.pairs.at(0).second;
}

// The entry's translation, as the evaluator meets it.
std::u16string translated(const EntryCase& c) {
    Engine engine(c.decimalSep);
    engine.formulasAsUnits = c.formulasAsUnits;
    engine.workText = c.entry;
    engine.normalizeEntry();
    engine.rewriteChemistNotation();
    engine.translateFormula();
    return engine.workText;
}

class NoNumberResultTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(NoNumberResultTest, EveryWindowAndEveryEvaluatorWayShowsTheSame) {
    const EntryCase& c = GetParam();
    EXPECT_EQ(resultOf(c, showUnchanged), c.result) << "raw, as the compact window shows it";
    const Separators separators = Separators::forDecimal(c.decimalSep);
    for (const NumberFormat format :
         {NumberFormat::Automatic, NumberFormat::General, NumberFormat::Scientific}) {
        const DisplayAction display = [&](const std::u16string& workText) {
            return formatResult(workText, format, 2, false, c.decimalSep, separators).text;
        };
        EXPECT_EQ(resultOf(c, display), c.result) << "format " << static_cast<int>(format);
    }
    Engine stepByStep(c.decimalSep);
    stepByStep.workText = translated(c);
    stepByStep.calculateTextStepByStep();
    EXPECT_EQ(stepByStep.workText, c.result) << "step by step";
}

INSTANTIATE_TEST_SUITE_P(
    MarkerOrDotLeft, NoNumberResultTest,
    ::testing::Values(
        EntryCase{u"Clog", false, u"Syntax error!"}, EntryCase{u"Hlog100", false, u"Syntax error!"},
        EntryCase{u"Cln2", false, u"Syntax error!"}, EntryCase{u"Cln2", true, u"Syntax error!"},
        EntryCase{u"Cln2", false, u"Syntax error!", u','},
        EntryCase{u"(Clog)", false, u"Syntax error!"},
        EntryCase{u"CuSO4·5H2O·", true, u"Syntax error!"},
        EntryCase{u"CuSO4·5H2O·", false, u"Syntax error!"},
        EntryCase{u"H2O·", true, u"Syntax error!"}, EntryCase{u"H2O·", false, u"Syntax error!"},
        EntryCase{u"·5", false, u"Syntax error!"}, EntryCase{u"5·5", false, u"Syntax error!"},
        EntryCase{u"5,5·5", false, u"Syntax error!", u','},
        EntryCase{u"H·", false, u"Syntax error!"}, EntryCase{u"H·", true, u"Syntax error!"},
        EntryCase{u"H•", false, u"Syntax error!"}, EntryCase{u"(H⋅)", false, u"Syntax error!"},
        EntryCase{u"NaCl∙", true, u"Syntax error!"}),
    (RowName<&EntryCase::entry, &EntryCase::formulasAsUnits>{}));

INSTANTIATE_TEST_SUITE_P(
    EchoedAsTyped, NoNumberResultTest,
    ::testing::Values(EntryCase{u"5.5.5", false, u"5.5.5"}, EntryCase{u"5.5.5", true, u"5.5.5"},
                      EntryCase{u"5,5,5", false, u"5,5,5", u','}, EntryCase{u"E68", false, u"E68"},
                      EntryCase{u"5%", false, u"5%"}, EntryCase{u"5%", true, u"5%"}),
    (RowName<&EntryCase::entry, &EntryCase::formulasAsUnits>{}));

}  // namespace
}  // namespace quorvane
