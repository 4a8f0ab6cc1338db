// The composition panel (View > Composition) and the recall of the history
// with Up and Down in the entry, used as a user would.
#include <QAbstractItemView>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "compact_window/short_qv.h"
#include "main_window/composition_panel.h"
#include "main_window/constants_list.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

class CompositionPanelTest : public MainWindowTest {
  public:
    // The atomic weights chosen here are stored in a folder of the test's own.
    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        MainWindowTest::SetUp();
    }

    QTreeWidget& panel() const { return child<QTreeWidget>(QStringLiteral("lstComposition")); }
    QAction& composition() const { return item(QStringLiteral("mnuComposition")); }
    QAction& constantsItem(int index) const {
        return item(QStringLiteral("mnuConstants_%1").arg(index));
    }
    QWidget& constantsList() const { return child(QStringLiteral("lstConstants")); }

    // The lines of the panel as it shows them, cell by cell; the table
    // follows a calculation once the window is back at its events.
    QList<QStringList> lines() const {
        QCoreApplication::processEvents();
        QList<QStringList> lines;
        for (int i = 0; i < panel().topLevelItemCount(); ++i) {
            QStringList cells;
            const QTreeWidgetItem* line = panel().topLevelItem(i);
            const int columns = line->isFirstColumnSpanned() ? 1 : panel().columnCount();
            for (int column = 0; column < columns; ++column) cells << line->text(column);
            lines << cells;
        }
        return lines;
    }

    QTemporaryDir settingsFolder;
    const int narrow = 258;  // 3870 twips
    const int wide = 490;    // 7350 twips
};

const QList<QStringList> kNoComposition = {{CompositionPanel::kNoComposition}};

// Exact Mass follows it; Isotope Pattern after them, behind a separator of its own.
TEST_F(CompositionPanelTest, TheItemComesAfterTheNotationItemsBehindASeparator) {
    const QList<QAction*> view = window->menus().mnuView->actions();
    const qsizetype at = view.indexOf(&composition());
    ASSERT_GE(at, 2);
    ASSERT_LT(at + 1, view.size());
    EXPECT_TRUE(view[at - 1]->isSeparator());
    EXPECT_EQ(view[at - 2], window->menus().mnuWeights->menuAction());
    // Exact Mass, the later addition, follows it.
    EXPECT_EQ(view[at + 1], &item(QStringLiteral("mnuExactMass")));
    EXPECT_EQ(composition().text(), QStringLiteral("Co&mposition"));
    EXPECT_EQ(composition().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_TRUE(composition().isCheckable());
    EXPECT_FALSE(composition().isChecked());
}

TEST_F(CompositionPanelTest, FollowsEveryCalculationWithElementsAndATotal) {
    calculate(QStringLiteral("H2SO4"));
    EXPECT_FALSE(panel().isVisible());
    press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(composition().isChecked());
    EXPECT_EQ(outerWidth(), wide);
    EXPECT_EQ(QApplication::focusWidget(), &panel());
    QStringList headers;
    for (int column = 0; column < panel().columnCount(); ++column) {
        headers << panel().headerItem()->text(column);
    }
    EXPECT_EQ(headers, (QStringList{"Element", "Atoms", "Mass", "Mass %"}));
    EXPECT_EQ(lines(), (QList<QStringList>{{"H", "2", "2.01588", "2.0554"},
                                           {"S", "1", "32.066", "32.6939"},
                                           {"O", "4", "63.9976", "65.2508"},
                                           {"Total", "", "98.07948", "100.0000"}}));

    calculate(QStringLiteral("H2O+5"));
    EXPECT_EQ(lines(), kNoComposition);
    calculate(QStringLiteral("(NaCl)/2"));
    EXPECT_EQ(lines(), (QList<QStringList>{{"Na", "0.5", "11.494885", "39.3374"},
                                           {"Cl", "0.5", "17.72635", "60.6626"},
                                           {"Total", "", "29.221235", "100.0000"}}));
    calculate(QStringLiteral("Xo"));
    EXPECT_EQ(lines(), kNoComposition);
}

TEST_F(CompositionPanelTest, UsesTheDecimalSeparatorAndShowsTheLastCalculationWhenOpened) {
    ASSERT_NO_FATAL_FAILURE(open(u','));
    calculate(QStringLiteral("Fe0,95O"));
    composition().trigger();
    EXPECT_EQ(lines(), (QList<QStringList>{{"Fe", "0,95", "53,05275", "76,8300"},
                                           {"O", "1", "15,9994", "23,1700"},
                                           {"Total", "", "69,05215", "100,0000"}}));
}

TEST_F(CompositionPanelTest, BelongsToTheCalculationShownWhateverTableWasChosenSince) {
    calculate(QStringLiteral("H2SO4"));
    // An emptied entry is not calculated again when the table changes.
    entry().clear();
    item(QStringLiteral("mnuWeights2024")).trigger();
    ASSERT_EQ(engine->atomicWeights, AtomicWeights::Iupac2024);
    composition().trigger();
    EXPECT_EQ(lines(), (QList<QStringList>{{"H", "2", "2.01588", "2.0554"},
                                           {"S", "1", "32.066", "32.6939"},
                                           {"O", "4", "63.9976", "65.2508"},
                                           {"Total", "", "98.07948", "100.0000"}}));
    EXPECT_EQ(engine->atomicWeights, AtomicWeights::Iupac2024);
    calculate(QStringLiteral("H2SO4"));
    EXPECT_EQ(lines(), (QList<QStringList>{{"H", "2", "2.016", "2.0556"},
                                           {"S", "1", "32.06", "32.6903"},
                                           {"O", "4", "63.996", "65.2541"},
                                           {"Total", "", "98.072", "100.0000"}}));
}

TEST_F(CompositionPanelTest, FollowsTheLastLineOfATaskFile) {
    QTemporaryDir folder;
    QFile task(folder.filePath(QStringLiteral("task.tsk")));
    ASSERT_TRUE(task.open(QIODevice::WriteOnly));
    task.write("H2O\n2*(H2O)\n");
    task.close();
    composition().trigger();
    EXPECT_EQ(lines(), kNoComposition);  // nothing calculated yet
    dialogs.fileToChoose = task.fileName();
    item(QStringLiteral("mnuOpen")).trigger();
    QCoreApplication::processEvents();
    waitForTaskFile();
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "2*(H2O)"}));
    EXPECT_EQ(lines(), (QList<QStringList>{{"H", "4", "4.03176", "11.1898"},
                                           {"O", "2", "31.9988", "88.8102"},
                                           {"Total", "", "36.03056", "100.0000"}}));
}

