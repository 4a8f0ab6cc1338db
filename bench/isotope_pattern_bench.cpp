// Both views of the isotope pattern, and IsoSpec called directly in the same run
// for the yardstick: C100H202 and bovine serum albumin at 99.9 % coverage.
//   build/default/bench/isotope_pattern_bench
// The fine view should stay within 1.5 times IsoSpec alone (it also sorts the
// isotopologues by mass), and C100H202's views under a millisecond each.
#include <IsoSpec++/fixedEnvelopes.h>
#include <IsoSpec++/isoSpec++.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/elements/elements.h"
#include "isotope_pattern/isotope_pattern.h"

namespace {

using namespace quorvane;

struct Formula {
    const char* name;
    const char* isoSpecText;  // IsoSpec's own notation
    std::vector<std::pair<std::string, int>> counts;
};

const Formula kFormulas[] = {
    {"C100H202", "C100H202", {{"C", 100}, {"H", 202}}},
    {"BSA", "C2934H4615N781O897S39", {{"C", 2934}, {"H", 4615}, {"N", 781}, {"O", 897}, {"S", 39}}},
};

PatternFormula patternFormula(const Formula& formula) {
    PatternFormula pattern;
    for (const auto& [symbol, count] : formula.counts) {
        PatternAtoms kind;
        kind.count = count;
        for (const Isotope& isotope :
             isotopesOf(std::u16string(symbol.begin(), symbol.end()))->isotopes) {
            kind.isotopes.push_back({isotope.massNumber, isotope.mass, isotope.abundance});
        }
        pattern.atoms.push_back(std::move(kind));
    }
    return pattern;
}

constexpr double kCoverage = 0.999;

void BM_IsoSpecAlone(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    state.SetLabel(formula.name);
    std::size_t count = 0;
    for (auto _ : state) {
        IsoSpec::FixedEnvelope envelope = IsoSpec::FixedEnvelope::FromTotalProb(
            IsoSpec::Iso(formula.isoSpecText), kCoverage, true);
        count = envelope.confs_no();
        benchmark::DoNotOptimize(envelope.probs());
    }
    state.counters["isotopologues"] = double(count);
}

void BM_FinePattern(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    state.SetLabel(formula.name);
    const PatternFormula pattern = patternFormula(formula);
    std::size_t count = 0;
    for (auto _ : state) {
        const IsotopePattern fine = finePattern(pattern, kCoverage);
        count = fine.peaks.size();
        benchmark::DoNotOptimize(fine.peaks.data());
    }
    state.counters["isotopologues"] = double(count);
}

void BM_CoarsePattern(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    state.SetLabel(formula.name);
    const PatternFormula pattern = patternFormula(formula);
    std::size_t count = 0;
    for (auto _ : state) {
        const IsotopePattern coarse = coarsePattern(pattern, kCoverage);
        count = coarse.peaks.size();
        benchmark::DoNotOptimize(coarse.peaks.data());
    }
    state.counters["groups"] = double(count);
}

// IsoSpec alone and the fine view in turn, each timed on its own, so that both
// see the same machine and the same state of memory; `ratio` is the fine view's
// time over IsoSpec's. The machine's load shifts either one by a quarter from
// run to run, but not their ratio.
void BM_FineOverIsoSpec(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    state.SetLabel(formula.name);
    const PatternFormula pattern = patternFormula(formula);
    using Clock = std::chrono::steady_clock;
    Clock::duration isoSpec{};
    Clock::duration fine{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            IsoSpec::FixedEnvelope envelope = IsoSpec::FixedEnvelope::FromTotalProb(
                IsoSpec::Iso(formula.isoSpecText), kCoverage, true);
            benchmark::DoNotOptimize(envelope.probs());
        }
        const Clock::time_point middle = Clock::now();
        {
            const IsotopePattern view = finePattern(pattern, kCoverage);
            benchmark::DoNotOptimize(view.peaks.data());
        }
        const Clock::time_point end = Clock::now();
        isoSpec += middle - start;
        fine += end - middle;
    }
    const auto milliseconds = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               double(state.iterations());
    };
    state.counters["isospec_ms"] = milliseconds(isoSpec);
    state.counters["fine_ms"] = milliseconds(fine);
    state.counters["ratio"] = milliseconds(fine) / milliseconds(isoSpec);
}

BENCHMARK(BM_IsoSpecAlone)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinePattern)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoarsePattern)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FineOverIsoSpec)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
