// The chemist's notation in the main window: the Insert and View items, what
// they do to a calculation, and the settings stored for the next start.
#include <QActionGroup>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "main_window/notation_commands.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

// Every test stores its settings in a folder of its own.
class MainWindowNotation : public MainWindowTest {
  public:
    // The path is set before the window exists because QSettings::setPath has no effect on
    // QSettings objects already made. The folder starts out empty, so the restore at the end finds
    // nothing stored and the test begins with the defaults.
    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        MainWindowTest::SetUp();
        window->restoreStoredSettings();
    }
    // Closes the window and starts a new one, as the next run of the program does.
    void restart() {
        // Menus and actions fetched before this belong to the old window, so a test has to ask
        // window->menus() again afterwards. A fatal failure in here leaves just this method, which
        // is why callers wrap the call in ASSERT_NO_FATAL_FAILURE too.
        ASSERT_NO_FATAL_FAILURE(open(u'.'));
        window->restoreStoredSettings();
    }
    // Reads through a settings object made for the call. A key that was not stored gives an
    // invalid QVariant, which tells "not stored" from a stored false.
    QVariant stored(const char* key) const {
        return NotationCommands::storedSettings().value(QString::fromLatin1(key));
    }
    // The access keys of a menu's items, in upper case.
    static QList<QChar> accessKeys(const QMenu& menu) {
        // Takes the character after the first ampersand: "Formulas as Un&its" gives I. Items
        // without one, such as separators, add nothing, and an ampersand at the very end is passed
        // over.
        QList<QChar> keys;
        for (const QAction* action : menu.actions()) {
            const QString text = action->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < text.size()) keys << text[amp + 1].toUpper();
        }
        return keys;
    }

    QTemporaryDir settingsFolder;
};

TEST_F(MainWindowNotation, TheItemsFollowTheDesignedOnesWithAccessKeysOfTheirOwn) {
    const MainMenus& m = window->menus();
    EXPECT_EQ(m.mnuHydrateDot->text(), QStringLiteral("Hydrate &Dot \u00B7"));
    EXPECT_TRUE(m.mnuHydrateDot->shortcut().isEmpty());

    const QList<QAction*> view = m.mnuView->actions();
    // Composition and Exact Mass come after them, behind their own separator, then
    // Isotope Pattern and Solution behind another, then the reading notes behind
    // theirs.
    ASSERT_EQ(view.size(), 21);
    EXPECT_EQ(view[8]->objectName(), "mnuTop");  // the designed items stay where they were
    EXPECT_TRUE(view[9]->isSeparator());
    EXPECT_EQ(view[10], m.mnuFormulaUnits);
    EXPECT_EQ(view[11], m.mnuWeights->menuAction());
    EXPECT_EQ(m.mnuFormulaUnits->text(), "Formulas as Un&its");
    EXPECT_TRUE(m.mnuFormulaUnits->isCheckable());
    EXPECT_FALSE(m.mnuFormulaUnits->isChecked());
    EXPECT_TRUE(m.mnuFormulaUnits->shortcut().isEmpty());
    EXPECT_EQ(m.mnuWeights->title(), "Atomic &Weights");

    const QList<QAction*> weights = m.mnuWeights->actions();
    ASSERT_EQ(weights.size(), 2);
    EXPECT_EQ(weights[0]->text(), "Classic Table");
    EXPECT_EQ(weights[1]->text(), "IUPAC 2024");
    EXPECT_TRUE(weights[0]->isChecked());
    EXPECT_FALSE(weights[1]->isChecked());
    EXPECT_EQ(m.weightsGroup->actions(), weights);
    EXPECT_TRUE(m.weightsGroup->isExclusive());

    // In Qt a key shared by two items of one menu moves the highlight between them instead of
    // triggering one, so within a menu the count has to be 1.
    for (const QMenu* menu : {m.mnuInsert, m.mnuView}) {
        const QList<QChar> keys = accessKeys(*menu);
        for (const QChar key : keys)
            EXPECT_EQ(keys.count(key), 1) << menu->objectName().toStdString();
    }
}

TEST_F(MainWindowNotation, HydrateDotTypesTheDotAtTheCaretAndTheHydrateCalculates) {
    entry().setFocus();
    type("CuSO4");
    window->menus().mnuHydrateDot->trigger();
    EXPECT_EQ(entry().text(), QStringLiteral("CuSO4\u00B7"));
    // Five characters of CuSO4 and the dot: the caret stands behind what was inserted, so the
    // typing below carries on from there.
    EXPECT_EQ(entry().cursorPosition(), 6);
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    type("5h2o");
    press(Qt::Key_Return);
    EXPECT_EQ(entry().text(), QStringLiteral("CuSO4\u00B75H2O"));
    // The dot adds the second part, and its 5 multiplies the whole of that part: 159.6096 for
    // CuSO4 and 5*18.01528 = 90.0764 for the water make 249.686.
    EXPECT_EQ(entry().toolTip(), "63.546+32.066+15.9994*4+5*(1.00794*2+15.9994)");
    EXPECT_EQ(result().text(), "249.686");
    EXPECT_EQ(historyEntries(), QStringList{QStringLiteral("CuSO4\u00B75H2O")});

    // Over a selection, as the other Insert items write.
    entry().setText(QStringLiteral("NaCl*H2O"));
    entry().setSelection(4, 1);
    window->menus().mnuHydrateDot->trigger();
    EXPECT_EQ(entry().text(), QStringLiteral("NaCl\u00B7H2O"));
}