TEST_F(CompositionPanelTest, AndTheConstantsListsExcludeEachOther) {
    constantsItem(0).trigger();
    ASSERT_TRUE(constantsItem(0).isChecked());
    composition().trigger();
    EXPECT_TRUE(composition().isChecked());
    EXPECT_FALSE(constantsItem(0).isChecked());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(constantsList().isEnabled());  // covered: neither keys nor clicks reach it
    EXPECT_EQ(outerWidth(), wide);

    constantsItem(1).trigger();
    EXPECT_TRUE(constantsItem(1).isChecked());
    EXPECT_FALSE(composition().isChecked());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_TRUE(constantsList().isEnabled());
    EXPECT_EQ(outerWidth(), wide);

    // Chosen again while checked, the panel goes and the window narrows.
    composition().trigger();
    EXPECT_FALSE(constantsItem(1).isChecked());
    composition().trigger();
    EXPECT_FALSE(composition().isChecked());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(outerWidth(), narrow);
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(constantsItem(i).isChecked()) << i;
}

TEST_F(CompositionPanelTest, BehavesLikeAConstantsListWithTheHelpPanel) {
    composition().trigger();
    window->menus().mnuUsage->trigger();  // the help panel covers it, the width stays
    EXPECT_EQ(outerWidth(), wide);
    click(button("cmdHelp"));
    EXPECT_EQ(outerWidth(), narrow);  // cut off, and still checked
    EXPECT_TRUE(composition().isChecked());
    EXPECT_EQ(panel().focusPolicy(), Qt::NoFocus);
    composition().trigger();  // only the check mark goes
    EXPECT_FALSE(composition().isChecked());
    EXPECT_EQ(outerWidth(), narrow);
    composition().trigger();
    EXPECT_EQ(outerWidth(), wide);
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(CompositionPanelTest, CopyTakesTheTableWhileTheListHasTheFocus) {
    calculate(QStringLiteral("H2SO4"));
    composition().trigger();
    ASSERT_EQ(QApplication::focusWidget(), &panel());
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Element\tAtoms\tMass\tMass %\n"
                             "H\t2\t2.01588\t2.0554\n"
                             "S\t1\t32.066\t32.6939\n"
                             "O\t4\t63.9976\t65.2508\n"
                             "Total\t\t98.07948\t100.0000\n"));
    EXPECT_EQ(QApplication::focusWidget(), &panel());

    calculate(QStringLiteral("2+3"));
    panel().setFocus();
    item(QStringLiteral("mnuCopy")).trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), CompositionPanel::kNoComposition + "\n");

    // Elsewhere Copy keeps its own meaning: the result as shown.
    entry().setFocus();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("5"));
}

