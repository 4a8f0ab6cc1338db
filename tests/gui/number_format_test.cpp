/*
 * Drives the number format panel with key presses and clicks and checks how the last result is
 * then written. The fixture opens the window and the panel, and its accessors find the widgets by
 * object name. A test picks a format, sets the decimals by text or scroll bar, calculates, and
 * compares the caption. The decimals text and the scroll bar stand for one number, which a ticked
 * separator box holds at two under General. The decimals widgets start disabled, so a format that
 * uses them has to be chosen before they are touched.
 */
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <functional>

#include "main_window/decimals_scroll_bar.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

class NumberFormatTest : public MainWindowTest {
  public:
    // Ctrl+F toggles the panel, so a test that opens another window has to press it again for that
    // one.
    void SetUp() override {
        MainWindowTest::SetUp();
        press(Qt::Key_F, Qt::ControlModifier);  // View > Number Format...
        ASSERT_TRUE(panel().isVisible());
    }

    QWidget& panel() const { return child(QStringLiteral("frmNumber")); }
    // 0 is General, 1 Scientific and 2 Automatic.
    QRadioButton& option(int index) const {
        return child<QRadioButton>(QStringLiteral("optNumber_%1").arg(index));
    }
    QLineEdit& decimals() const { return child<QLineEdit>(QStringLiteral("txtDecimala")); }
    // Compare decimals(), not value(): the slider's minimum is the end with the most decimals, so
    // the two run in opposite directions.
    DecimalsScrollBar& bar() const {
        return child<DecimalsScrollBar>(QStringLiteral("vsbDecimala"));
    }
    QCheckBox& separator() const { return child<QCheckBox>(QStringLiteral("chkTisuca")); }
    QWidget& decimalsLabel() const { return child(QStringLiteral("lblDecimala")); }

    // Replaces the decimals text as the user does: select all, then type.
    void typeDecimals(const QString& text) {
        decimals().setFocus();
        decimals().selectAll();
        // Typing an empty text would leave the selected one in place, so Backspace deletes it.
        // Otherwise the decimals change with every key: "12" passes through "1".
        if (text.isEmpty()) {
            press(Qt::Key_Backspace);
        } else {
            type(text);
        }
    }
    // A click on one of the scroll bar's arrows.
    void clickArrow(QStyle::SubControl arrow) {
        // The option is filled in by hand because QScrollBar's own initStyleOption() is protected.
        // The style needs the range, position and steps to work out where the arrow lies.
        QStyleOptionSlider option;
        option.initFrom(&bar());
        option.orientation = Qt::Vertical;
        option.minimum = bar().minimum();
        option.maximum = bar().maximum();
        option.sliderPosition = bar().sliderPosition();
        option.sliderValue = bar().value();
        option.singleStep = bar().singleStep();
        option.pageStep = bar().pageStep();
        option.subControls = QStyle::SC_All;
        const QRect rect =
            bar().style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar());
        QTest::mouseClick(&bar(), Qt::LeftButton, {}, rect.center());
    }
    // The upper arrow is the style's "subtract line": it lowers the slider's value and so raises
    // the decimals.
    void clickUp() { clickArrow(QStyle::SC_ScrollBarSubLine); }
    void clickDown() { clickArrow(QStyle::SC_ScrollBarAddLine); }
};

TEST_F(NumberFormatTest, StartsWithAutomaticAndTheDecimalsWidgetsDisabled) {
    EXPECT_TRUE(option(2).isChecked());
    EXPECT_FALSE(option(0).isChecked());
    EXPECT_FALSE(option(1).isChecked());
    EXPECT_EQ(decimals().text(), "2");
    EXPECT_EQ(bar().decimals(), 2);
    EXPECT_FALSE(separator().isChecked());
    // The casts give the braced list a single element type.
    for (QWidget* widget : {static_cast<QWidget*>(&decimals()), static_cast<QWidget*>(&bar()),
                            static_cast<QWidget*>(&separator()), &decimalsLabel()}) {
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
        // ...and looks it: its text is drawn greyed, not in the enabled colour.
        const QPalette& colours = widget->palette();
        EXPECT_NE(colours.color(QPalette::Disabled, QPalette::WindowText),
                  colours.color(QPalette::Active, QPalette::WindowText))
            << widget->objectName().toStdString();
    }
    EXPECT_EQ(panel().property("title").toString(), "Number format ");
    // Opening the panel leaves the focus in the entry, so the user can go on typing.
    EXPECT_EQ(QApplication::focusWidget(), &entry());
}

