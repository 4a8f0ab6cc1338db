// The note finder over any entry: it must end without a crash, a sanitizer
// report or a slow run, and every sentence must hold: its other reading gives a
// number other than the entry's own result, and calculating that other reading
// as typed gives that number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/notes/notes.h"
#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"

namespace {

using namespace quorvane;

// Letters in both cases and the characters the kinds look for, so that short
// inputs reach each kind: blanks, separators, "*", "-", Roman numerals, dots.
constexpr char16_t kAlphabet[] = u"0123456789.,+-*/^()[] coCOnNhHsSlLpPfFkKaAuUimIVXeEbB\u00B7$\t";

// The calculation request's passes over `typed`, as the windows run them.
std::u16string resultOf(Engine engine, const std::u16string& typed) {
    engine.workText = typed;
    engine.normalizeEntry();
    engine.rewriteChemistNotation();
    engine.translateFormula();
    engine.calculateText();
    return engine.workText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Engine engine((data[0] & 1) ? u',' : u'.');
    engine.formulasAsUnits = data[0] & 2;
    engine.atomicWeights = (data[0] & 4) ? AtomicWeights::Iupac2024 : AtomicWeights::Classic;
    const bool rawUtf16 = data[0] & 8;
    std::u16string typed;
    for (std::size_t i = 1; i < size; ++i) {
        if (rawUtf16 && i + 1 < size) {
            typed.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
            ++i;
        } else {
            typed.push_back(kAlphabet[data[i] % (std::size(kAlphabet) - 1)]);
        }
    }
    const std::clock_t start = std::clock();
    const std::u16string result = resultOf(engine, typed);
    NoteFinder finder;
    const ReadingNote note = finder.find(engine, typed, result);
    for (const NoteSentence& sentence : note.sentences) {
        if (sentence.otherResult == result) std::abort();
        if (!isNumberText(sentence.otherResult, engine.decimalSep)) std::abort();
        Engine other = engine;
        if (sentence.kind == NoteKind::ElementByElement) {
            if (engine.formulasAsUnits) std::abort();
            other.formulasAsUnits = true;
            if (resultOf(other, typed) != sentence.otherResult) std::abort();
        } else if (resultOf(other, sentence.otherEntry) != sentence.otherResult) {
            std::abort();
        }
    }
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    if (seconds > 0.2) std::abort();  // no input may take longer than 200 ms
    return 0;
}