TEST_F(MainWindowNotation, TheAccessKeysReachTheItemsFromTheKeyboard) {
    entry().setFocus();
    type("NaCl");
    press(Qt::Key_I, Qt::AltModifier);
    QMenu* insert = window->menus().mnuInsert;
    // The menu may not show at once, so the event loop runs until it does. The letter is then sent
    // to the menu, since the entry would take it as text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return insert->isVisible(); }));
    QTest::keyClick(insert, Qt::Key_D);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !insert->isVisible(); }));
    EXPECT_EQ(entry().text(), QStringLiteral("NaCl\u00B7"));

    entry().setFocus();
    press(Qt::Key_V, Qt::AltModifier);
    QMenu* view = window->menus().mnuView;
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QTest::keyClick(view, Qt::Key_I);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    EXPECT_TRUE(window->menus().mnuFormulaUnits->isChecked());
    EXPECT_TRUE(engine->formulasAsUnits);
}

TEST_F(MainWindowNotation, FormulasAsUnitsCalculatesAndIsRestoredAtTheNextStart) {
    // With the item off the 2 is added as a number of its own: 2+18.01528 = 20.01528. With it on
    // the 2 multiplies the formula: 2*18.01528 = 36.03056.
    calculate("2H2O");
    EXPECT_EQ(result().text(), "20.01528");  // off at the first start
    EXPECT_FALSE(stored("notation/formulasAsUnits").isValid());

    window->menus().mnuFormulaUnits->trigger();
    EXPECT_TRUE(engine->formulasAsUnits);
    EXPECT_EQ(stored("notation/formulasAsUnits"), true);
    calculate("2H2O");
    EXPECT_EQ(entry().toolTip(), "2*(1.00794*2+15.9994)");
    EXPECT_EQ(result().text(), "36.03056");

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(window->menus().mnuFormulaUnits->isChecked());
    EXPECT_TRUE(engine->formulasAsUnits);
    // A factor behind the formula covers the whole formula too: 2*58.44247 = 116.88494.
    calculate("NaCl*2");
    EXPECT_EQ(result().text(), "116.88494");

    // Turning it off has to replace the stored true, or the next start would bring it back.
    window->menus().mnuFormulaUnits->trigger();
    EXPECT_FALSE(engine->formulasAsUnits);
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_FALSE(window->menus().mnuFormulaUnits->isChecked());
    EXPECT_FALSE(engine->formulasAsUnits);
}

TEST_F(MainWindowNotation, AtomicWeightsChoosesTheTableAndIsRestoredAtTheNextStart) {
    // A pointer, not a reference, so that it can be moved to the new window's menus after a
    // restart.
    const MainMenus* m = &window->menus();
    m->mnuWeights2024->trigger();
    EXPECT_TRUE(m->mnuWeights2024->isChecked());
    EXPECT_FALSE(m->mnuWeightsClassic->isChecked());
    EXPECT_EQ(engine->atomicWeights, AtomicWeights::Iupac2024);
    EXPECT_EQ(stored("notation/atomicWeights"), "2024");
    // 2.016+32.06+63.996 = 98.072 with this table; the classic one gives 2.01588+32.066+63.9976 =
    // 98.07948 further down.
    calculate("H2SO4");
    EXPECT_EQ(entry().toolTip(), "1.008*2+32.06+15.999*4");
    EXPECT_EQ(result().text(), "98.072");

    ASSERT_NO_FATAL_FAILURE(restart());
    m = &window->menus();
    EXPECT_TRUE(m->mnuWeights2024->isChecked());
    EXPECT_EQ(engine->atomicWeights, AtomicWeights::Iupac2024);
    EXPECT_FALSE(m->mnuFormulaUnits->isChecked());  // each setting on its own

    m->mnuWeightsClassic->trigger();
    EXPECT_EQ(engine->atomicWeights, AtomicWeights::Classic);
    EXPECT_EQ(stored("notation/atomicWeights"), "classic");
    calculate("H2SO4");
    EXPECT_EQ(result().text(), "98.07948");
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(window->menus().mnuWeightsClassic->isChecked());
    EXPECT_EQ(engine->atomicWeights, AtomicWeights::Classic);
}

TEST_F(MainWindowNotation, AStoredValueItDoesNotKnowLeavesTheDefaults) {
    {
        // The block ends the settings object's life, which writes its values out before the
        // restart reads them.
        QSettings settings = NotationCommands::storedSettings();
        settings.setValue("notation/atomicWeights", "1961");
        // QVariant::toBool() turns text other than "", "0" and "false" into true, so a restore
        // that relied on it alone would switch the item on.
        settings.setValue("notation/formulasAsUnits", "perhaps");
    }
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(window->menus().mnuWeightsClassic->isChecked());
    EXPECT_EQ(engine->atomicWeights, AtomicWeights::Classic);
    EXPECT_FALSE(window->menus().mnuFormulaUnits->isChecked());
    EXPECT_FALSE(engine->formulasAsUnits);
}

// The settings live in the file of organisation and application "Quorvane".
TEST_F(MainWindowNotation, TheSettingsFileIsQuorvanesOwn) {
    // Triggering the item stores a value, so that there is a file to find.
    window->menus().mnuFormulaUnits->trigger();
    const QString file = NotationCommands::storedSettings().fileName();
    EXPECT_TRUE(file.startsWith(settingsFolder.path())) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/Quorvane/Quorvane.conf"))) << file.toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

}  // namespace
}  // namespace quorvane::testing
