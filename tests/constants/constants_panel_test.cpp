// The constants panel driven as a user drives it: View menu items, the three
// buttons, double clicks and keys in the list, over real files in the working folder.
#include <QColor>
#include <QFile>
#include <QPalette>
#include <array>
#include <string>

#include "panel_window.h"

namespace {

using quorvane::ConstantsPanel;

// CR LF, blanks kept at both ends of a line, two empty lines.
const std::string kUnitsFile =
    "Inch to metre, m\r\n0.0254\r\n  Foot to metre, m  \r\n0.3048\r\n\r\n\r\n"
    "Mile to metre, m\r\n1609.344\r\n";
const QStringList kUnitsLines = {"Inch to metre, m", "0.0254",  "  Foot to metre, m  ",
                                 "0.3048",           "",        "",
                                 "Mile to metre, m", "1609.344"};
// LF, the last line without a line end.
const std::string kPhysicalFile =
    "Speed of light c, m/s\n299792458\nAvogadro constant, 1/mol\n6.02214076E23";
const QStringList kPhysicalLines = {"Speed of light c, m/s", "299792458",
                                    "Avogadro constant, 1/mol", "6.02214076E23"};
// Windows-1252: 0xB5 is the micro sign, 0xA3 the pound sign.
const std::string kPrefixFile = "micro \xB5\r\n1E-6\r\nPound \xA3 sterling\r\n1\r\n";
const QStringList kPrefixLines = {QString::fromUtf8("micro \u00B5"), "1E-6",
                                  QString::fromUtf8("Pound \u00A3 sterling"), "1"};
// UTF-8, as a user's own file usually is.
const std::string kAcidFile = "Acetic acid pKa\r\n4.76\r\nFormic acid pKa\r\n3.75\r\n";
const QStringList kAcidLines = {"Acetic acid pKa", "4.76", "Formic acid pKa", "3.75"};

const QColor kLightGrey(0xE0, 0xE0, 0xE0);
const QColor kGrey(0xC0, 0xC0, 0xC0);
const QColor kBlack(0, 0, 0);

class ConstantsPanelTest : public ::testing::Test {
  protected:
    ConstantsPanelTest() {
        folder.write("units.con", kUnitsFile);
        folder.write("physical.con", kPhysicalFile);
        folder.write("Prefix.con", kPrefixFile);
    }

    void expectColoursFor(int chosen) const {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ui.panel->button(i)->palette().color(QPalette::Button),
                      i == chosen ? kLightGrey : kGrey);
            EXPECT_EQ(ui.panel->bar(i)->palette().color(QPalette::Window),
                      i == chosen ? kBlack : kGrey);
        }
    }

    WorkingFolder folder;
    PanelWindow ui;
};

using Marks = std::array<bool, 4>;

TEST(ConstantsPanelLayout, WidgetsStandAtTheirPlacesAndNothingIsReadAtStart) {
    WorkingFolder folder;
    folder.write("units.con", kUnitsFile);
    PanelWindow ui;
    const std::array<QRect, 3> buttons = {QRect(256, 8, 73, 23), QRect(330, 8, 73, 23),
                                          QRect(404, 8, 73, 23)};
    const std::array<QRect, 3> bars = {QRect(256, 24, 73, 11), QRect(330, 26, 73, 11),
                                       QRect(404, 24, 73, 11)};
    const std::array<QString, 3> captions = {"SI &Units", "&Physical", "Prefix"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QPushButton* button =
            ui.window.findChild<QPushButton*>(QStringLiteral("cmdConstant_%1").arg(i));
        QWidget* bar = ui.window.findChild<QWidget*>(QStringLiteral("shpConstant_%1").arg(i));
        ASSERT_EQ(button, ui.panel->button(i));
        ASSERT_EQ(bar, ui.panel->bar(i));
        EXPECT_EQ(button->geometry(), buttons[i]);
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 8.25);
        EXPECT_EQ(bar->geometry(), bars[i]);
        EXPECT_EQ(bar->palette().color(QPalette::Window), kBlack);
        // Drawn beneath the buttons and the list.
        EXPECT_LT(ui.window.children().indexOf(bar), ui.window.children().indexOf(button));
        EXPECT_LT(ui.window.children().indexOf(bar),
                  ui.window.children().indexOf(ui.panel->list()));
    }
    QListWidget* list = ui.window.findChild<QListWidget*>(QStringLiteral("lstConstants"));
    ASSERT_EQ(list, ui.panel->list());
    EXPECT_EQ(list->geometry(), QRect(256, 32, 221, 212));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(0, 0, 192));
    EXPECT_DOUBLE_EQ(list->font().pointSizeF(), 8.25);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, false, false}));
    EXPECT_EQ(ui.widthChanges, 0);
    EXPECT_EQ(ui.engine.customConFile, u"Prefix.con");
}