using HistoryRecallTest = MainWindowTest;

TEST_F(HistoryRecallTest, UpAndDownWalkTheHistoryAndBringBackTheTypedText) {
    for (const char* text : {"H2O", "NaCl", "2+3"}) calculate(QString::fromLatin1(text));
    entry().clear();
    entry().setFocus();
    type(QStringLiteral("Fe"));
    struct Step {
        Qt::Key key;
        QString shown;
    };
    const Step steps[] = {
        {Qt::Key_Up, "2+3"},    {Qt::Key_Up, "NaCl"},
        {Qt::Key_Up, "H2O"},    {Qt::Key_Up, "H2O"},  // the oldest stays
        {Qt::Key_Down, "NaCl"}, {Qt::Key_Down, "2+3"},
        {Qt::Key_Down, "Fe"},   {Qt::Key_Down, "Fe"},  // past the newest nothing more
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(entry().text(), step.shown);
        EXPECT_EQ(entry().cursorPosition(), step.shown.size()) << step.shown.toStdString();
    }
    // Nothing was calculated.
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "NaCl", "2+3"}));
    EXPECT_EQ(result().text(), QStringLiteral("5"));
}

TEST_F(HistoryRecallTest, EnterCalculatesTheRecalledEntryAndEditsStartAgainAtTheNewest) {
    for (const char* text : {"H2O", "NaCl"}) calculate(QString::fromLatin1(text));
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    ASSERT_EQ(entry().text(), QStringLiteral("H2O"));
    press(Qt::Key_Return);
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "NaCl", "H2O"}));
    EXPECT_EQ(result().text(), QStringLiteral("18.01528"));
    press(Qt::Key_Up);  // the request put the recall back at the newest
    EXPECT_EQ(entry().text(), QStringLiteral("H2O"));
    press(Qt::Key_Up);  // duplicates are not skipped
    EXPECT_EQ(entry().text(), QStringLiteral("NaCl"));
    type(QStringLiteral("2"));  // an edit
    press(Qt::Key_Up);
    EXPECT_EQ(entry().text(), QStringLiteral("H2O"));
    press(Qt::Key_Down);
    EXPECT_EQ(entry().text(), QStringLiteral("NaCl2"));  // what was typed before that Up

    item(QStringLiteral("mnuClear")).trigger();
    press(Qt::Key_Up);
    EXPECT_EQ(entry().text(), QString());
}

TEST_F(HistoryRecallTest, AltDownAndF4OpenTheDropDown) {
    calculate(QStringLiteral("H2O"));
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        entry().setFocus();
        press(key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([this] { return entries().view()->isVisible(); }));
        entries().hidePopup();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !entries().view()->isVisible(); }));
        EXPECT_EQ(entry().text(), QStringLiteral("H2O"));
    }
}

TEST_F(HistoryRecallTest, TheCompactWindowRecallsTheSharedHistory) {
    calculate(QStringLiteral("H2O"));
    press(Qt::Key_F12);
    ShortQV* compact = shownCompactWindow();
    ASSERT_NE(compact, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(compact));
    compact->entry()->setText(QStringLiteral("NaCl"));
    QTest::keyClick(compact->entry(), Qt::Key_Return);
    QTest::keyClick(compact->entry(), Qt::Key_Up);
    EXPECT_EQ(compact->entry()->text(), QStringLiteral("NaCl"));
    QTest::keyClick(compact->entry(), Qt::Key_Up);
    EXPECT_EQ(compact->entry()->text(), QStringLiteral("H2O"));
    compact->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "NaCl"}));
    // Back in the main window, its entry recalls what the compact window added.
    QTest::keyClick(&entry(), Qt::Key_Up);
    EXPECT_EQ(entry().text(), QStringLiteral("NaCl"));
}

}  // namespace
}  // namespace quorvane::testing
