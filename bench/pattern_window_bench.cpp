// The Isotope Pattern window following Enter on bovine serum albumin
// (C2934H4615N781O897S39) in the main window.
// Argument 0: the coarse view (46 groups at 99.9 %); 1: the fine view (887,634
// isotopologues). The time is from the key press to the plot painted with the
// protein's pattern; `longest_unanswered_ms` is the longest time the window's
// event loop went unanswered meanwhile (a timer that should tick every 10 ms,
// as in task_file_cancel_bench). Needs an X server (xvfb-run).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <optional>

#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"
#include "main_window/isotope_pattern_command.h"
#include "main_window/main_menus.h"
#include "main_window/vardelt.h"
#include "pattern_window/isotope_pattern_window.h"
#include "pattern_window/pattern_calculation.h"
#include "pattern_window/pattern_plot.h"
#include "platform/dialogs.h"
#include "window_bench_support.h"

namespace {

using namespace quorvane;
using bench::BenchDialogs;
using bench::UnansweredWatch;

const QString kProtein = QStringLiteral("C2934H4615N781O897S39");

void BM_PlotAfterEnter(benchmark::State& state) {
    const PatternView view = state.range(0) == 0 ? PatternView::Coarse : PatternView::Fine;
    for (auto _ : state) {
        BenchDialogs dialogs;
        Engine engine;
        Vardelt window(engine, dialogs, Separators::forDecimal(u'.'));
        window.showCentred();
        window.menus().mnuPattern->trigger();
        IsotopePatternWindow& tool = *window.isotopePattern().window();
        tool.setView(view);
        QTest::qWait(200);
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&tool) ||
            !QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; })) {
            state.SkipWithError("the windows did not come up");
            break;
        }
        window.entry()->setText(kProtein);
        window.entry()->setFocus();

        UnansweredWatch watch;
        qint64 paintedAt = -1;
        QObject::connect(&tool.plot(), &PatternPlot::patternPainted, [&] {
            if (paintedAt < 0 && tool.subjectText() == kProtein) paintedAt = watch.elapsed();
        });
        watch.start();
        QTest::keyClick(window.entry(), Qt::Key_Return);
        while (paintedAt < 0 && watch.elapsed() < 20000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        // Ticks until the same time after the paint, so that a gap just after it counts too.
        const qint64 until = watch.elapsed() + 100;
        while (watch.elapsed() < until)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        watch.stop();
        if (paintedAt < 0) {
            state.SkipWithError("the protein's pattern was never painted");
            break;
        }
        state.SetIterationTime(double(paintedAt) / 1000.0);
        state.counters["painted_ms"] = double(paintedAt);
        state.counters["longest_unanswered_ms"] = double(watch.longestGap());
        state.counters["peaks"] = double(tool.plot().pattern()->peaks.size());
    }
}
BENCHMARK(BM_PlotAfterEnter)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