TEST_F(ConstantsPanelTest, SiUnitsTwiceShowsTheListThenCutsItOff) {
    ui.chooseMenuItem(0);
    EXPECT_TRUE(ui.wide);
    EXPECT_EQ(ui.window.width(), PanelWindow::kWide);
    EXPECT_EQ(ui.checkMarks(), (Marks{true, false, false, false}));
    EXPECT_EQ(ui.listLines(), kUnitsLines);
    expectColoursFor(0);
    EXPECT_EQ(ui.focused(), ui.panel->list());

    ui.clickLine(3);
    ui.chooseMenuItem(0);
    EXPECT_FALSE(ui.wide);
    EXPECT_EQ(ui.window.width(), PanelWindow::kNarrow);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, false, false}));
    // The list keeps its lines and selection while out of sight.
    EXPECT_EQ(ui.listLines(), kUnitsLines);
    EXPECT_EQ(ui.selectedLine(), 3);
    expectColoursFor(0);
    // Keys must not go to a list the user cannot see.
    EXPECT_EQ(ui.focused(), ui.entry);
}

struct ListCase {
    const char* name;
    int index;
    bool byButton;
    const QStringList* lines;
};

class ConstantsListsTest : public ConstantsPanelTest,
                           public ::testing::WithParamInterface<ListCase> {};

TEST_P(ConstantsListsTest, EachItemAndButtonShowsItsFileVerbatim) {
    const ListCase& c = GetParam();
    if (c.byButton) {
        ui.clickButton(c.index);
    } else {
        ui.chooseMenuItem(c.index);
    }
    EXPECT_EQ(ui.listLines(), *c.lines);
    Marks expected{false, false, false, false};
    expected[c.index] = true;
    EXPECT_EQ(ui.checkMarks(), expected);
    EXPECT_TRUE(ui.wide);
    expectColoursFor(c.index);
    EXPECT_EQ(ui.focused(), ui.panel->list());
}

INSTANTIATE_TEST_SUITE_P(Lists, ConstantsListsTest,
                         ::testing::Values(ListCase{"UnitsCrLfByMenu", 0, false, &kUnitsLines},
                                           ListCase{"UnitsByButton", 0, true, &kUnitsLines},
                                           ListCase{"PhysicalLfByMenu", 1, false, &kPhysicalLines},
                                           ListCase{"PhysicalByButton", 1, true, &kPhysicalLines},
                                           ListCase{"PrefixWindows1252ByMenu", 2, false,
                                                    &kPrefixLines},
                                           ListCase{"PrefixByButton", 2, true, &kPrefixLines}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstantsPanelTest, AnotherButtonReplacesTheListAndMovesTheCheckMark) {
    ui.chooseMenuItem(1);
    ui.clickButton(0);
    EXPECT_EQ(ui.listLines(), kUnitsLines);
    EXPECT_EQ(ui.checkMarks(), (Marks{true, false, false, false}));
    EXPECT_TRUE(ui.wide);
    expectColoursFor(0);

    ui.clickButton(2);
    EXPECT_EQ(ui.listLines(), kPrefixLines);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, true, false}));
    expectColoursFor(2);
}

