// Each pass's one-scan way against its general way on the same text: the
// normalizer and the translator must leave every slot the same, and where the
// quick evaluator takes a text, the result and the partial result must be the
// same as step by step (where it does not, it must leave them as they were).
// The text to evaluate is either an entry after the two passes (the shapes the
// engine meets) or the input as it stands (every other shape).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/passes/passes.h"

namespace {

using namespace quorvane;

// Characters of arithmetic and formulas, the operators doubled so that short
// inputs often reach the common shapes.
constexpr char16_t kAlphabet[] = u"0123456789.,+*/^()+*/^()-E<>eHCONaSlgnoMXP\u00B7 []D";

// Bytes from 0xF0 up stand for whole pieces of the shapes of isotope labels and
// charges, which single characters reach only rarely.
constexpr std::u16string_view kPieces[] = {
    u"[13C]", u"[2H]", u"[14C]", u"[37Cl]", u"^+", u"^2-",       u"]2-", u"]+",
    u"[",     u"D",    u"[13c]", u"^3+ ",   u"2+", u"[Fe(CN)6]", u"·5",  u"^-"};

constexpr char16_t kEarlierPassText[] = u"left by an earlier pass";

bool sameSlots(const Engine& a, const Engine& b) {
    return a.workText == b.workText && a.passText == b.passText && a.markedText == b.markedText &&
           a.symbolText == b.symbolText && a.massText == b.massText && a.symbolOk == b.symbolOk &&
           a.charge == b.charge;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const char16_t decimalSep = (data[0] & 1) ? u',' : u'.';
    const bool rawUtf16 = data[0] & 2;
    const bool asItStands = data[0] & 4;
    const bool formulasAsUnits = data[0] & 8;
    const AtomicWeights weights =
        (data[0] & 16) ? AtomicWeights::Iupac2024 : AtomicWeights::Classic;
    std::u16string text;
    for (std::size_t i = 1; i < size; ++i) {
        if (rawUtf16 && i + 1 < size) {
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
            ++i;
        } else if (data[i] >= 0xF0) {
            text += kPieces[data[i] - 0xF0];
        } else {
            text.push_back(kAlphabet[data[i] % (std::size(kAlphabet) - 1)]);
        }
    }

    // The two passes both ways, from the same state.
    Engine quick(decimalSep), rules(decimalSep);
    for (Engine* e : {&quick, &rules}) {
        e->formulasAsUnits = formulasAsUnits;
        e->atomicWeights = weights;
        e->workText = text;
        e->passText = kEarlierPassText;
        e->markedText = text;
        e->charge = 3;  // left by an earlier entry
    }
    quick.normalizeEntry();
    rules.normalizeEntryCharByChar();
    if (!sameSlots(quick, rules)) std::abort();
    // As the request does; the translator also meets texts the normalizer never leaves.
    if (formulasAsUnits || hasHydrateDot(quick.markedText)) {
        quick.rewriteChemistNotation();
        rules.rewriteChemistNotation();
    }
    if (asItStands) quick.markedText = rules.markedText = text;
    quick.translateFormula();
    rules.translateFormulaCharByChar();
    if (!sameSlots(quick, rules)) std::abort();
    if (!asItStands) text = rules.workText;

    Engine evaluator(decimalSep);
    evaluator.workText = text;
    evaluator.passText = kEarlierPassText;
    if (!evaluator.calculateTextQuickly()) {
        if (evaluator.workText != text || evaluator.passText != kEarlierPassText) std::abort();
        return 0;
    }
    Engine general(decimalSep);
    general.workText = text;
    general.passText = kEarlierPassText;
    general.calculateTextStepByStep();
    if (evaluator.workText != general.workText || evaluator.passText != general.passText) {
        std::abort();
    }
    return 0;
}