// One row: the settings, what is calculated, and the caption expected. decimalsText is typed just
// for General and Scientific rows without the separator.
struct FormatCase {
    int option;
    const char* decimalsText;
    bool separatorTicked;
    const char* entry;
    const char* caption;
};

TEST_F(NumberFormatTest, ShowsTheResultInTheChosenFormat) {
    // The rows share one window, so each starts from the settings the last one left. 2.675 has to
    // give 2.68 although the nearest double lies slightly below it and would round to 2.67. 9.995
    // rounds up to 10.00, which moves the exponent: 1.00 E+01.
    const FormatCase cases[] = {
        {2, "2", false, "98.07848", "98.07848"},
        {0, "2", false, "98.07848", "98.08"},
        {0, "0", false, "98.07848", "98."},
        {0, "12", false, "98.07848", "98.078480000000"},
        {0, "2", false, "0.5", "0.50"},
        {0, "2", false, "-0.001", "-0.00"},
        {0, "2", false, "2.675", "2.68"},
        {0, "2", true, "1000", "1,000.00"},
        {0, "2", true, "98.07848", "98.08"},
        {1, "2", false, "1000", "1.00 E+03"},
        {1, "2", false, "0.000123", "1.23 E-04"},
        {1, "2", false, "-98.07848", "-9.81 E+01"},
        {1, "0", false, "1000", "1. E+03"},
        {1, "2", false, "9.995", "1.00 E+01"},
        {2, "2", false, "2^70", "1.18059162071741E+21"},
    };
    for (const FormatCase& c : cases) {
        // The box can be clicked under General alone, so that format is chosen first, even when
        // the row then goes on to another.
        if (separator().isChecked() != c.separatorTicked) {
            click(option(0));
            click(separator());
        }
        click(option(c.option));
        // Automatic disables the decimals text, and a ticked separator puts it back to 2, so
        // typing would achieve nothing in those rows.
        if (c.option != 2 && !c.separatorTicked) typeDecimals(QString::fromLatin1(c.decimalsText));
        calculate(QString::fromLatin1(c.entry));
        EXPECT_EQ(result().text(), c.caption) << c.entry << " option " << c.option;
        EXPECT_DOUBLE_EQ(result().font().pointSizeF(), 12) << c.entry;
    }
}

TEST_F(NumberFormatTest, ChoosingAFormatShowsTheLastResultAgainAndEnablesItsWidgets) {
    calculate("98.07848");
    // Nothing is calculated again from here on; the click alone rewrites the kept value, 98.07848,
    // from its full digits and not from the rounded caption.
    click(option(0));
    EXPECT_EQ(result().text(), "98.08");
    EXPECT_TRUE(decimals().isEnabled());
    EXPECT_TRUE(bar().isEnabled());
    EXPECT_TRUE(separator().isEnabled());
    EXPECT_TRUE(decimalsLabel().isEnabled());

    click(option(1));
    EXPECT_EQ(result().text(), "9.81 E+01");
    EXPECT_TRUE(decimals().isEnabled());
    EXPECT_FALSE(separator().isEnabled());

    click(option(2));
    EXPECT_EQ(result().text(), "98.07848");
    EXPECT_FALSE(decimals().isEnabled());
    EXPECT_FALSE(bar().isEnabled());
    EXPECT_FALSE(decimalsLabel().isEnabled());
    EXPECT_TRUE(panel().isVisible());  // choosing leaves the panel open
}

TEST_F(NumberFormatTest, ChangingTheFormatBeforeAnyCalculationEmptiesTheResult) {
    click(option(0));
    EXPECT_EQ(result().text(), "");
    // The empty caption has the 10 point font; a shown result has 12.
    EXPECT_DOUBLE_EQ(result().font().pointSizeF(), 10);
}