TEST_F(ConstantsPanelTest, FilesAreReadEachTimeTheyAreChosen) {
    ui.chooseMenuItem(1);
    folder.write("physical.con", "Gravity, m/s2\r\n9.80665\r\n");
    ui.chooseMenuItem(1);
    ui.chooseMenuItem(1);
    EXPECT_EQ(ui.listLines(), (QStringList{"Gravity, m/s2", "9.80665"}));
}

struct InsertCase {
    const char* name;
    int line;
    bool byEnter;
    int valueLine;
};

class ConstantsInsertTest : public ConstantsPanelTest,
                            public ::testing::WithParamInterface<InsertCase> {};

TEST_P(ConstantsInsertTest, DescriptionOrValueInsertsTheValueLine) {
    const InsertCase& c = GetParam();
    ui.chooseMenuItem(0);
    ui.entry->setText("1+");
    if (c.byEnter) {
        ui.clickLine(c.line);
        ui.pressInList(Qt::Key_Return);
    } else {
        ui.doubleClickLine(c.line);
    }
    EXPECT_EQ(ui.selectedLine(), c.valueLine);
    EXPECT_EQ(ui.entry->text(), "1+" + kUnitsLines[c.valueLine]);
    EXPECT_EQ(ui.entry->cursorPosition(), ui.entry->text().size());
    EXPECT_EQ(ui.focused(), ui.entry);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConstantsInsertTest,
                         ::testing::Values(InsertCase{"DoubleClickOnDescription", 2, false, 3},
                                           InsertCase{"DoubleClickOnValue", 3, false, 3},
                                           InsertCase{"DoubleClickOnFirstLine", 0, false, 1},
                                           InsertCase{"EnterOnDescription", 6, true, 7},
                                           InsertCase{"EnterOnValue", 1, true, 1},
                                           InsertCase{"EmptyDescriptionGivesEmptyValue", 4, false,
                                                      5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstantsPanelTest, ValueGoesAtTheCaretOrOverTheSelection) {
    folder.write("units.con", "half\r\n2.5\r\n");
    ui.chooseMenuItem(0);
    ui.entry->setText("1+");
    ui.entry->setCursorPosition(2);
    ui.doubleClickLine(0);
    EXPECT_EQ(ui.entry->text(), "1+2.5");
    EXPECT_EQ(ui.entry->cursorPosition(), 5);

    ui.entry->setText("2*abc+1");
    ui.entry->setSelection(2, 3);
    ui.doubleClickLine(1);
    EXPECT_EQ(ui.entry->text(), "2*2.5+1");
    EXPECT_EQ(ui.entry->cursorPosition(), 5);
    EXPECT_EQ(ui.focused(), ui.entry);
}

// The selected line stays selected until another line is chosen, so a double
// click below the last line inserts its value instead of nothing.
TEST_F(ConstantsPanelTest, ClicksBelowTheLinesOrWithCtrlKeepTheSelectedLine) {
    ui.chooseMenuItem(0);
    ui.clickLine(3);
    ui.entry->setText("2*abc");
    ui.entry->setSelection(2, 3);
    QListWidget* list = ui.panel->list();
    const QPoint below(list->viewport()->width() / 2, list->viewport()->height() - 4);
    ASSERT_FALSE(list->indexAt(below).isValid());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(ui.selectedLine(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(ui.selectedLine(), 3);

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(ui.selectedLine(), 3);
    EXPECT_EQ(ui.entry->text(), "2*" + kUnitsLines[3]);
    EXPECT_EQ(ui.focused(), ui.entry);
}

TEST_F(ConstantsPanelTest, OtherKeysInTheListInsertNothing) {
    ui.chooseMenuItem(0);
    ui.entry->setText("H2O");
    ui.clickLine(0);
    ui.pressInList(Qt::Key_Down);
    ui.pressInList(Qt::Key_A);
    ui.pressInList(Qt::Key_Space);
    EXPECT_EQ(ui.entry->text(), "H2O");
    EXPECT_EQ(ui.focused(), ui.panel->list());
}

TEST_F(ConstantsPanelTest, EnterInAnEmptyListRemovesTheEntrySelectionOnly) {
    folder.write("units.con", "");
    ui.chooseMenuItem(0);
    EXPECT_TRUE(ui.wide);
    EXPECT_EQ(ui.panel->list()->count(), 0);
    ui.entry->setText("NaCl+abc");
    ui.entry->setSelection(5, 3);
    ui.panel->list()->setFocus();
    ui.pressInList(Qt::Key_Return);
    EXPECT_EQ(ui.entry->text(), "NaCl+");
    EXPECT_EQ(ui.focused(), ui.entry);
}

TEST_F(ConstantsPanelTest, LastDescriptionOfAnOddFileInsertsNothing) {
    folder.write("units.con", "Inch, m\r\n0.0254\r\nno value follows\r\n");
    ui.chooseMenuItem(0);
    ui.entry->setText("abc");
    ui.entry->selectAll();
    ui.doubleClickLine(2);
    EXPECT_EQ(ui.entry->text(), "abc");
    EXPECT_EQ(ui.entry->selectedText(), "abc");
    EXPECT_EQ(ui.selectedLine(), 2);
    EXPECT_EQ(ui.focused(), ui.entry);
}

// A list that cannot be read opens as an empty one: the user sees the list was
// chosen and can pick another; choosing it again closes it as usual.
TEST_F(ConstantsPanelTest, MissingSuppliedFileShowsAnEmptyList) {
    ui.chooseMenuItem(1);
    ASSERT_TRUE(QFile::remove(folder.path("units.con")));
    ui.clickButton(0);
    EXPECT_TRUE(ui.wide);
    EXPECT_EQ(ui.panel->list()->count(), 0);
    EXPECT_EQ(ui.checkMarks(), (Marks{true, false, false, false}));
    expectColoursFor(0);
    EXPECT_TRUE(ui.dialogs.errors.empty());
    ui.clickButton(0);
    EXPECT_FALSE(ui.wide);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, false, false}));
}

// The help panel narrows the window without touching the check marks.
TEST_F(ConstantsPanelTest, CheckMarkNotWidthDecidesAfterTheWindowWasNarrowedElsewhere) {
    ui.chooseMenuItem(2);
    ui.setWide(false);
    ui.chooseMenuItem(2);
    EXPECT_FALSE(ui.wide);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, false, false}));
    ui.clickButton(2);
    EXPECT_TRUE(ui.wide);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, true, false}));
}

