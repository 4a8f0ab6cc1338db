// The calculation request, end to end over an in-memory entry field, for
// typical formulas and for long entries.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/notes/notes.h"
#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"

namespace {

using namespace quorvane;

// Keeps the text, tool tip and caret in plain members and ignores selection, focus and repainting,
// so the timings contain no widget work. The members are public so that a benchmark loop can reset
// the text directly.
class MemoryEntry : public EntryField {
  public:
    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override { text_ = text; }
    int caretPosition() const override { return caret_; }
    void setCaretPosition(int position) override { caret_ = position; }
    void setSelectionLength(int) override {}
    void setToolTip(const std::u16string& text) override { toolTip_ = text; }
    void giveFocus() override {}
    void repaintNow() override {}

    std::u16string text_;
    std::u16string toolTip_;
    int caret_ = 0;
};

// Stores nothing. Handing the shown text to DoNotOptimize() keeps the compiler from dropping the
// work that produced it.
class CountingHistory : public History {
  public:
    void append(const std::u16string&, const std::u16string& shown) override {
        benchmark::DoNotOptimize(shown.data());
        ++count;
    }
    long count = 0;
};

// Adds joiner and unit together as long as both still fit. With "1.5", "+" and 32767 the text
// starts at 3 characters and grows by 4 for 8191 rounds, which gives exactly 32767 and leaves
// nothing to pad. A unit longer than the length asked for comes back whole.
std::u16string repeatTo(std::u16string_view unit, std::u16string_view joiner, std::size_t length) {
    std::u16string text(unit);
    while (text.size() + joiner.size() + unit.size() <= length) {
        text += joiner;
        text += unit;
    }
    while (text.size() < length) text += u"0";  // pad the last number to the exact length
    return text;
}

// Engine, entry and history are made once and serve all iterations, so their construction is not
// timed and the engine runs with whatever state the previous request left.
void runRequests(benchmark::State& state, const std::u16string& entryText) {
    Engine engine;
    MemoryEntry entry;
    CountingHistory history;
    // Formatting is part of each request here, so its cost is in the timing.
    const DisplayAction display = [](const std::u16string& workText) {
        return formatResult(workText, NumberFormat::Automatic, 2, false, u'.', Separators{}).text;
    };
    for (auto _ : state) {
        // Set anew each time, so that an iteration starts from the same text even if the last
        // request wrote to the field; the copy is timed too.
        entry.text_ = entryText;
        engine.request(entry, display, history);
    }
    // Puts up to 24 characters of the last request's work text beside the timing, so a reader can
    // see what the entry came to. Each UTF-16 unit is narrowed to a char, which suits ASCII text.
    state.SetLabel(
        std::string(engine.workText.begin(),
                    engine.workText.begin() + std::min<std::size_t>(engine.workText.size(), 24)));
    // One iteration is one request, so the item rate reads as requests per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_H2SO4(benchmark::State& s) {
    runRequests(s, u"H2SO4");
}
void BM_CaOH2(benchmark::State& s) {
    runRequests(s, u"Ca(OH)2");
}
void BM_Mg3PO42(benchmark::State& s) {
    runRequests(s, u"Mg3(PO4)2");
}
// Puts formulas, functions, a power, a number with an exponent and both kinds of brackets into one
// entry.
void BM_Mixed60(benchmark::State& s) {
    runRequests(s, u"2*(CuSO4+5H2O)/ln(10)+log(1000)-3^2*1.5e-3+[Fe2(SO4)3]/4");
}
void BM_Entry1000(benchmark::State& s) {
    runRequests(s, repeatTo(u"(H2O*2)", u"+", 1000));
}
// Arithmetic, so that the translation stays within the evaluator's length limit.
void BM_Entry32767Sum(benchmark::State& s) {
    runRequests(s, repeatTo(u"1.5", u"+", 32767));
}
void BM_Entry32767Brackets(benchmark::State& s) {
    runRequests(s, repeatTo(u"(2*3)", u"+", 32767));
}
// As long as the sum above, but made of 8192 formulas instead of numbers, so the two timings can
// be set side by side.
void BM_Entry32767Formula(benchmark::State& s) {
    runRequests(s, repeatTo(u"H2O", u"+", 32767));
}

BENCHMARK(BM_H2SO4);
BENCHMARK(BM_CaOH2);
BENCHMARK(BM_Mg3PO42);
BENCHMARK(BM_Mixed60);
BENCHMARK(BM_Entry1000);
// The longest entries are reported in milliseconds, the others in the library's default
// nanoseconds.
BENCHMARK(BM_Entry32767Sum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entry32767Brackets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entry32767Formula)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The passes one at a time, to see where a request's time goes.
void BM_PassNormalize(benchmark::State& state) {
    quorvane::Engine engine;
    for (auto _ : state) {
        // The input is assigned inside the loop, since the pass takes it from a member of the
        // engine that it may overwrite. The assignment is therefore timed as well, here and in the
        // two benchmarks that follow.
        engine.workText = u"H2SO4";
        engine.normalizeEntry();
    }
}
void BM_PassTranslate(benchmark::State& state) {
    quorvane::Engine engine;
    for (auto _ : state) {
        engine.markedText = u"H2SO4";
        engine.translateFormula();
    }
}
void BM_PassCalculate(benchmark::State& state) {
    quorvane::Engine engine;
    for (auto _ : state) {
        // H2SO4 written out in masses: 2.01588 + 32.066 + 63.9976 = 98.07948, the number that
        // BM_FormatAutomatic formats.
        engine.workText = u"1.00794*2+32.066+15.9994*4";
        engine.calculateText();
    }
}
void BM_FormatAutomatic(benchmark::State& state) {
    for (auto _ : state) {
        auto r = quorvane::formatResult(u"98.07948", quorvane::NumberFormat::Automatic, 2, false,
                                        u'.', quorvane::Separators{});
        benchmark::DoNotOptimize(r);
    }
}
// The one-scan evaluator on quotients and powers, whose results it rounds to
// 15 digits (sums and products of masses it knows exactly).
void BM_QuickRounding(benchmark::State& state) {
    quorvane::Engine engine;
    for (auto _ : state) {
        engine.workText = u"18.01528/3+58.44247/7+180.15588/9+159.6086/11+2^0.5+159.6882/13";
        benchmark::DoNotOptimize(engine.calculateTextQuickly());
    }
}
BENCHMARK(BM_PassNormalize);
BENCHMARK(BM_PassTranslate);
BENCHMARK(BM_PassCalculate);
BENCHMARK(BM_FormatAutomatic);
BENCHMARK(BM_QuickRounding);
}  // namespace

