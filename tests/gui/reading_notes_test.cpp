// Reading notes in the main window: the note mark with its tooltip, the result's
// accessible description and the entry's tooltip line, the box whose buttons
// calculate the other readings, the stored setting, and the settings that
// calculate the entry again.
#include <QCoreApplication>
#include <QFile>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include "main_window/notation_commands.h"
#include "main_window/note_mark.h"
#include "main_window/reading_note_box.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

class ReadingNotesTest : public MainWindowTest {
  public:
    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        MainWindowTest::SetUp();
        window->restoreStoredSettings();
    }
    void restart() {
        open(u'.');
        window->restoreStoredSettings();
    }

    NoteMark& mark() const { return child<NoteMark>(QStringLiteral("noteMark")); }
    QWidget& panel() const { return child(QStringLiteral("picRezultat")); }
    // The box the mark opens, once the window has shown it.
    ReadingNoteBox* box() const {
        QCoreApplication::processEvents();
        for (auto* box : window->findChildren<ReadingNoteBox*>()) {
            if (box->isVisible()) return box;
        }
        return nullptr;
    }
    QString boxSentence(int index) const {
        return box()->findChild<QLabel*>(QStringLiteral("noteSentence_%1").arg(index))->text();
    }
    QPushButton& boxButton(int index) const {
        return *box()->findChild<QPushButton*>(QStringLiteral("noteReading_%1").arg(index));
    }

    QTemporaryDir settingsFolder;
};

TEST_F(ReadingNotesTest, TheMarkComesWithANoteAndGoesWithout) {
    EXPECT_FALSE(mark().isVisible());
    calculate(QStringLiteral("co2"));
    EXPECT_EQ(result().text(), "117.8664");
    ASSERT_TRUE(mark().isVisible());
    EXPECT_EQ(mark().toolTip(), "Read as Co2; CO2 gives 44.0095.");
    EXPECT_EQ(result().accessibleDescription(), "Read as Co2; CO2 gives 44.0095.");
    EXPECT_EQ(entry().toolTip(), "58.9332*2\nRead as Co2; CO2 gives 44.0095.");
    EXPECT_TRUE(window->menus().mnuReadingNote->isEnabled());

    calculate(QStringLiteral("H2O"));
    EXPECT_FALSE(mark().isVisible());
    EXPECT_EQ(result().accessibleDescription(), "");
    EXPECT_EQ(entry().toolTip(), "1.00794*2+15.9994");
    EXPECT_FALSE(window->menus().mnuReadingNote->isEnabled());
}

TEST_F(ReadingNotesTest, TheMarkLiesAtTheRightEndOfTheResultPanel) {
    calculate(QStringLiteral("C6H5-CH3"));
    ASSERT_TRUE(mark().isVisible());
    EXPECT_EQ(mark().parentWidget(), &panel());
    const QRect place = mark().geometry();
    EXPECT_TRUE(panel().rect().contains(place));
    EXPECT_GT(place.left(), panel().width() * 3 / 4);
    EXPECT_GE(place.width(), 12);
    // Several sentences: one per line in the mark's tooltip, one blank apart elsewhere.
    EXPECT_EQ(mark().toolTip(),
              "The \"-\" subtracts; without it, C6H5CH3 gives 92.13842.\n"
              "Read element by element; as formula units: 62.06938 (View > Formulas as Units).");
    EXPECT_EQ(result().accessibleDescription(),
              "The \"-\" subtracts; without it, C6H5CH3 gives 92.13842. "
              "Read element by element; as formula units: 62.06938 (View > Formulas as Units).");
    // A click on the mark is the mark's, not the result panel's (Number Format).
    click(mark());
    EXPECT_NE(box(), nullptr);
    EXPECT_FALSE(child(QStringLiteral("frmNumber")).isVisible());
}