TEST_F(ConstantsPanelTest, NewCustomConstantLoadsTheChosenFileAndKeepsIt) {
    const QString acid = folder.write("Acid.con", kAcidFile);
    ui.chooseMenuItem(1);
    ui.dialogs.openAnswer = acid;
    ui.chooseMenuItem(3);

    ASSERT_EQ(ui.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(ui.dialogs.openRequests[0].filters,
              "All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Constants (*.con)|*.con");
    EXPECT_EQ(ui.dialogs.openRequests[0].selectedFilter, 3);
    EXPECT_EQ(ui.listLines(), kAcidLines);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, true, false}));
    EXPECT_EQ(ui.panel->button(2)->text(), "Acid");
    EXPECT_EQ(ui.engine.customConFile, acid.toStdU16String());
    EXPECT_TRUE(ui.wide);
    expectColoursFor(2);
    EXPECT_EQ(ui.focused(), ui.panel->list());

    // Later choices of the custom list read the same file, by menu and by button.
    folder.write("Acid.con", "Boric acid pKa\r\n9.24\r\n");
    ui.clickButton(2);
    EXPECT_FALSE(ui.wide);
    ui.chooseMenuItem(2);
    EXPECT_EQ(ui.listLines(), (QStringList{"Boric acid pKa", "9.24"}));
    EXPECT_EQ(ui.dialogs.openRequests.size(), 1u);
}