namespace {
void BM_ReadNumber(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(quorvane::readNumberText(u"15.9994", u'.'));
}
void BM_WriteResult(benchmark::State& state) {
    std::u16string out;
    // The mass of H2S from the same figures: 2 * 1.00794 + 32.066.
    double v = 34.08188;
    for (auto _ : state) {
        quorvane::writeResultText(v, u'.', out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReadNumber);
BENCHMARK(BM_WriteResult);
}  // namespace

namespace {
// The chemist's notation: the rewriting pass before the translation.
void runNotationRequests(benchmark::State& state, const std::u16string& entryText, bool units) {
    quorvane::Engine engine;
    engine.formulasAsUnits = units;
    MemoryEntry entry;
    CountingHistory history;
    // Returns the work text as it is, so number formatting is left out of these timings; they do
    // not compare directly with those of runRequests().
    const quorvane::DisplayAction display = [](const std::u16string& workText) { return workText; };
    for (auto _ : state) {
        entry.text_ = entryText;
        engine.request(entry, display, history);
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_NotationHydrate(benchmark::State& s) {
    runNotationRequests(s, u"CuSO4\u00B75H2O", false);
}
// The entry of BM_H2SO4 with formulasAsUnits switched on.
void BM_NotationUnitsH2SO4(benchmark::State& s) {
    runNotationRequests(s, u"H2SO4", true);
}
void BM_NotationUnitsAdduct(benchmark::State& s) {
    runNotationRequests(s, u"3CuSO4\u00B75H2O", true);
}
void BM_NotationUnits32767(benchmark::State& s) {
    runNotationRequests(s, repeatTo(u"2H2O", u"+", 32767), true);
}
BENCHMARK(BM_NotationHydrate);
BENCHMARK(BM_NotationUnitsH2SO4);
BENCHMARK(BM_NotationUnitsAdduct);
BENCHMARK(BM_NotationUnits32767)->Unit(benchmark::kMillisecond);

// The reading note of an entry already calculated: the other readings that
// its kinds call for, each a calculation of its own.
void runNoteFinder(benchmark::State& state, const std::u16string& entryText) {
    quorvane::Engine engine;
    MemoryEntry entry;
    CountingHistory history;
    const quorvane::DisplayAction display = [](const std::u16string& workText) { return workText; };
    entry.text_ = entryText;
    // One request ahead of the timed loop gives the engine the finished calculation whose work
    // text find() is passed, so only the search for notes is measured.
    engine.request(entry, display, history);
    quorvane::NoteFinder finder;
    for (auto _ : state) {
        const quorvane::ReadingNote note = finder.find(engine, entryText, engine.workText);
        // The note is not used otherwise; this keeps the compiler from removing the call's result.
        benchmark::DoNotOptimize(note.sentences.data());
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_NotesNoneH2SO4(benchmark::State& s) {
    runNoteFinder(s, u"H2SO4");
}
void BM_NotesLowerCaseCo2(benchmark::State& s) {
    runNoteFinder(s, u"co2");
}
void BM_NotesTwoKindsC6H5CH3(benchmark::State& s) {
    runNoteFinder(s, u"C6H5-CH3");
}
void BM_NotesLowerCase32767(benchmark::State& s) {
    runNoteFinder(s, repeatTo(u"nacl", u"+", 32767));
}
BENCHMARK(BM_NotesNoneH2SO4);
BENCHMARK(BM_NotesLowerCaseCo2);
BENCHMARK(BM_NotesTwoKindsC6H5CH3);
BENCHMARK(BM_NotesLowerCase32767)->Unit(benchmark::kMillisecond);
}  // namespace

// Supplies main(), which runs the functions registered by the BENCHMARK lines; a new function
// without such a line is not run. Running with --benchmark_filter=Pass picks the three single-pass
// benchmarks.
BENCHMARK_MAIN();