TEST_F(NumberFormatTest, ChangingTheFormatAfterClearListShowsTheLastResultAgain) {
    calculate("1000");
    // Clearing the list does not forget the last result, so the format change can still show it.
    window->menus().mnuClear->trigger();
    click(option(1));
    EXPECT_EQ(result().text(), "1.00 E+03");
}

// One row: what is typed, then the text, the scroll bar's decimals and the caption it has to lead
// to.
struct DecimalsCase {
    const char* typed;
    const char* text;  // what the decimals text holds afterwards
    int bar;
    const char* caption;  // 98.07848 in General
};

TEST_F(NumberFormatTest, TheDecimalsTextAndScrollBarSettleOnOneNumberFromZeroToTwelve) {
    const DecimalsCase cases[] = {
        {"3", "3", 3, "98.078"},     {"15", "12", 12, "98.078480000000"},
        {"0", "0", 0, "98."},        {"99999", "12", 12, "98.078480000000"},
        {"2.5", "3", 3, "98.078"},  // rounded half away from zero
        {"", "", 3, "98.078"},      // ignored while retyping: the last value stays
        {"x", "x", 3, "98.078"},     {"-1", "-1", 3, "98.078"},
        {"7", "7", 7, "98.0784800"},
    };
    click(option(0));
    calculate("98.07848");
    for (const DecimalsCase& c : cases) {
        // These texts are not numbers the panel accepts, so the last good value stays. Typing 3
        // first makes that value known whatever the row before left. QByteArray compares the
        // characters, where == on the bare pointers would compare addresses.
        if (QByteArray(c.typed) == "-1" || QByteArray(c.typed) == "x" ||
            QByteArray(c.typed).isEmpty()) {
            typeDecimals(QStringLiteral("3"));
        }
        typeDecimals(QString::fromLatin1(c.typed));
        EXPECT_EQ(decimals().text(), c.text) << "typed " << c.typed;
        EXPECT_EQ(bar().decimals(), c.bar) << "typed " << c.typed;
        EXPECT_EQ(result().text(), c.caption) << "typed " << c.typed;
    }
}

TEST_F(NumberFormatTest, TheUpArrowRaisesTheDecimalsAndStopsAtTwelve) {
    click(option(1));
    calculate("1000");
    // From the initial 2, one step up gives 3 and two down give 1.
    clickUp();
    EXPECT_EQ(decimals().text(), "3");
    EXPECT_EQ(result().text(), "1.000 E+03");
    clickDown();
    clickDown();
    EXPECT_EQ(decimals().text(), "1");
    typeDecimals(QStringLiteral("12"));
    clickUp();
    EXPECT_EQ(decimals().text(), "12");
    EXPECT_EQ(bar().decimals(), 12);
    // Twelve clicks reach 0; the thirteenth shows that it stops there.
    for (int i = 0; i < 13; ++i) clickDown();
    EXPECT_EQ(decimals().text(), "0");
    EXPECT_EQ(bar().decimals(), 0);
}

TEST_F(NumberFormatTest, TheScrollBarsTopEndIsFifteenAndItsBottomEndZero) {
    click(option(0));
    bar().setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(decimals().text(), "3");
    // The slider's minimum gives the most decimals, held to twelve, and its maximum gives none.
    bar().triggerAction(QAbstractSlider::SliderToMinimum);  // the top end
    EXPECT_EQ(decimals().text(), "12");
    bar().triggerAction(QAbstractSlider::SliderToMaximum);  // the bottom end
    EXPECT_EQ(decimals().text(), "0");
}

