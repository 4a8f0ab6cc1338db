// The main window running a task file with one 50 MB line.
// Argument 0: Cancel is clicked while that line is being calculated; the time
//             is how long the run takes to end after the click.
// Argument 1: the run goes to its end; the time is the whole run.
// Argument 2: the same with the long line last, so that the window ends up
//             showing it in its entry field and history.
// Both report the longest time the window's event loop went unanswered.
// Needs an X server (xvfb-run) and about 4 GB of memory; one iteration each.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"
#include "main_window/history_lists.h"
#include "main_window/main_menus.h"
#include "main_window/vardelt.h"
#include "platform/dialogs.h"
#include "window_bench_support.h"

namespace {

using namespace quorvane;
using bench::BenchDialogs;
using bench::UnansweredWatch;

constexpr qsizetype kLongLineBytes = 50 * 1024 * 1024;
// The long line is well under way (read, and its passes running) by then.
constexpr qint64 kCancelAfterMilliseconds = 1500;

// A short line, the long one, and a short one that the cancelled run never reaches.
QString writeTaskFile(const QTemporaryDir& folder, bool longLineLast) {
    const QString path = folder.filePath(QStringLiteral("long.tsk"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("H2O\r\n");
    QByteArray line;
    line.reserve(kLongLineBytes + 2);
    while (line.size() + 4 < kLongLineBytes) line.append("H2O+");
    line.append("1\r\n");
    file.write(line);
    if (!longLineLast) file.write("NaCl\r\n");
    return path;
}

void BM_OneLongLine(benchmark::State& state) {
    const bool cancel = state.range(0) == 0;
    QTemporaryDir folder;
    const QString path = writeTaskFile(folder, state.range(0) == 2);
    for (auto _ : state) {
        BenchDialogs dialogs(path);
        Engine engine;
        Vardelt window(engine, dialogs, Separators::forDecimal(u'.'));
        window.showCentred();
        QApplication::processEvents();

        qint64 clickedAt = -1;
        UnansweredWatch watch([&](qint64 now) {
            if (!cancel || clickedAt >= 0 || now < kCancelAfterMilliseconds) return;
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!progress || !progress->isVisible()) return;
            if (auto* cancel = progress->findChild<QPushButton*>()) {
                clickedAt = now;
                cancel->click();
            }
        });
        watch.start();
        window.menus().mnuOpen->trigger();
        QApplication::processEvents();  // the queued command starts the run
        while (window.taskFileUnderWay()) {
            // Waits for the next event; the poll timer brings one every 10 ms.
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (watch.elapsed() > 120000) break;
        }
        const qint64 endedAt = watch.elapsed();
        watch.stop();
        // The window shown as it stands after the run, history and entry included.
        window.repaint();
        const qint64 paintedAt = watch.elapsed();

        if (cancel && clickedAt < 0) {
            state.SkipWithError("the run ended before Cancel could be clicked");
            break;
        }
        const int pairs = cancel ? 1 : state.range(0) == 2 ? 2 : 3;
        if (window.historyLists().count() != pairs || dialogs.errors != 0) {
            state.SkipWithError("the run should keep one pair when cancelled, else every line's");
            break;
        }
        state.SetIterationTime(double(endedAt - (cancel ? clickedAt : 0)) / 1000.0);
        state.counters["longest_unanswered_ms"] = double(watch.longestGap());
        state.counters["run_ms"] = double(endedAt);
        state.counters["repaint_after_ms"] = double(paintedAt - endedAt);
    }
}
BENCHMARK(BM_OneLongLine)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
