#include <functional>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using MainWindowCalculation = MainWindowTest;

struct Trigger {
    const char* name;
    std::function<void(MainWindowTest&)> run;
};
void PrintTo(const Trigger& trigger, std::ostream* out) {
    *out << trigger.name;
}

class CalculationTrigger : public MainWindowTest, public ::testing::WithParamInterface<Trigger> {};

TEST_P(CalculationTrigger, ShowsTheNormalizedEntryItsTranslationAndTheResult) {
    type("H2SO4");
    GetParam().run(*this);
    EXPECT_EQ(entry().text(), "H2SO4");
    EXPECT_EQ(entry().toolTip(), "1.00794*2+32.066+15.9994*4");
    // 1.00794 * 2 + 32.066 + 15.9994 * 4, shown in the Automatic format.
    EXPECT_EQ(result().text(), "98.07948");
    EXPECT_DOUBLE_EQ(result().font().pointSizeF(), 12);
    EXPECT_TRUE(result().font().bold());
    EXPECT_EQ(historyEntries(), QStringList{"H2SO4"});
    EXPECT_EQ(historyResults(), QStringList{"98.07948"});
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    EXPECT_EQ(entry().cursorPosition(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    EachTrigger, CalculationTrigger,
    ::testing::Values(
        Trigger{"Enter", [](MainWindowTest& t) { t.press(Qt::Key_Return); }},
        Trigger{"KeypadEnter",
                [](MainWindowTest& t) { t.press(Qt::Key_Enter, Qt::KeypadModifier); }},
        Trigger{"EqualsKey", [](MainWindowTest& t) { t.click(t.button("cmdEnter")); }}),
    [](const ::testing::TestParamInfo<Trigger>& info) { return std::string(info.param.name); });

struct ShownCase {
    const char* entry;
    const char* caption;
    qreal points;
};

TEST_F(MainWindowCalculation, NumbersShowInTwelvePointTypeAndAnythingElseInTen) {
    const ShownCase cases[] = {
        {"2*(1+(3+4))", "16", 12},
        {"1/0", "Cannot divide by zero!", 10},  // an error message of the evaluator
        {"2+", "Syntax error!", 10},
        {"", "", 10},  // an empty entry gives an empty result
        {"5.50", "5.5", 12},
        {"1e400", "1E400", 10},  // beyond the double range, shown unchanged
    };
    for (const ShownCase& shown : cases) {
        calculate(QString::fromUtf8(shown.entry));
        EXPECT_EQ(result().text(), QString::fromUtf8(shown.caption)) << shown.entry;
        EXPECT_DOUBLE_EQ(result().font().pointSizeF(), shown.points) << shown.entry;
        EXPECT_TRUE(result().font().bold()) << shown.entry;
    }
    EXPECT_EQ(historyEntries().size(), 6);
}

// A function marker that found no operand, or a hydrate dot that joined
// nothing, is no result: the window shows the message, as for any syntax error.
TEST_F(MainWindowCalculation, AResultLeftWithAMarkerOrADotIsASyntaxError) {
    for (const bool formulasAsUnits : {false, true}) {
        engine->formulasAsUnits = formulasAsUnits;
        for (const QString& typed :
             {QStringLiteral("Clog"), QStringLiteral("Hlog100"), QStringLiteral("H\u00B7"),
              QStringLiteral("5\u00B75"), QStringLiteral("CuSO4\u00B75H2O\u00B7")}) {
            calculate(typed);
            EXPECT_EQ(result().text(), "Syntax error!") << typed.toStdString() << formulasAsUnits;
            EXPECT_DOUBLE_EQ(result().font().pointSizeF(), 10) << typed.toStdString();
        }
        calculate("5%");  // no operation, marker or dot: shown as typed
        EXPECT_EQ(result().text(), "5%");
    }
}

TEST_F(MainWindowCalculation, LowerCaseSymbolsAreSettledInTheEntry) {
    type("nacl");
    press(Qt::Key_Return);
    EXPECT_EQ(entry().text(), "NaCl");
    EXPECT_EQ(entry().toolTip(), "22.98977+35.4527");
}

TEST_F(MainWindowCalculation, AnUnknownSymbolStandsSelectedAndTheNextRequestPutsTheCaretBack) {
    type("xo");
    press(Qt::Key_Return);
    EXPECT_EQ(entry().text(), "Xo");
    EXPECT_EQ(result().text(), "Xo isn't chemical symbol!");
    EXPECT_EQ(entry().selectedText(), "Xo");
    EXPECT_EQ(historyResults(), QStringList{"Xo isn't chemical symbol!"});

    calculate("h2o");
    EXPECT_FALSE(entry().hasSelectedText());
    EXPECT_EQ(entry().cursorPosition(), 3);
}

TEST_F(MainWindowCalculation, TheCaretKeepsItsIndexWhenTheEntryIsNormalized) {
    // The blank is dropped and the letters change case, left of the caret.
    type("2 nacl");
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    EXPECT_EQ(entry().text(), "2NaCl");
    EXPECT_EQ(entry().cursorPosition(), 4);
}

TEST_F(MainWindowCalculation, EachHistoryLinePairsAnEntryWithItsOwnShownResult) {
    calculate("1+1");
    calculate("2*3");
    calculate("2*3");  // duplicates stay
    EXPECT_EQ(historyEntries(), (QStringList{"1+1", "2*3", "2*3"}));
    EXPECT_EQ(historyResults(), (QStringList{"2", "6", "6"}));
}

TEST_F(MainWindowCalculation, PickingFromTheHistoryRecalculatesWithoutAppending) {
    calculate("h2o");
    calculate("1+1");
    entries().setFocus();
    // The user opens the drop-down and picks the first entry with the keyboard.
    entries().showPopup();
    QAbstractItemView* list = entries().view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(entry().text(), "H2O");
    EXPECT_EQ(result().text(), "18.01528");
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "1+1"}));
    EXPECT_EQ(QApplication::focusWidget(), &entry());

    calculate("2*3");
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "1+1", "2*3"}));
    EXPECT_EQ(historyResults(), (QStringList{"18.01528", "2", "6"}));
}

TEST_F(MainWindowCalculation, TheHistoryHoldsTheResultInTheFormatShownThen) {
    window->menus().mnuNumber->trigger();
    click(child(QStringLiteral("optNumber_0")));  // General, 2 decimals
    calculate("H2SO4");
    click(child(QStringLiteral("optNumber_2")));  // Automatic again
    calculate("H2SO4");
    EXPECT_EQ(historyResults(), (QStringList{"98.08", "98.07948"}));
}

TEST_F(MainWindowCalculation, WithCommaAsDecimalSeparatorTheMassesCarryCommas) {
    ASSERT_NO_FATAL_FAILURE(open(u','));
    type("h2o");
    press(Qt::Key_Return);
    EXPECT_EQ(entry().toolTip(), "1,00794*2+15,9994");
    EXPECT_EQ(result().text(), "18,01528");
}

TEST_F(MainWindowCalculation, ATaskLineIsCalculatedThroughTheWindowsRequest) {
    window->calculate(QStringLiteral("h2o"));
    EXPECT_EQ(entry().text(), "H2O");
    EXPECT_EQ(historyEntries(), QStringList{"H2O"});
}

}  // namespace
}  // namespace quorvane::testing
