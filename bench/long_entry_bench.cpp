// The main window with an entry of one long line (argument: its length in
// MB), read from a task file: how long the window goes unanswered while the
// line arrives, and how long each thing a user then does with it takes on the
// window's thread (each a freeze while it lasts). The history drop-down, its
// items and the entry field must lay out no more than a screenful of the line.
// Needs an X server (xvfb-run); one iteration each.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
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

// A short line, then the long one, which the entry keeps at the end of the run.
QString writeTaskFile(const QTemporaryDir& folder, qsizetype bytes) {
    const QString path = folder.filePath(QStringLiteral("long.tsk"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("NaCl\r\n");
    QByteArray line;
    line.reserve(bytes + 2);
    while (line.size() + 4 < bytes) line.append("H2O+");
    line.append("1\r\n");
    file.write(line);
    return path;
}

// The milliseconds `step` keeps the window's thread, painting included.
double timed(QWidget& window, const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    QApplication::processEvents();
    window.repaint();
    return double(clock.nsecsElapsed()) / 1e6;
}

void BM_LongLineInTheWindow(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = writeTaskFile(folder, state.range(0) * 1000 * 1000);
    for (auto _ : state) {
        BenchDialogs dialogs(path);
        Engine engine;
        Vardelt window(engine, dialogs, Separators::forDecimal(u'.'));
        window.showCentred();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window was not shown");
            break;
        }

        // The run: the longest time the event loop went unanswered.
        UnansweredWatch watch;
        watch.start();
        window.menus().mnuOpen->trigger();
        QApplication::processEvents();  // the queued command starts the run
        while (window.taskFileUnderWay()) {
            // Waits for the next event; the poll timer brings one every 10 ms.
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (watch.elapsed() > 120000) break;
        }
        watch.stop();
        if (window.historyLists().count() != 2 || dialogs.errors != 0) {
            state.SkipWithError("the run should keep both lines");
            break;
        }
        const double afterRun = timed(window, [] {});

        QLineEdit& entry = *window.entry();
        QComboBox& dropDown = *window.historyLists().entries();
        const double opened = timed(window, [&] {
            dropDown.showPopup();
            QApplication::processEvents();
            dropDown.view()->window()->repaint();
        });
        const double closed = timed(window, [&] { dropDown.hidePopup(); });
        const double home = timed(window, [&] { QTest::keyClick(&entry, Qt::Key_Home); });
        const double typed = timed(window, [&] { QTest::keyClick(&entry, Qt::Key_2); });
        const double end = timed(window, [&] { QTest::keyClick(&entry, Qt::Key_End); });
        const double up = timed(window, [&] { QTest::keyClick(&entry, Qt::Key_Up); });
        const double down = timed(window, [&] { QTest::keyClick(&entry, Qt::Key_Down); });
        const double copied = timed(window, [&] {
            QTest::keyClick(&entry, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&entry, Qt::Key_C, Qt::ControlModifier);
        });
        const double calculated = timed(window, [&] { QTest::keyClick(&entry, Qt::Key_Return); });

        state.SetIterationTime(afterRun / 1000.0);
        state.counters["run_longest_unanswered_ms"] = double(watch.longestGap());
        state.counters["repaint_after_run_ms"] = afterRun;
        state.counters["dropdown_open_ms"] = opened;
        state.counters["dropdown_close_ms"] = closed;
        state.counters["home_ms"] = home;
        state.counters["type_ms"] = typed;
        state.counters["end_ms"] = end;
        state.counters["recall_up_ms"] = up;
        state.counters["recall_down_ms"] = down;
        state.counters["select_all_copy_ms"] = copied;
        state.counters["enter_calculates_ms"] = calculated;
        state.counters["longest_step_ms"] =
            std::max({afterRun, opened, closed, home, typed, end, up, down, copied});
    }
}
BENCHMARK(BM_LongLineInTheWindow)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
