/*
 * Rewrites markedText through a scratch string, formulas before dots: bracketing needs the dots
 * still in place to see which parts form one adduct under a common factor.
 */
#include "engine/passes/chemist_notation.h"

#include "engine/passes/engine.h"

namespace quorvane {

void Engine::rewriteChemistNotation() {
    const bool dots = hasHydrateDot(markedText);
    if (!formulasAsUnits && !dots) return;
    std::u16string rewritten;
    if (formulasAsUnits) {
        bracketFormulas(markedText, decimalSep, rewritten);
        markedText.swap(rewritten);
    }
    if (dots) {  // bracketing formulas neither adds nor removes a dot
        rewriteHydrateDots(markedText, decimalSep, rewritten);
        markedText.swap(rewritten);
    }
}

}  // namespace quorvane