// Item 3 never has the check mark, so it asks again while the custom list is shown.
TEST_F(ConstantsPanelTest, NewCustomConstantAsksEachTime) {
    ui.dialogs.openAnswer = folder.write("Acid.con", kAcidFile);
    ui.chooseMenuItem(3);
    ui.dialogs.openAnswer = folder.write("Bases.con", "Ammonia pKb\r\n4.75\r\n");
    ui.chooseMenuItem(3);
    EXPECT_EQ(ui.dialogs.openRequests.size(), 2u);
    EXPECT_EQ(ui.listLines(), (QStringList{"Ammonia pKb", "4.75"}));
    EXPECT_EQ(ui.panel->button(2)->text(), "Bases");
    EXPECT_TRUE(ui.wide);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, true, false}));
}

struct CaptionCase {
    const char* name;
    const char* fileName;
    const char* caption;  // nullptr: the choice fails
};

class NewCustomCaptionTest : public ConstantsPanelTest,
                             public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(NewCustomCaptionTest, CaptionIsTheNameWithoutItsLastFourCharacters) {
    const CaptionCase& c = GetParam();
    const QString path = folder.write(QString::fromUtf8(c.fileName), kAcidFile);
    ui.dialogs.openAnswer = path;
    ui.chooseMenuItem(3);
    // Read either way; a failure leaves the lines in the hidden list.
    EXPECT_EQ(ui.listLines(), kAcidLines);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, true, false}));
    EXPECT_EQ(ui.engine.customConFile, path.toStdU16String());
    if (c.caption) {
        EXPECT_TRUE(ui.wide);
        EXPECT_EQ(ui.panel->button(2)->text(), QString::fromUtf8(c.caption));
        expectColoursFor(2);
    } else {
        EXPECT_FALSE(ui.wide);
        EXPECT_EQ(ui.widthChanges, 1);
        EXPECT_EQ(ui.panel->button(2)->text(), "Prefix");
        EXPECT_EQ(ui.panel->bar(2)->palette().color(QPalette::Window), kBlack);
    }
    EXPECT_TRUE(ui.dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, NewCustomCaptionTest,
                         ::testing::Values(CaptionCase{"ThreeLetterExtension", "Metric.con",
                                                       "Metric"},
                                           CaptionCase{"LongerExtension", "Table.text", "Table."},
                                           CaptionCase{"FourCharacters", "ab.c", ""},
                                           CaptionCase{"FewerThanFour", "a.c", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstantsPanelTest, CancelledNewCustomDialogLeavesThePanelHidden) {
    ui.chooseMenuItem(0);
    ui.chooseMenuItem(3);
    EXPECT_FALSE(ui.wide);
    EXPECT_EQ(ui.panel->list()->count(), 0);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, true, false}));
    EXPECT_EQ(ui.engine.customConFile, u"Prefix.con");
    EXPECT_EQ(ui.panel->button(2)->text(), "Prefix");
    // Colours stay as the last shown list left them.
    expectColoursFor(0);
    EXPECT_TRUE(ui.dialogs.errors.empty());

    // Item 2 has the check mark while the panel is cut off: the next choice clears it.
    ui.clickButton(2);
    EXPECT_FALSE(ui.wide);
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, false, false}));
}

TEST_F(ConstantsPanelTest, UnreadableNewCustomFileKeepsItsPath) {
    const QString missing = folder.path("Gone.con");
    ui.dialogs.openAnswer = missing;
    ui.chooseMenuItem(3);
    EXPECT_FALSE(ui.wide);
    EXPECT_EQ(ui.panel->list()->count(), 0);
    EXPECT_EQ(ui.engine.customConFile, missing.toStdU16String());
    EXPECT_EQ(ui.panel->button(2)->text(), "Prefix");
    EXPECT_EQ(ui.checkMarks(), (Marks{false, false, true, false}));
}

}  // namespace
