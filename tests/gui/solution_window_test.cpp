// View > Solution...: the Solution tool window, used as a chemist uses it,
// beside the main window whose calculations it follows.
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

#include "main_window/solution_command.h"
#include "main_window_fixture.h"
#include "solution_window/dilution_section.h"
#include "solution_window/mark_colour.h"
#include "solution_window/neat_liquid_section.h"
#include "solution_window/prepare_section.h"
#include "solution_window/quantity_field.h"
#include "solution_window/solution_window.h"
#include "window_common/stored_settings.h"

namespace quorvane::testing {
namespace {

class SolutionWindowTest : public MainWindowTest {
  public:
    // The units chosen and the size are stored in a folder of the test's own.
    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        MainWindowTest::SetUp();
    }

    QAction& solutionItem() const { return item(QStringLiteral("mnuSolution")); }
    SolutionWindow& solution() const {
        SolutionWindow* shown = window->solution().window();
        if (shown == nullptr) throw std::runtime_error("the solution window was never opened");
        return *shown;
    }
    void openSolution() {
        solutionItem().trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&solution()));
    }
    static void activate(QWidget& top) {
        top.raise();
        top.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&top] { return QApplication::activeWindow() == &top; }));
    }
    // In the main window, made the active one again.
    void calculate(const QString& text) {
        activate(*window);
        MainWindowTest::calculate(text);
    }
    PrepareSection& prepare() const { return solution().prepare(); }
    DilutionSection& dilution() const { return solution().dilution(); }
    NeatLiquidSection& neat() const { return solution().neatLiquid(); }

    // Replaces the field's text by typing, as the user does.
    static void typeInto(QuantityField& field, const QString& text) {
        QLineEdit& edit = field.edit();
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, text);
    }
    // Steps through the unit selector with the arrow keys until `name` shows.
    static void chooseUnit(QuantityField& field, const QString& name) {
        QComboBox& units = *field.unitSelector();
        const int wanted = units.findText(name);
        ASSERT_GE(wanted, 0) << name.toStdString();
        while (units.currentIndex() != wanted) {
            QTest::keyClick(&units, units.currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    static void chooseCalculated(QComboBox& selector, const QString& name) {
        const int wanted = selector.findText(name);
        ASSERT_GE(wanted, 0);
        while (selector.currentIndex() != wanted) {
            QTest::keyClick(&selector,
                            selector.currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    static QString shown(const QuantityField& field) { return field.edit().text(); }

    QTemporaryDir settingsFolder;
};

TEST_F(SolutionWindowTest, TheItemFollowsIsotopePattern) {
    const QList<QAction*> view = window->menus().mnuView->actions();
    const qsizetype at = view.indexOf(&solutionItem());
    ASSERT_GE(at, 1);
    EXPECT_EQ(view[at - 1], window->menus().mnuPattern);
    // The reading notes, the later addition, follow behind a separator.
    ASSERT_LT(at + 1, view.size());
    EXPECT_TRUE(view[at + 1]->isSeparator());
    EXPECT_EQ(solutionItem().text(), QStringLiteral("So&lution..."));
    EXPECT_FALSE(solutionItem().isCheckable());
    EXPECT_TRUE(solutionItem().shortcut().isEmpty());
}

TEST_F(SolutionWindowTest, OpensAsAResizableWindowBesideTheMainWindow) {
    openSolution();
    EXPECT_TRUE(solution().isWindow());
    EXPECT_FALSE(solution().isModal());
    EXPECT_EQ(solution().windowTitle(), QStringLiteral("Solution - Quorvane"));
    const QSize first = solution().size();
    solution().resize(first + QSize(120, 80));
    QCoreApplication::processEvents();
    EXPECT_EQ(solution().size(), first + QSize(120, 80));
    // The main window goes on calculating while it is open.
    calculate(QStringLiteral("H2O"));
    EXPECT_EQ(result().text(), QStringLiteral("18.01528"));
    EXPECT_TRUE(solution().isVisible());
}

TEST_F(SolutionWindowTest, FollowsEachCalculationWithAComposition) {
    openSolution();
    EXPECT_EQ(solution().subjectText(), SolutionWindow::kNoFormula);
    calculate(QStringLiteral("CuSO4·5H2O"));
    EXPECT_EQ(solution().subjectText(),
              QStringLiteral("CuSO4·5H2O   M = 249.686 g/mol (classic table)"));
    // Entries without a composition leave the substance as it was.
    for (const char* other : {"H2O+5", "Xo", "2+3", "5/(2-2)"}) {
        calculate(QString::fromUtf8(other));
        EXPECT_EQ(solution().subjectText(),
                  QStringLiteral("CuSO4·5H2O   M = 249.686 g/mol (classic table)"))
            << other;
    }
    item(QStringLiteral("mnuWeights2024")).trigger();
    calculate(QStringLiteral("nacl"));
    EXPECT_EQ(solution().subjectText(),
              QStringLiteral("NaCl   M = 58.43976928 g/mol (IUPAC 2024)"));
}

TEST_F(SolutionWindowTest, OpenedLaterShowsTheLastFormulaCalculatedBefore) {
    calculate(QStringLiteral("NaCl"));
    calculate(QStringLiteral("H2O+5"));
    openSolution();
    EXPECT_EQ(solution().subjectText(),
              QStringLiteral("NaCl   M = 58.44247 g/mol (classic table)"));
}

TEST_F(SolutionWindowTest, FollowsTheLastLineOfATaskFile) {
    QTemporaryDir folder;
    QFile task(folder.filePath(QStringLiteral("task.tsk")));
    ASSERT_TRUE(task.open(QIODevice::WriteOnly));
    task.write(
        "H2O\n2+3\nCuSO4\xC2\xB7"
        "5H2O\n");
    task.close();
    openSolution();
    dialogs.fileToChoose = task.fileName();
    item(QStringLiteral("mnuOpen")).trigger();
    QCoreApplication::processEvents();
    waitForTaskFile();
    EXPECT_EQ(solution().subjectText(),
              QStringLiteral("CuSO4·5H2O   M = 249.686 g/mol (classic table)"));
    // A file that ends in arithmetic leaves the formula as it was, as one typed does.
    task.open(QIODevice::WriteOnly | QIODevice::Truncate);
    task.write("NaCl\n2+3\n");
    task.close();
    item(QStringLiteral("mnuOpen")).trigger();
    QCoreApplication::processEvents();
    waitForTaskFile();
    EXPECT_EQ(solution().subjectText(),
              QStringLiteral("CuSO4·5H2O   M = 249.686 g/mol (classic table)"));
}

// The example, each way round: 0.1 M in 250 mL of CuSO4·5H2O.
TEST_F(SolutionWindowTest, EachSelectorCalculatesItsQuantityFromTheOtherTwo) {
    calculate(QStringLiteral("CuSO4·5H2O"));
    openSolution();
    ASSERT_EQ(prepare().calculated(), PrepareSection::Calculated::Mass);
    chooseUnit(prepare().volume(), QStringLiteral("mL"));
    chooseUnit(prepare().amount(), QStringLiteral("mmol"));
    typeInto(prepare().volume(), QStringLiteral("250"));
    EXPECT_EQ(shown(prepare().mass()), QString());  // no concentration yet
    typeInto(prepare().concentration(), QStringLiteral("0.1"));
    EXPECT_EQ(shown(prepare().mass()), QStringLiteral("6.24215"));
    EXPECT_EQ(shown(prepare().amount()), QStringLiteral("25"));
    EXPECT_TRUE(prepare().mass().edit().isReadOnly());
    chooseUnit(prepare().mass(), QStringLiteral("mg"));
    EXPECT_EQ(shown(prepare().mass()), QStringLiteral("6242.15"));

    chooseCalculated(prepare().selector(), QStringLiteral("Volume"));
    EXPECT_TRUE(prepare().volume().edit().isReadOnly());
    EXPECT_FALSE(prepare().mass().edit().isReadOnly());
    typeInto(prepare().mass(), QStringLiteral("3121.075"));  // mg
    EXPECT_EQ(shown(prepare().volume()), QStringLiteral("125"));
    EXPECT_EQ(shown(prepare().amount()), QStringLiteral("12.5"));

    chooseCalculated(prepare().selector(), QStringLiteral("Concentration"));
    typeInto(prepare().volume(), QStringLiteral("500"));
    EXPECT_EQ(shown(prepare().concentration()), QStringLiteral("0.025"));
    chooseUnit(prepare().concentration(), QStringLiteral("mM"));
    EXPECT_EQ(shown(prepare().concentration()), QStringLiteral("25"));
    chooseUnit(prepare().concentration(), QStringLiteral("g/L"));
    EXPECT_EQ(shown(prepare().concentration()), QStringLiteral("6.24215"));
    chooseUnit(prepare().concentration(), QStringLiteral("% w/v"));
    EXPECT_EQ(shown(prepare().concentration()), QStringLiteral("0.624215"));
}

TEST_F(SolutionWindowTest, TheAmountCanBeTypedInsteadOfTheMass) {
    calculate(QStringLiteral("NaCl"));
    openSolution();
    chooseCalculated(prepare().selector(), QStringLiteral("Volume"));
    chooseUnit(prepare().amount(), QStringLiteral("mmol"));
    typeInto(prepare().amount(), QStringLiteral("50"));
    // Beside the mass at once, before any volume: 50 mmol × 58.44247 g/mol.
    EXPECT_EQ(shown(prepare().mass()), QStringLiteral("2.92212"));
    typeInto(prepare().concentration(), QStringLiteral("0.2"));
    chooseUnit(prepare().volume(), QStringLiteral("mL"));
    EXPECT_EQ(shown(prepare().volume()), QStringLiteral("250"));
    // Typing the mass makes it the substance again: 5.844247 g is 100 mmol.
    typeInto(prepare().mass(), QStringLiteral("5.844247"));
    EXPECT_EQ(shown(prepare().amount()), QStringLiteral("100"));
    EXPECT_EQ(shown(prepare().volume()), QStringLiteral("500"));
}

TEST_F(SolutionWindowTest, ANewFormulaRecalculatesWhatWasTyped) {
    calculate(QStringLiteral("CuSO4"));
    openSolution();
    chooseUnit(prepare().volume(), QStringLiteral("mL"));
    typeInto(prepare().volume(), QStringLiteral("250"));
    typeInto(prepare().concentration(), QStringLiteral("0.1"));
    EXPECT_EQ(shown(prepare().mass()), QStringLiteral("3.99024"));  // the anhydrous salt
    calculate(QStringLiteral("CuSO4·5H2O"));
    EXPECT_EQ(shown(prepare().mass()), QStringLiteral("6.24215"));  // the hydrate
    EXPECT_EQ(shown(prepare().volume()), QStringLiteral("250"));
}

// 2 mmol of triethylamine (M = 101.19004) at 0.726 g/mL: 202.38 mg, 278.76 µL.
TEST_F(SolutionWindowTest, ANeatLiquidsDensityGivesTheVolumeToMeasure) {
    calculate(QStringLiteral("C6H15N"));
    openSolution();
    chooseCalculated(prepare().selector(), QStringLiteral("Volume"));
    chooseUnit(prepare().amount(), QStringLiteral("mmol"));
    typeInto(prepare().amount(), QStringLiteral("2"));
    EXPECT_EQ(shown(neat().volume()), QString());  // no density yet
    typeInto(neat().density(), QStringLiteral("0.726"));
    chooseUnit(neat().volume(), QStringLiteral("\u00B5L"));
    EXPECT_EQ(shown(neat().volume()), QStringLiteral("278.76"));
    EXPECT_TRUE(neat().volume().edit().isReadOnly());
    typeInto(neat().density(), QStringLiteral("0"));
    EXPECT_EQ(shown(neat().volume()), QString());
    EXPECT_EQ(neat().density().markText(), QStringLiteral("must be more than 0"));
}

TEST_F(SolutionWindowTest, DilutionCalculatesThePartChosen) {
    openSolution();  // concentrations of one kind need no formula
    DilutionSection& d = dilution();
    typeInto(d.c1(), QStringLiteral("1"));  // M
    chooseUnit(d.c2(), QStringLiteral("mM"));
    typeInto(d.c2(), QStringLiteral("100"));
    chooseUnit(d.v2(), QStringLiteral("mL"));
    typeInto(d.v2(), QStringLiteral("50"));
    chooseUnit(d.v1(), QStringLiteral("mL"));
    EXPECT_EQ(shown(d.v1()), QStringLiteral("5"));  // the default: V1
    chooseCalculated(d.selector(), QStringLiteral("C1"));
    typeInto(d.v1(), QStringLiteral("2"));
    EXPECT_EQ(shown(d.c1()), QStringLiteral("2.5"));
    chooseCalculated(d.selector(), QStringLiteral("V2"));
    EXPECT_EQ(shown(d.v2()), QStringLiteral("50"));
    chooseCalculated(d.selector(), QStringLiteral("C2"));
    chooseUnit(d.c2(), QStringLiteral("\u00B5M"));
    EXPECT_EQ(shown(d.c2()), QStringLiteral("100000"));
    EXPECT_EQ(d.note(), QString());
    // A stock weaker than the solution is no dilution, and says so.
    chooseCalculated(d.selector(), QStringLiteral("V1"));
    typeInto(d.c2(), QStringLiteral("5000000"));  // 5 M from 2.5 M
    EXPECT_EQ(shown(d.v1()), QStringLiteral("100"));
    EXPECT_FALSE(d.note().isEmpty());
}

TEST_F(SolutionWindowTest, ADilutionAcrossKindsOfConcentrationUsesTheFormulasM) {
    openSolution();
    DilutionSection& d = dilution();
    chooseUnit(d.c1(), QStringLiteral("mg/mL"));
    typeInto(d.c1(), QStringLiteral("10"));
    chooseUnit(d.c2(), QStringLiteral("\u00B5M"));
    typeInto(d.c2(), QStringLiteral("100"));
    chooseUnit(d.v2(), QStringLiteral("mL"));
    typeInto(d.v2(), QStringLiteral("10"));
    chooseUnit(d.v1(), QStringLiteral("\u00B5L"));
    EXPECT_EQ(shown(d.v1()), QString());
    EXPECT_EQ(d.v1().markText(), QStringLiteral("needs a formula's M"));
    calculate(QStringLiteral("C6H12O6"));  // 180.15588: 100 µM × 10 mL / (10 g/L / M)
    EXPECT_EQ(shown(d.v1()), QStringLiteral("18.0156"));
    EXPECT_EQ(d.v1().markText(), QString());
}

struct BadValue {
    const char* typed;
    const char* reason;
};

TEST_F(SolutionWindowTest, BadInputMarksItsFieldAndLeavesTheResultEmpty) {
    calculate(QStringLiteral("NaCl"));
    openSolution();
    typeInto(prepare().concentration(), QStringLiteral("0.1"));
    const BadValue values[] = {{"abc", "not a number"},         {"0", "must be more than 0"},
                               {"-250", "must be more than 0"}, {"1,5", "not a number"},
                               {"1e999", "out of range"},       {"250 mL", "not a number"}};
    for (const BadValue& value : values) {
        typeInto(prepare().volume(), QString::fromUtf8(value.typed));
        EXPECT_EQ(shown(prepare().mass()), QString()) << value.typed;
        EXPECT_EQ(prepare().volume().markText(), QString::fromUtf8(value.reason)) << value.typed;
        EXPECT_EQ(prepare().volume().edit().accessibleDescription(),
                  QString::fromUtf8(value.reason));
        EXPECT_FALSE(solution().copyButton().isEnabled());
    }
    typeInto(prepare().volume(), QStringLiteral("1"));
    EXPECT_EQ(prepare().volume().markText(), QString());
    EXPECT_EQ(prepare().volume().edit().accessibleDescription(), QString());
    EXPECT_EQ(shown(prepare().mass()), QStringLiteral("5.84425"));
    // An empty field is a quantity not given yet, not a fault.
    typeInto(prepare().volume(), QString());
    EXPECT_EQ(prepare().volume().markText(), QString());
    EXPECT_EQ(shown(prepare().mass()), QString());
}

TEST_F(SolutionWindowTest, AResultBeyondADoubleMarksTheCalculatedField) {
    calculate(QStringLiteral("NaCl"));
    openSolution();
    typeInto(prepare().volume(), QStringLiteral("1e300"));
    typeInto(prepare().concentration(), QStringLiteral("1e300"));
    EXPECT_EQ(shown(prepare().mass()), QString());
    EXPECT_EQ(prepare().mass().markText(), QStringLiteral("out of range"));
}

TEST_F(SolutionWindowTest, CopyPutsTheRecipeOnTheClipboardAsOneLine) {
    calculate(QStringLiteral("CuSO4·5H2O"));
    openSolution();
    EXPECT_FALSE(solution().copyButton().isEnabled());
    chooseUnit(prepare().volume(), QStringLiteral("mL"));
    typeInto(prepare().volume(), QStringLiteral("250"));
    typeInto(prepare().concentration(), QStringLiteral("0.1"));
    ASSERT_TRUE(solution().copyButton().isEnabled());
    click(solution().copyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("6.24215 g CuSO4·5H2O (M = 249.686 g/mol) in 250 mL for 0.1 M"));

    calculate(QStringLiteral("C6H15N"));
    typeInto(prepare().volume(), QStringLiteral("10"));
    typeInto(prepare().concentration(), QStringLiteral("0.2"));
    chooseUnit(prepare().mass(), QStringLiteral("mg"));
    typeInto(neat().density(), QStringLiteral("0.726"));
    chooseUnit(neat().volume(), QStringLiteral("\u00B5L"));
    click(solution().copyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("202.38 mg (278.76 \u00B5L at 0.726 g/mL) C6H15N (M = 101.19004 "
                             "g/mol) in 10 mL for 0.2 M"));
}

TEST_F(SolutionWindowTest, NumbersUseTheDecimalSeparatorOfTheResults) {
    open(u',');
    calculate(QStringLiteral("CuSO4·5H2O"));
    openSolution();
    chooseUnit(prepare().volume(), QStringLiteral("mL"));
    typeInto(prepare().volume(), QStringLiteral("250"));
    typeInto(prepare().concentration(), QStringLiteral("0,1"));
    EXPECT_EQ(shown(prepare().mass()), QStringLiteral("6,24215"));
    click(solution().copyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("6,24215 g CuSO4·5H2O (M = 249,686 g/mol) in 250 mL for 0,1 M"));
}

TEST_F(SolutionWindowTest, EveryFieldIsReachedByItsAccessKeyAndEscapeCloses) {
    calculate(QStringLiteral("NaCl"));
    openSolution();
    activate(solution());
    const struct {
        Qt::Key key;
        QWidget* field;
    } keys[] = {
        {Qt::Key_M, &prepare().mass().edit()},   {Qt::Key_A, &prepare().amount().edit()},
        {Qt::Key_V, &prepare().volume().edit()}, {Qt::Key_N, &prepare().concentration().edit()},
        {Qt::Key_L, &prepare().selector()},      {Qt::Key_D, &neat().density().edit()},
        {Qt::Key_R, &neat().volume().edit()},    {Qt::Key_T, &dilution().selector()},
        {Qt::Key_K, &dilution().c1().edit()},    {Qt::Key_1, &dilution().v1().edit()},
        {Qt::Key_F, &dilution().c2().edit()},    {Qt::Key_2, &dilution().v2().edit()},
    };
    for (const auto& [key, field] : keys) {
        press(key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), field) << QTest::toString(QKeySequence(key));
    }
    // Tab goes on from field to unit selector, as in a dialog.
    prepare().volume().edit().setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), prepare().volume().unitSelector());
    press(Qt::Key_Escape);
    EXPECT_FALSE(solution().isVisible());
}

TEST_F(SolutionWindowTest, AScreenReaderHearsEachFieldByNameAndItsMark) {
    calculate(QStringLiteral("NaCl"));
    openSolution();
    QAccessibleInterface* mass = QAccessible::queryAccessibleInterface(&prepare().mass().edit());
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->text(QAccessible::Name), QStringLiteral("Mass (calculated)"));
    QAccessibleInterface* unit =
        QAccessible::queryAccessibleInterface(prepare().volume().unitSelector());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(QAccessible::Description), QStringLiteral("Volume unit"));
    EXPECT_EQ(unit->text(QAccessible::Value), QStringLiteral("L"));
    typeInto(prepare().volume(), QStringLiteral("x"));
    QAccessibleInterface* volume =
        QAccessible::queryAccessibleInterface(&prepare().volume().edit());
    EXPECT_EQ(volume->text(QAccessible::Name), QStringLiteral("Volume"));
    EXPECT_EQ(volume->text(QAccessible::Description), QStringLiteral("not a number"));
}

