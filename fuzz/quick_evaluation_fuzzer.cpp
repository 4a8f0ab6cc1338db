// The one-scan evaluator against the step-by-step one on the same text: where
// the quick one takes a text, the result and the partial result must be the
// same; where it does not, it must leave them as they were. The text is either
// an entry after the normalizer and the translator (the shapes the engine
// meets) or taken as it stands (every other shape).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/engine.h"

namespace {

using namespace quorvane;

// Characters of arithmetic and formulas, the operators doubled so that short
// inputs often reach the common shape.
constexpr char16_t kAlphabet[] = u"0123456789.,+*/^()+*/^()-E<>eHCONaSlgnoMX ";

constexpr char16_t kEarlierPassText[] = u"left by an earlier pass";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const char16_t decimalSep = (data[0] & 1) ? u',' : u'.';
    const bool rawUtf16 = data[0] & 2;
    const bool asItStands = data[0] & 4;
    std::u16string text;
    for (std::size_t i = 1; i < size; ++i) {
        if (rawUtf16 && i + 1 < size) {
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
            ++i;
        } else {
            text.push_back(kAlphabet[data[i] % (std::size(kAlphabet) - 1)]);
        }
    }
    if (!asItStands) {
        Engine translator(decimalSep);
        translator.workText = text;
        translator.normalizeEntry();
        translator.translateFormula();
        text = translator.workText;
    }

    Engine quick(decimalSep);
    quick.workText = text;
    quick.passText = kEarlierPassText;
    if (!quick.calculateTextQuickly()) {
        if (quick.workText != text || quick.passText != kEarlierPassText) std::abort();
        return 0;
    }
    Engine general(decimalSep);
    general.workText = text;
    general.passText = kEarlierPassText;
    general.calculateTextStepByStep();
    if (quick.workText != general.workText || quick.passText != general.passText) std::abort();
    return 0;
}