TEST_F(NumberFormatTest, TheSeparatorBoxHoldsTheDecimalsAtTwoUnderGeneral) {
    click(option(0));
    typeDecimals(QStringLiteral("5"));
    calculate("1000");
    // Ticking the box throws the typed 5 away. The text and the bar stay enabled, yet a change to
    // either springs back to 2, as the 7 and the arrow click show.
    click(separator());
    EXPECT_EQ(decimals().text(), "2");
    EXPECT_FALSE(decimalsLabel().isEnabled());
    EXPECT_TRUE(decimals().isEnabled());
    EXPECT_TRUE(bar().isEnabled());
    EXPECT_EQ(result().text(), "1,000.00");

    typeDecimals(QStringLiteral("7"));
    EXPECT_EQ(decimals().text(), "2");
    clickUp();
    EXPECT_EQ(decimals().text(), "2");
    EXPECT_EQ(bar().decimals(), 2);

    // Under Scientific the box is disabled, keeps its tick, and no longer applies.
    click(option(1));
    EXPECT_FALSE(separator().isEnabled());
    EXPECT_TRUE(separator().isChecked());
    typeDecimals(QStringLiteral("4"));
    EXPECT_EQ(result().text(), "1.0000 E+03");
    // Back under General the kept tick applies again and turns the 4 into 2.
    click(option(0));
    EXPECT_EQ(decimals().text(), "2");
    EXPECT_EQ(result().text(), "1,000.00");

    // Unticking drops the grouping but keeps the two decimals it had forced.
    click(separator());
    EXPECT_TRUE(decimalsLabel().isEnabled());
    EXPECT_EQ(result().text(), "1000.00");
}

TEST_F(NumberFormatTest, EnterClosesThePanelInsteadOfCalculating) {
    entry().setText(QStringLiteral("h2o"));
    entry().setFocus();
    press(Qt::Key_Return);
    EXPECT_FALSE(panel().isVisible());
    // A calculation would have rewritten the text as H2O, so the small letters show that none took
    // place.
    EXPECT_EQ(entry().text(), "h2o");
    EXPECT_TRUE(entries().count() == 0);
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    press(Qt::Key_Return);  // with the panel hidden, Enter calculates
    EXPECT_EQ(entry().text(), "H2O");
}

TEST_F(NumberFormatTest, EnterOnAnotherFocusedButtonClicksThatButton) {
    entry().setText(QStringLiteral("h2o"));
    button("cmdClear").setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(entry().text(), "");
    decimals().setFocus();
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(panel().isVisible());
}

// One way to open or close the panel; the name serves the failure messages and picks out Close,
// which hides but does not toggle.
struct OpenCloseCase {
    const char* how;
    std::function<void(NumberFormatTest&)> run;
};

TEST_F(NumberFormatTest, TheNumberFormatCommandTogglesThePanelAndPutsTheFocusInTheEntry) {
    const OpenCloseCase ways[] = {
        {"Ctrl+F", [](NumberFormatTest& t) { t.press(Qt::Key_F, Qt::ControlModifier); }},
        {"result label", [](NumberFormatTest& t) { t.click(t.result()); }},
        {"result panel",
         [](NumberFormatTest& t) {
             QWidget& panel = t.child(QStringLiteral("picRezultat"));
             // Near the corner, to hit the result panel itself and not the label lying on it.
             QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(3, 3));
         }},
        {"Close", [](NumberFormatTest& t) { t.click(t.button("cmdHide")); }},
    };
    for (const OpenCloseCase& way : ways) {
        const bool wasShown = panel().isVisible();
        // The focus is moved away first, so that finding it in the entry afterwards proves the
        // command put it there.
        decimals().setFocus();
        way.run(*this);
        if (QByteArray(way.how) == "Close") {
            EXPECT_FALSE(panel().isVisible()) << way.how;
        } else {
            EXPECT_EQ(panel().isVisible(), !wasShown) << way.how;
        }
        EXPECT_EQ(QApplication::focusWidget(), &entry()) << way.how;
        // The next way starts with the panel shown again, which Close needs for its button to be
        // clickable.
        if (!panel().isVisible()) press(Qt::Key_F, Qt::ControlModifier);
    }
}

TEST_F(NumberFormatTest, ALocalesGroupingAndDecimalSeparatorsAreUsed) {
    // With a decimal comma the point does the grouping: 1234567,891 rounds to two decimals and
    // becomes 1.234.567,89.
    ASSERT_NO_FATAL_FAILURE(open(u','));
    press(Qt::Key_F, Qt::ControlModifier);
    click(option(0));
    click(separator());
    calculate("1234567,891");
    EXPECT_EQ(result().text(), "1.234.567,89");
}

}  // namespace
}  // namespace quorvane::testing
