// A 100,000-line task file calculated into the history, and the history
// drop-down opened afterwards. The window here has the main window's widgets
// that a task run touches: an entry field, a result label and the history lists.
//
// Arguments: 0 = the main window's history lists as they are made;
//            1 = the same with a quick drop-down: a list view of uniform item
//                sizes that drops down below the field (see ListDropDownStyle).
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <memory>

#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"
#include "main_window/history_lists.h"
#include "main_window/task_file_run.h"
#include "window_common/line_edit_entry.h"
#include "window_common/long_text_line_edit.h"

namespace {

using namespace quorvane;

#ifndef QUORVANE_SOURCE_DIR
#define QUORVANE_SOURCE_DIR "."
#endif

constexpr int kLines = 100000;

// Real compounds, repeated, with a few of the other kinds of line a task file holds.
QString writeTaskFile(const QTemporaryDir& folder) {
    QStringList formulas;
    QFile table(QStringLiteral(QUORVANE_SOURCE_DIR "/tests/data/formulas.tsv"));
    if (table.open(QIODevice::ReadOnly)) {
        table.readLine();
        while (!table.atEnd()) formulas << QString::fromUtf8(table.readLine()).section('\t', 0, 0);
    }
    formulas << "2*(3+4)^2"
             << "NaCl = 58.44"
             << ""
             << "ln(10)/log(10)"
             << "Xo";
    const QString path = folder.filePath("task.tsk");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QTextStream out(&file);
    for (int i = 0; i < kLines; ++i) out << formulas[i % formulas.size()] << "\r\n";
    return path;
}

// The drop-down as a list below the field, as on the desktop the program comes
// from, rather than a menu over it: the menu form measures every item's text
// each time it opens.
class ListDropDownStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The main window's widgets that a task run touches, with the main window's history.
class HistoryWindow {
  public:
    explicit HistoryWindow(bool quickDropDown) : history(window) {
        window.resize(490, 250);
        entry = new LongTextLineEdit(&window);
        entry->setGeometry(8, 74, 220, 24);
        lblRezultat = new QLabel(&window);
        lblRezultat->setGeometry(8, 12, 237, 16);
        if (quickDropDown) {
            auto* view = new QListView;
            view->setUniformItemSizes(true);
            history.entries()->setView(view);
            auto* style = new ListDropDownStyle;
            style->setParent(history.entries());
            history.entries()->setStyle(style);
            history.results()->setUniformItemSizes(true);
        }
        window.show();
    }

    std::u16string show(const std::u16string& workText) {
        std::u16string shown =
            formatResult(workText, NumberFormat::General, 0, false, u'.', Separators{}).text;
        lblRezultat->setText(QString::fromStdU16String(shown));
        return shown;
    }

    QWidget window;
    HistoryLists history;
    LongTextLineEdit* entry = nullptr;
    QLabel* lblRezultat = nullptr;
    Engine engine;
};

void BM_TaskFileIntoHistory(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = writeTaskFile(folder);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<HistoryWindow>(state.range(0) != 0);
        QApplication::processEvents();
        state.ResumeTiming();
        LineEditEntry field(*window->entry);
        TaskFileRun run;
        QEventLoop loop;
        auto* runner = new TaskFileRunner(
            path, &window->window,
            {window->engine, field,
             [&](const std::u16string& workText) { return window->show(workText); },
             window->history},
            std::chrono::hours(1));  // no progress dialog inside the measurement
        QObject::connect(runner, &TaskFileRunner::ended, [&](const TaskFileRun& ended) {
            run = ended;
            loop.quit();
        });
        runner->start();
        loop.exec();                    // the window's event loop takes the lines as they come
        QApplication::processEvents();  // the window catches up with what was appended
        state.PauseTiming();
        if (run.linesCalculated != kLines || window->history.count() != kLines) {
            state.SkipWithError("not every line reached the history");
        }
        window.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_TaskFileIntoHistory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drop-down opening on a history of 100,000 pairs.
void BM_HistoryDropDownOpens(benchmark::State& state) {
    HistoryWindow window(state.range(0) != 0);
    QStringList entries;
    for (int i = 0; i < kLines; ++i)
        entries << QStringLiteral("C%1H%2O").arg(i % 60 + 1).arg(i % 122);
    for (const QString& entry : entries) window.history.append(entry.toStdU16String(), u"1");
    QComboBox* cmbLista = window.history.entries();
    cmbLista->setCurrentIndex(kLines - 1);
    QApplication::processEvents();
    for (auto _ : state) {
        cmbLista->showPopup();
        QApplication::processEvents();  // laid out and painted
        state.PauseTiming();
        cmbLista->hidePopup();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryDropDownOpens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