TEST_F(ReadingNotesTest, TheNoteShowsItsResultsInTheChosenFormat) {
    calculate(QStringLiteral("co2"));
    window->menus().mnuNumber->trigger();
    child<QRadioButton>(QStringLiteral("optNumber_0")).click();  // General, 2 decimals
    EXPECT_EQ(result().text(), "117.87");
    EXPECT_EQ(mark().toolTip(), "Read as Co2; CO2 gives 44.01.");
    EXPECT_EQ(entry().toolTip(), "58.9332*2\nRead as Co2; CO2 gives 44.01.");
}

TEST_F(ReadingNotesTest, TheBoxButtonCalculatesTheOtherReading) {
    calculate(QStringLiteral("co2"));
    click(mark());
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->windowTitle(), "Reading Note");
    EXPECT_EQ(boxSentence(0), "Read as Co2; CO2 gives 44.0095.");
    EXPECT_EQ(boxButton(0).text(), "Calculate CO2");
    click(boxButton(0));
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(entry().text(), "CO2");
    EXPECT_EQ(result().text(), "44.0095");
    EXPECT_EQ(historyEntries(), (QStringList{"Co2", "CO2"}));  // an ordinary request
    EXPECT_FALSE(mark().isVisible());
}

TEST_F(ReadingNotesTest, TheBoxHasALinePerSentenceAndCtrlROpensIt) {
    calculate(QStringLiteral("H2SO4-H2O"));
    press(Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(boxSentence(0), "The \"-\" subtracts; without it, H2SO4H2O gives 116.09476.");
    EXPECT_EQ(boxSentence(1),
              "Read element by element; as formula units: 80.0642 (View > Formulas as Units).");
    EXPECT_EQ(boxButton(0).text(), "Calculate H2SO4H2O");
    EXPECT_EQ(boxButton(1).text(), "Formulas as Units");
    // Formulas as units: the setting goes on and the entry is calculated again,
    // as a pick from the history is.
    click(boxButton(1));
    EXPECT_TRUE(window->menus().mnuFormulaUnits->isChecked());
    EXPECT_TRUE(engine->formulasAsUnits);
    EXPECT_EQ(NotationCommands::storedSettings().value("notation/formulasAsUnits"), true);
    EXPECT_EQ(entry().text(), "H2SO4-H2O");
    EXPECT_EQ(result().text(), "80.0642");
    EXPECT_EQ(historyEntries(), QStringList{"H2SO4-H2O"});
    // The note of the new result has the other sentence only.
    EXPECT_EQ(mark().toolTip(), "The \"-\" subtracts; without it, H2SO4H2O gives 116.09476.");

    window->activateWindow();  // no window manager gives it back after the box
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    calculate(QStringLiteral("H2O"));
    press(Qt::Key_R, Qt::ControlModifier);  // no note: nothing opens
    EXPECT_EQ(box(), nullptr);
}

TEST_F(ReadingNotesTest, TheSettingTurnsThemOffAndIsRestoredAtTheNextStart) {
    QAction& show = *window->menus().mnuShowNotes;
    EXPECT_EQ(show.text(), "Show Readin&g Notes");
    EXPECT_TRUE(show.isCheckable());
    EXPECT_TRUE(show.isChecked());  // on at the first start
    calculate(QStringLiteral("co2"));
    ASSERT_TRUE(mark().isVisible());

    show.trigger();
    EXPECT_FALSE(mark().isVisible());
    EXPECT_EQ(result().accessibleDescription(), "");
    EXPECT_EQ(entry().toolTip(), "58.9332*2");
    EXPECT_FALSE(window->menus().mnuReadingNote->isEnabled());
    EXPECT_EQ(NotationCommands::storedSettings().value("notes/showReadingNotes"), false);

    restart();
    EXPECT_FALSE(window->menus().mnuShowNotes->isChecked());
    calculate(QStringLiteral("no"));
    EXPECT_FALSE(mark().isVisible());
    EXPECT_EQ(entry().toolTip(), "259");

    // On again: the shown result gets its note at once.
    window->menus().mnuShowNotes->trigger();
    EXPECT_TRUE(mark().isVisible());
    EXPECT_EQ(mark().toolTip(), "Read as No; NO gives 30.00614.");
    restart();
    EXPECT_TRUE(window->menus().mnuShowNotes->isChecked());
}

TEST_F(ReadingNotesTest, TheItemsFollowTheAdditionsItems) {
    const MainMenus& m = window->menus();
    const QList<QAction*> view = m.mnuView->actions();
    ASSERT_GE(view.size(), 3);
    EXPECT_EQ(view.back(), m.mnuShowNotes);
    EXPECT_EQ(view[view.size() - 2], m.mnuReadingNote);
    EXPECT_TRUE(view[view.size() - 3]->isSeparator());
    EXPECT_LT(view.indexOf(m.mnuComposition), view.indexOf(m.mnuReadingNote));
    EXPECT_EQ(m.mnuReadingNote->text(), "&Reading Note");
    EXPECT_EQ(m.mnuReadingNote->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_FALSE(m.mnuReadingNote->isEnabled());  // no result, no note
}

TEST_F(ReadingNotesTest, DeleteTakesTheMarkAway) {
    calculate(QStringLiteral("co2"));
    ASSERT_TRUE(mark().isVisible());
    click(button("cmdClear"));
    EXPECT_EQ(result().text(), "");
    EXPECT_FALSE(mark().isVisible());
    EXPECT_EQ(result().accessibleDescription(), "");
    EXPECT_EQ(entry().toolTip(), "");
}

// Switching formulas as units or the table calculates the entry again, so the
// result, its note and the composition belong to the setting now chosen.
TEST_F(ReadingNotesTest, ASwitchedSettingCalculatesTheEntryAgain) {
    calculate(QStringLiteral("2H2O"));
    EXPECT_EQ(result().text(), "20.01528");
    EXPECT_TRUE(mark().isVisible());
    window->menus().mnuFormulaUnits->trigger();
    EXPECT_EQ(result().text(), "36.03056");
    EXPECT_EQ(entry().toolTip(), "2*(1.00794*2+15.9994)");
    EXPECT_FALSE(mark().isVisible());
    window->menus().mnuWeights2024->trigger();
    EXPECT_EQ(result().text(), "36.03");
    EXPECT_EQ(historyEntries(), QStringList{"2H2O"});  // nothing appended
    EXPECT_EQ(historyResults(), QStringList{"20.01528"});

    // An empty entry is left as it is.
    entry().clear();
    window->menus().mnuWeightsClassic->trigger();
    EXPECT_EQ(result().text(), "36.03");
    EXPECT_EQ(historyEntries(), QStringList{"2H2O"});
}

// Calculated again without an edit, the entry keeps the note of its letters
// as typed; an edited entry is read as it now stands.
TEST_F(ReadingNotesTest, ARecalculationKeepsTheNoteOfTheTypedLetters) {
    calculate(QStringLiteral("co2"));
    window->menus().mnuWeights2024->trigger();
    EXPECT_EQ(entry().text(), "Co2");
    EXPECT_EQ(result().text(), "117.866388");
    EXPECT_EQ(mark().toolTip(), "Read as Co2; CO2 gives 44.009.");
    EXPECT_EQ(historyEntries(), QStringList{"Co2"});

    calculate(QStringLiteral("Co2"));  // typed with its capital
    EXPECT_FALSE(mark().isVisible());
}

TEST_F(ReadingNotesTest, FollowTheLastLineOfATaskFile) {
    QTemporaryDir folder;
    QFile task(folder.filePath(QStringLiteral("task.tsk")));
    ASSERT_TRUE(task.open(QIODevice::WriteOnly));
    task.write("H2O\nCuSO4 5H2O = 833.6\n");
    task.close();
    dialogs.fileToChoose = task.fileName();
    window->menus().mnuOpen->trigger();
    QCoreApplication::processEvents();
    waitForTaskFile();
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "CuSO45H2O"}));
    ASSERT_TRUE(mark().isVisible());
    EXPECT_EQ(mark().toolTip(),
              "The blank is dropped, so 45 is read as one count; as a hydrate, CuSO4\u00B75H2O "
              "gives 249.686.");
}

}  // namespace
}  // namespace quorvane::testing
