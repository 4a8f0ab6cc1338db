// The exact masses of one entry, after its calculation: the composition read
// off the formula, the report with its isotopologue (cache warm, as over a
// task file, and cold), and IsoSpec's own mode of the whole formula beside it.
#include <IsoSpec++/isoSpec++.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/chemistry/chemistry.h"
#include "engine/passes/passes.h"
#include "isotopes/exact_mass_report.h"

namespace {

using namespace quorvane;

class MemoryEntry : public EntryField {
  public:
    explicit MemoryEntry(std::u16string text) : text_(std::move(text)) {}
    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override { text_ = text; }
    int caretPosition() const override { return 0; }
    void setCaretPosition(int) override {}
    void setSelectionLength(int) override {}
    void setToolTip(const std::u16string&) override {}
    void giveFocus() override {}
    void repaintNow() override {}

  private:
    std::u16string text_;
};

class NoHistory : public History {
  public:
    void append(const std::u16string&, const std::u16string&) override {}
};

// An engine that has just calculated `entry`.
Engine calculated(const std::u16string& entry) {
    Engine engine;
    MemoryEntry field(entry);
    NoHistory history;
    engine.request(
        field, [](const std::u16string& text) { return text; }, history);
    return engine;
}

const std::u16string kCaffeine = u"C8H10N4O2";
const std::u16string kProtein = u"C2934H4615N781O897S39";  // bovine serum albumin
const std::u16string kNested = u"K4(Fe(CN)6)3(H2O)14";

void BM_Composition(benchmark::State& state, const std::u16string& entry) {
    const Engine engine = calculated(entry);
    Composition composition;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compositionOfLatest(engine, composition));
    }
}
BENCHMARK_CAPTURE(BM_Composition, Caffeine, kCaffeine);
BENCHMARK_CAPTURE(BM_Composition, Protein, kProtein);
BENCHMARK_CAPTURE(BM_Composition, Nested, kNested);
// Not a plain formula: through the evaluator's arithmetic.
BENCHMARK_CAPTURE(BM_Composition, HydrateByArithmetic, std::u16string(u"CuSO4\u00B75H2O"));

// The report as quorvane-cli --exact makes it for each line.
void BM_ReportWarm(benchmark::State& state, const std::u16string& entry) {
    const Engine engine = calculated(entry);
    Composition composition;
    compositionOfLatest(engine, composition);
    ExactMassCalculator calculator;
    ExactMassReport report;
    const std::vector<const Ion*> ions = allIons();
    for (auto _ : state) {
        calculator.fillReport(composition, engine.charge, ions, report);
        benchmark::DoNotOptimize(report.mostAbundant);
    }
}
BENCHMARK_CAPTURE(BM_ReportWarm, Caffeine, kCaffeine);
BENCHMARK_CAPTURE(BM_ReportWarm, Protein, kProtein);

// The first report of a formula: each element's mode computed anew.
void BM_ReportCold(benchmark::State& state, const std::u16string& entry) {
    const Engine engine = calculated(entry);
    Composition composition;
    compositionOfLatest(engine, composition);
    const std::vector<const Ion*> ions = allIons();
    ExactMassReport report;
    for (auto _ : state) {
        ExactMassCalculator calculator;
        calculator.fillReport(composition, engine.charge, ions, report);
        benchmark::DoNotOptimize(report.mostAbundant);
    }
}
BENCHMARK_CAPTURE(BM_ReportCold, Caffeine, kCaffeine);
BENCHMARK_CAPTURE(BM_ReportCold, Protein, kProtein);

// IsoSpec alone: its mode of the whole formula, for scale.
void BM_IsoSpecModeMass(benchmark::State& state, const char* formula) {
    for (auto _ : state) benchmark::DoNotOptimize(IsoSpec::Iso(formula).getModeMass());
}
BENCHMARK_CAPTURE(BM_IsoSpecModeMass, Caffeine, "C8H10N4O2");
BENCHMARK_CAPTURE(BM_IsoSpecModeMass, Protein, "C2934H4615N781O897S39");

// Six decimals as the panel and the command line write masses.
void BM_FixedDecimals(benchmark::State& state) {
    std::u16string out;
    double mass = 194.0803755799;
    for (auto _ : state) {
        out.clear();
        appendFixedDecimals(mass, 6, u'.', out);
        benchmark::DoNotOptimize(out.data());
        mass += 1e-7;
    }
}
BENCHMARK(BM_FixedDecimals);

}  // namespace

BENCHMARK_MAIN();
