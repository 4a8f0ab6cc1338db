// The Exact Mass panel (View > Exact Mass), used as a user would: it follows
// the calculations, shares its place with the composition and constants
// panels, lists the ions, and copies the HRMS line and the table. The masses
// were computed apart from the program (exact decimal sums over IsoSpecPy's
// element data, and the issue's own caffeine figures).
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "engine/chemistry/ion_list.h"
#include "main_window/exact_mass_panel.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

// Drives the main window through menu items, keys and clicks, and compares the exact mass list,
// the HRMS label and the clipboard with fixed texts. Widgets and menu items are looked up by
// object name at the moment of use, so the helpers also work after a test opens the window anew. A
// test calculates an entry, shows the panel through its menu item and reads the rows with lines(),
// which first lets pending events run. The caffeine rows serve twice: as the expected list and as
// the source of the expected table on the clipboard.
class ExactMassPanelTest : public MainWindowTest {
  public:
    void SetUp() override {
        // A fatal assertion leaves this function at once, so without a folder for the settings the
        // window is not set up at all.
        ASSERT_TRUE(settingsFolder.isValid());
        // The path has to be set before the base set-up, because setPath does not affect QSettings
        // objects that exist already. Each test gets a new folder, so a choice stored by one test
        // cannot change the start of another.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        MainWindowTest::SetUp();
    }

    QTreeWidget& list() const { return child<QTreeWidget>(QStringLiteral("lstExactMass")); }
    QWidget& panel() const { return child(QStringLiteral("frmExactMass")); }
    QLabel& hrms() const { return child<QLabel>(QStringLiteral("lblHrms")); }
    QAction& exactMass() const { return item(QStringLiteral("mnuExactMass")); }
    QAction& composition() const { return item(QStringLiteral("mnuComposition")); }
    QWidget& compositionList() const { return child(QStringLiteral("lstComposition")); }

    // The lines as the list shows them; the panel follows a calculation once
    // the window is back at its events.
    QList<QStringList> lines() const {
        QCoreApplication::processEvents();
        QList<QStringList> lines;
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = list().topLevelItem(i);
            // A message line spans both columns and is returned as one cell. A line with an empty
            // value keeps two, as in {"Formula C8H10N4O2", ""}, so the expected lists can tell the
            // two kinds apart.
            if (line->isFirstColumnSpanned()) {
                lines << QStringList{line->text(0)};
            } else {
                lines << QStringList{line->text(0), line->text(1)};
            }
        }
        return lines;
    }
    // Matches by prefix, since an ion's first cell holds its name and then its formula: "[M+Na]+"
    // finds "[M+Na]+ C8H10N4NaO2+". The first match wins, so the prefix must be long enough to be
    // unique. Gives -1 when nothing matches. It runs no events, unlike lines(), and sees the list
    // as it stands.
    int rowOf(const QString& firstCell) const {
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            if (list().topLevelItem(i)->text(0).startsWith(firstCell)) return i;
        }
        return -1;
    }

    QTemporaryDir settingsFolder;
    // Outer widths in pixels, at 15 twips to the pixel: 3870 / 15 = 258 and 7350 / 15 = 490. They
    // must stay in step with the window's own two widths.
    const int narrow = 258;  // 3870 twips
    const int wide = 490;    // 7350 twips
};

