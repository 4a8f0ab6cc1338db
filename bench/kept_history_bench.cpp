// What the kept history of 10,000 pairs costs the window's thread: the fill after
// the first paint (reading the file and filling both lists), and one write of it,
// which follows a change at most once a second. Needs an X server (xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"
#include "files/kept_history_file.h"
#include "main_window/history_lists.h"
#include "main_window/kept_history.h"
#include "main_window/vardelt.h"
#include "platform/dialogs.h"
#include "window_bench_support.h"

namespace {

using namespace quorvane;

#ifndef QUORVANE_SOURCE_DIR
#define QUORVANE_SOURCE_DIR "."
#endif

// 10,000 pairs of real compounds and their molar masses.
std::vector<HistoryPair> keptPairs() {
    std::vector<HistoryPair> compounds;
    QFile table(QStringLiteral(QUORVANE_SOURCE_DIR "/tests/data/formulas.tsv"));
    if (table.open(QIODevice::ReadOnly)) {
        table.readLine();
        while (!table.atEnd()) {
            const QStringList columns = QString::fromUtf8(table.readLine()).split('\t');
            if (columns.size() > 1) {
                compounds.push_back({columns[0].toStdU16String(), columns[1].toStdU16String()});
            }
        }
    }
    std::vector<HistoryPair> pairs;
    for (std::size_t i = 0; i < kKeptPairs; ++i) pairs.push_back(compounds[i % compounds.size()]);
    return pairs;
}

// From the first paint to the lists filled: the window does not answer meanwhile.
void BM_FillAfterTheFirstPaint(benchmark::State& state) {
    QTemporaryDir folder;
    const std::filesystem::path file = folder.filePath(QStringLiteral("history.txt")).toStdString();
    if (!writeKeptHistory(file, keptPairs()).empty()) {
        state.SkipWithError("the history could not be written");
        return;
    }
    bench::BenchDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine;
        Vardelt window(engine, dialogs, Separators::forDecimal(u'.'));
        window.keepHistoryIn(file);
        window.showCentred();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window was not shown");
            break;
        }
        // The fill is queued after the first paint; it runs at the next events.
        QElapsedTimer clock;
        clock.start();
        while (window.keptHistory()->filling()) QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (window.historyLists().count() != int(kKeptPairs)) {
            state.SkipWithError("the lists were not filled");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillAfterTheFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// One write of 10,000 pairs, as the window does after a change.
void BM_WriteTenThousandPairs(benchmark::State& state) {
    QTemporaryDir folder;
    const std::filesystem::path file = folder.filePath(QStringLiteral("history.txt")).toStdString();
    const std::vector<HistoryPair> pairs = keptPairs();
    for (auto _ : state) {
        if (!writeKeptHistory(file, pairs).empty()) {
            state.SkipWithError("the history could not be written");
            break;
        }
    }
}
BENCHMARK(BM_WriteTenThousandPairs)->Unit(benchmark::kMillisecond);

}  // namespace