TEST_F(SolutionWindowTest, TheUnitsAndTheSizeAreThereAgainAtTheNextStart) {
    openSolution();
    chooseUnit(prepare().volume(), QStringLiteral("\u00B5L"));
    chooseUnit(prepare().concentration(), QStringLiteral("mg/mL"));
    chooseUnit(dilution().v2(), QStringLiteral("mL"));
    solution().resize(solution().size() + QSize(100, 50));
    const QSize size = solution().size();
    solution().close();

    open(u'.');  // a new main window, as at the next start
    openSolution();
    EXPECT_EQ(prepare().volume().unitName(), QStringLiteral("\u00B5L"));
    EXPECT_EQ(prepare().concentration().unitName(), QStringLiteral("mg/mL"));
    EXPECT_EQ(dilution().v2().unitName(), QStringLiteral("mL"));
    EXPECT_EQ(prepare().mass().unitName(), QStringLiteral("g"));
    EXPECT_EQ(solution().size(), size);
}

TEST_F(SolutionWindowTest, AUnitEditedIntoTheSettingsByHandLeavesTheFirst) {
    storedSettings().setValue(QStringLiteral("solution/units/volume"), QStringLiteral("gallon"));
    openSolution();
    EXPECT_EQ(prepare().volume().unitName(), QStringLiteral("L"));
}

// WCAG 2 contrast of the marks against the window, under a light and a dark scheme.
double luminance(const QColor& colour) {
    auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

TEST(SolutionMarks, StayLegibleOnALightAndADarkWindow) {
    for (const QColor& window :
         {QColor(239, 239, 239), QColor(255, 255, 255), QColor(53, 53, 53), QColor(30, 30, 30)}) {
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        const double a = luminance(markColour(palette)), b = luminance(window);
        const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        EXPECT_GE(contrast, 4.5) << window.name().toStdString();
    }
}

}  // namespace
}  // namespace quorvane::testing