// The rows in the order of the list, each with its first and second cell. An ion's m/z is the
// monoisotopic mass with the atoms added or removed and the electrons accounted for, divided by
// the charge: [M+H]+ is 194.080376 + 1.007276 = 195.087652, and [M+2H]2+ is (194.080376 + 2 x
// 1.007276) / 2 = 98.047464. The DBE is 8 - 10/2 + 4/2 + 1 = 6. A charge above one stands apart
// from the formula, so that its digit is not read as part of the last atom count.
const QList<QStringList> kCaffeine = {
    {"Formula C8H10N4O2", ""},
    {"Nominal mass", "194"},
    {"Monoisotopic", "194.080376"},
    {"Most abundant", "194.080376"},
    {"Average (Classic table)", "194.190760"},
    {"DBE", "6"},
    {"[M]+\u2022 C8H10N4O2+\u2022", "194.079827"},
    {"[M+H]+ C8H11N4O2+", "195.087652"},
    {"[M+Na]+ C8H10N4NaO2+", "217.069596"},
    {"[M+K]+ C8H10KN4O2+", "233.043533"},
    {"[M+NH4]+ C8H14N5O2+", "212.114201"},
    {"[M+2H]2+ C8H12N4O2 2+", "98.047464"},
    {"[M+3H]3+ C8H13N4O2 3+", "65.700735"},
    {"[M-H]- C8H9N4O2-", "193.073099"},
    {"[M+Cl]- C8H10ClN4O2-", "229.049777"},
    {"[M+HCOO]- C9H11N4O4-", "239.078578"},
    {"[M+CH3COO]- C10H13N4O4-", "253.094228"},
    {"[M-2H]2- C8H8N4O2 2-", "96.032911"},
    {"[M]-\u2022 C8H10N4O2-\u2022", "194.080924"},
};

// Right after Composition; Isotope Pattern and Solution follow behind a separator
// of their own.
TEST_F(ExactMassPanelTest, TheItemFollowsCompositionWithItsShortcut) {
    const QList<QAction*> view = window->menus().mnuView->actions();
    const qsizetype at = view.indexOf(&exactMass());
    // indexOf gives -1 for a missing item, and position 0 would have no neighbour before it. Both
    // must stop the test before view[at - 1] is read.
    ASSERT_GE(at, 1);
    EXPECT_EQ(view[at - 1], window->menus().mnuComposition);
    // Guards the three reads behind the item in the same way.
    ASSERT_LT(at + 3, view.size());
    EXPECT_TRUE(view[at + 1]->isSeparator());
    EXPECT_EQ(view[at + 2], window->menus().mnuPattern);
    EXPECT_EQ(view[at + 3], window->menus().mnuSolution);
    // The ampersand marks x as the access key, so the text includes it.
    EXPECT_EQ(exactMass().text(), QStringLiteral("E&xact Mass"));
    EXPECT_EQ(exactMass().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_TRUE(exactMass().isCheckable());
    EXPECT_FALSE(exactMass().isChecked());
}

TEST_F(ExactMassPanelTest, FollowsEveryCalculationWithItsMassesAndIons) {
    // The entry is calculated while the panel is still hidden, so showing it must bring up the
    // masses of the last result without a new calculation. The later entries are calculated with
    // the panel open.
    calculate(QStringLiteral("C8H10N4O2"));
    EXPECT_FALSE(panel().isVisible());
    // Ctrl+E reaches the menu from the entry, which would take it for the line's end.
    entry().setFocus();
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(exactMass().isChecked());
    EXPECT_EQ(outerWidth(), wide);
    // Showing the panel also moves the focus into its list, ready for the arrow keys.
    EXPECT_EQ(QApplication::focusWidget(), &list());
    EXPECT_EQ(lines(), kCaffeine);
    // The line rounds to four decimals, 195.087652 to 195.0877, and sets blanks around the plus
    // sign inside the brackets, unlike the ion's name in the list.
    EXPECT_EQ(hrms().text(),
              QStringLiteral("HRMS (ESI) m/z: [M + H]+ calcd for C8H11N4O2+ 195.0877"));

    calculate(QStringLiteral("NH4^+"));
    // An entry with a charge of its own gets a single m/z line in place of the ion list. Its
    // monoisotopic mass already lacks the electron, which is why it equals the m/z at charge one.
    // The DBE of H4N is -4/2 + 1/2 + 1 = -0.5, so halves and negative values must be shown as they
    // are.
    EXPECT_EQ(lines(), (QList<QStringList>{{"Formula H4N +", ""},
                                           {"Nominal mass", "18"},
                                           {"Monoisotopic", "18.033826"},
                                           {"Most abundant", "18.033826"},
                                           {"Average (Classic table)", "18.037951"},
                                           {"DBE", "-0.5"},
                                           {"m/z H4N+", "18.033826"}}));
    EXPECT_EQ(hrms().text(), QStringLiteral("HRMS (ESI) m/z: [M]+ calcd for H4N+ 18.0338"));
    calculate(QStringLiteral("[SO4]2-"));
    // Here mass and m/z differ: the ion's mass of about 95.9528 is divided by its two charges.
    EXPECT_EQ(lines().back(), (QStringList{"m/z O4S 2-", "47.976413"}));
    EXPECT_EQ(hrms().text(), QStringLiteral("HRMS (ESI) m/z: [M]2- calcd for O4S 2- 47.9764"));

    // No value where there is none; no panel content without a composition.
    calculate(QStringLiteral("Tc2O7"));
    // Takes the three lines after the formula. Technetium has no isotope data, so the masses that
    // rest on isotopes show a dash while their lines stay in place.
    EXPECT_EQ(lines().mid(1, 3), (QList<QStringList>{{"Nominal mass", "\u2013"},
                                                     {"Monoisotopic", "\u2013"},
                                                     {"Most abundant", "\u2013"}}));
    // Without a monoisotopic mass there is no m/z to quote, and the label is emptied rather than
    // left with the sulfate's line.
    EXPECT_EQ(hrms().text(), QString());
    calculate(QStringLiteral("Fe0.95O"));
    // A count of 0.95 atoms describes no single molecule, so no most abundant one can be named.
    EXPECT_EQ(lines()[3], (QStringList{"Most abundant", "\u2013"}));
    calculate(QStringLiteral("H2O+5"));
    // A sum with a plain number is not a formula. The whole list gives way to one spanning line
    // with the reason, hence the inner list of one cell.
    EXPECT_EQ(lines(), (QList<QStringList>{{ExactMassPanel::kNoExactMasses}}));
    EXPECT_EQ(hrms().text(), QString());
}

TEST_F(ExactMassPanelTest, NamesTheWeightTableOfTheAverageAndTheIsotopeTable) {
    // The weight table is chosen before the calculation, so the average is worked out with it from
    // the start.
    item(QStringLiteral("mnuWeights2024")).trigger();
    calculate(QStringLiteral("D2O"));
    exactMass().trigger();
    EXPECT_EQ(lines()[4], (QStringList{"Average (IUPAC 2024)", "20.027204"}));
    // The monoisotopic mass comes from the isotope table, with D taken as deuterium: 2 x 2.014102
    // + 15.994915 is about 20.0231.
    EXPECT_EQ(lines()[2], (QStringList{"Monoisotopic", "20.023118"}));
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblIsotopeTable")).text(),
              QStringLiteral("IsoSpec 2.2.1 isotope table"));
}

