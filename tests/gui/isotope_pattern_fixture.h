#pragma once

#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

#include "main_window/isotope_pattern_command.h"
#include "main_window_fixture.h"
#include "pattern_window/isotope_pattern_window.h"
#include "pattern_window/pattern_calculation.h"
#include "pattern_window/pattern_plot.h"
#include "pattern_window/pattern_table_model.h"

namespace quorvane::testing {

// The main window with View > Isotope Pattern..., its settings stored in a
// folder of the test's own.
class IsotopePatternTest : public MainWindowTest {
  public:
    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        MainWindowTest::SetUp();
    }

    QAction& patternItem() const { return item(QStringLiteral("mnuPattern")); }
    IsotopePatternWindow& patternWindow() const {
        IsotopePatternWindow* shown = window->isotopePattern().window();
        if (shown == nullptr) throw std::runtime_error("the pattern window was never opened");
        return *shown;
    }
    // Opens the window from the menu and waits for its first pattern.
    void openPattern() {
        patternItem().trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&patternWindow()));
        ASSERT_NO_FATAL_FAILURE(waitForPattern());
    }
    // Waits until the window shows the pattern of the latest calculation.
    void waitForPattern() {
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !patternWindow().calculation().busy(); }, 20000));
        QCoreApplication::processEvents();
    }
    // Makes `top` the window that takes the keys.
    static void activate(QWidget& top) {
        top.raise();
        top.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&top] { return QApplication::activeWindow() == &top; }));
    }
    // Types the entry into the main window, made the active one again, and
    // clicks "=".
    void calculate(const QString& text) {
        ASSERT_NO_FATAL_FAILURE(activate(*window));
        MainWindowTest::calculate(text);
    }
    // Calculates in the main window and waits for the pattern to follow.
    void calculateAndWait(const QString& text) {
        ASSERT_NO_FATAL_FAILURE(calculate(text));
        ASSERT_NO_FATAL_FAILURE(waitForPattern());
    }

    // The table as the window shows it, cell by cell.
    QList<QStringList> rows() const {
        const QAbstractItemModel& model = *patternWindow().table().model();
        QList<QStringList> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column) {
                cells << model.index(row, column).data().toString();
            }
            rows << cells;
        }
        return rows;
    }
    QStringList header() const {
        const QAbstractItemModel& model = *patternWindow().table().model();
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells << model.headerData(column, Qt::Horizontal).toString();
        }
        return cells;
    }
    // The row of the tallest peak (100.00 %).
    QStringList tallestRow() const {
        for (const QStringList& row : rows()) {
            if (row[row.size() - 2] == QStringLiteral("100.00")) return row;
        }
        return {};
    }

    QTemporaryDir settingsFolder;
};

}  // namespace quorvane::testing
