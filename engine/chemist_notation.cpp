/*
 * Rewrites the marked text in place, formula brackets first, so the hydrate-dot step reads text
 * that already has them; either step may be skipped.
 */
#include "engine/chemist_notation.h"

#include "engine/engine.h"

namespace quorvane {

void Engine::rewriteChemistNotation() {
    std::u16string rewritten;
    if (formulasAsUnits) {
        bracketFormulas(markedText, decimalSep, rewritten);
        markedText.swap(rewritten);
    }
    if (hasHydrateDot(markedText)) {
        rewriteHydrateDots(markedText, decimalSep, rewritten);
        markedText.swap(rewritten);
    }
}

}  // namespace quorvane