TEST_F(ExactMassPanelTest, UsesTheDecimalSeparator) {
    // Opens the window anew with a decimal comma. The macro is needed because a fatal failure
    // inside a helper returns from the helper alone, and the test would go on with a window that
    // is not ready.
    ASSERT_NO_FATAL_FAILURE(open(u','));
    calculate(QStringLiteral("C8H10N4O2"));
    exactMass().trigger();
    EXPECT_EQ(lines()[2], (QStringList{"Monoisotopic", "194,080376"}));
    EXPECT_EQ(hrms().text(),
              QStringLiteral("HRMS (ESI) m/z: [M + H]+ calcd for C8H11N4O2+ 195,0877"));
}

TEST_F(ExactMassPanelTest, TheChosenIonMakesTheHrmsLine) {
    calculate(QStringLiteral("C8H10N4O2"));
    exactMass().trigger();
    // Set up once the panel is shown, so that the count of one below stands for the key press and
    // not for the selection made at opening.
    QSignalSpy chosen(&window->exactMassPanel(), &ExactMassPanel::ionChosen);
    // By keyboard: Down from [M+H]+ is [M+Na]+.
    ASSERT_EQ(list().currentItem()->text(0), QStringLiteral("[M+H]+ C8H11N4O2+"));
    press(Qt::Key_Down);
    EXPECT_EQ(hrms().text(),
              QStringLiteral("HRMS (ESI) m/z: [M + Na]+ calcd for C8H10N4NaO2+ 217.0696"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(window->exactMassPanel().chosenIon(), findIon(u"[M+Na]+"));
    // The choice stays for the next calculation.
    calculate(QStringLiteral("C6H12O6"));
    // The new sum is 180.063388 + 22.989218 = 203.052606, so both the ion kept and the mass
    // renewed show in this one line.
    EXPECT_EQ(hrms().text(),
              QStringLiteral("HRMS (ESI) m/z: [M + Na]+ calcd for C6H12NaO6+ 203.0526"));
    // A mass line chosen leaves the ion as it was.
    list().setCurrentItem(list().topLevelItem(rowOf(QStringLiteral("DBE"))));
    EXPECT_EQ(window->exactMassPanel().chosenIon(), findIon(u"[M+Na]+"));
    list().setCurrentItem(list().topLevelItem(rowOf(QStringLiteral("[M-2H]2-"))));
    // Two protons fewer and two charges: (180.063388 - 2.014552) / 2 = 89.024418.
    EXPECT_EQ(hrms().text(),
              QStringLiteral("HRMS (ESI) m/z: [M - 2H]2- calcd for C6H10O6 2- 89.0244"));
}

TEST_F(ExactMassPanelTest, ExcludesTheCompositionAndConstantsPanels) {
    exactMass().trigger();
    ASSERT_TRUE(panel().isVisible());
    composition().trigger();
    EXPECT_TRUE(composition().isChecked());
    EXPECT_FALSE(exactMass().isChecked());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_TRUE(compositionList().isVisible());
    // One panel takes the other's place, so the window neither grows nor shrinks in the exchange.
    EXPECT_EQ(outerWidth(), wide);

    exactMass().trigger();
    EXPECT_TRUE(exactMass().isChecked());
    EXPECT_FALSE(composition().isChecked());
    EXPECT_FALSE(compositionList().isVisible());
    EXPECT_TRUE(panel().isVisible());
    // A disabled list cannot take the focus or keys while the panel lies over it. It has to be
    // enabled again when the constants come back, as checked below.
    EXPECT_FALSE(child(QStringLiteral("lstConstants")).isEnabled());  // covered

    item(QStringLiteral("mnuConstants_0")).trigger();
    EXPECT_FALSE(exactMass().isChecked());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_TRUE(child(QStringLiteral("lstConstants")).isEnabled());

    // Chosen again while checked, the panel goes and the window narrows.
    exactMass().trigger();
    // The first trigger swaps the constants for the panel, the second switches the panel off. With
    // no panel left the window narrows, and the focus returns to the entry because its former
    // holder is hidden.
    exactMass().trigger();
    EXPECT_FALSE(exactMass().isChecked());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(outerWidth(), narrow);
    EXPECT_EQ(QApplication::focusWidget(), &entry());
}

TEST_F(ExactMassPanelTest, CopyTakesTheHrmsLineAndCopyTableTheWholePanel) {
    calculate(QStringLiteral("C8H10N4O2"));
    exactMass().trigger();
    list().setCurrentItem(list().topLevelItem(rowOf(QStringLiteral("[M+Na]+"))));
    // What Ctrl+C copies depends on the focus: the HRMS line from the list, the result from the
    // entry.
    ASSERT_EQ(QApplication::focusWidget(), &list());
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("HRMS (ESI) m/z: [M + Na]+ calcd for C8H10N4NaO2+ 217.0696"));

    click(button("cmdCopyTable"));
    QString expected = QStringLiteral("Quantity\tFormula\tValue\n");
    for (const QStringList& line : kCaffeine) {
        const QString first = line[0];
        const qsizetype blank = first.indexOf(QLatin1Char(' '));
        // Only ion lines and the formula line are split, and at the first blank: "[M+2H]2+
        // C8H12N4O2 2+" gives "[M+2H]2+" and "C8H12N4O2 2+". Names such as "Nominal mass" contain
        // a blank too but stay whole, with an empty formula column.
        const bool withFormula =
            first.startsWith(QLatin1Char('[')) || first.startsWith(QStringLiteral("Formula"));
        const QString quantity = withFormula ? first.left(blank) : first;
        const QString formula = withFormula ? first.mid(blank + 1) : QString();
        expected += quantity + "\t" + formula + "\t" + line[1] + "\n";
    }
    // The weight table stands with the average as its formula.
    expected.replace(QStringLiteral("Average (Classic table)\t\t"),
                     QStringLiteral("Average\t(Classic table)\t"));
    // The HRMS line follows the ion chosen above, not the default [M+H]+.
    expected += QStringLiteral("HRMS (ESI) m/z: [M + Na]+ calcd for C8H10N4NaO2+ 217.0696\n");
    expected += QStringLiteral("IsoSpec 2.2.1 isotope table\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

    // Elsewhere Copy keeps its own meaning: the result as shown.
    entry().setFocus();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("194.19076"));
}

// The header line is left out as well, so the clipboard holds one sentence and its line end.
TEST_F(ExactMassPanelTest, CopyTableWithoutAFormulaTakesTheReasonAlone) {
    calculate(QStringLiteral("2+3"));
    exactMass().trigger();
    click(button("cmdCopyTable"));
    // No HRMS line and no isotope table under it: there are no masses to go with them.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ExactMassPanel::kNoExactMasses + "\n");
}

TEST_F(ExactMassPanelTest, IsReachedByTabAndReadByItsNames) {
    exactMass().trigger();
    entry().setFocus();
    QList<QWidget*> reached;
    // Stops at the button or after 60 presses, so that a broken tab order fails the checks instead
    // of looping for ever. The list must come before the button, since nothing after the button is
    // collected.
    for (int i = 0; i < 60 && !reached.contains(&button("cmdCopyTable")); ++i) {
        press(Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    EXPECT_TRUE(reached.contains(&list()));
    EXPECT_TRUE(reached.contains(&button("cmdCopyTable")));
    EXPECT_EQ(list().accessibleName(), QStringLiteral("Exact mass"));
    EXPECT_EQ(hrms().accessibleName(), QStringLiteral("HRMS line"));
    EXPECT_EQ(button("cmdCopyTable").text(), QStringLiteral("Copy Table"));
    // While the window is narrow the panel is out of reach.
    exactMass().trigger();
    // Without this policy Tab could still land on a list the user cannot see.
    EXPECT_EQ(list().focusPolicy(), Qt::NoFocus);
}

TEST_F(ExactMassPanelTest, FollowsTheLastLineOfATaskFile) {
    QTemporaryDir folder;
    QFile task(folder.filePath(QStringLiteral("task.tsk")));
    ASSERT_TRUE(task.open(QIODevice::WriteOnly));
    task.write("H2O\n[13C]O2\n");
    // Closing writes the buffered bytes out before the program reads the file.
    task.close();
    exactMass().trigger();
    // Nothing has been calculated yet, so an open panel starts with the reason line. The rows
    // below can then come from the task file alone.
    EXPECT_EQ(lines(), (QList<QStringList>{{ExactMassPanel::kNoExactMasses}}));
    dialogs.fileToChoose = task.fileName();
    item(QStringLiteral("mnuOpen")).trigger();
    // The dialog opens from a queued call. Events must run first for the file to be chosen, and
    // only then is there a task file to wait for.
    QCoreApplication::processEvents();
    waitForTaskFile();
    EXPECT_EQ(lines()[0], (QStringList{"Formula [13C]O2", ""}));
    // The labelled carbon counts as carbon-13: 13.003355 + 2 x 15.994915 is about 44.9932.
    EXPECT_EQ(lines()[2], (QStringList{"Monoisotopic", "44.993184"}));
}

}  // namespace
}  // namespace quorvane::testing
