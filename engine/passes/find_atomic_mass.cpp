#include "engine/passes/engine.h"

#include "engine/elements/element_table.h"
#include "engine/elements/isotope_label.h"

namespace quorvane {

// The second pass's lookup: the mass text of `symbolText` in the chosen
// weights, or of the isotope a label names, with the user's separator.
void Engine::findAtomicMass() {
    if (!symbolText.empty() && symbolText[0] == u'[') {
        // An isotope label stands for its isotope's mass (decision 17).
        const auto label = isotopeLabelAt(symbolText, 0);
        const std::u16string_view mass =
            label ? isotopeMassText(label->element, label->massNumber) : std::u16string_view();
        if (mass.empty()) {
            workText = symbolText;
            workText += u" isn't in the isotope table!";
            symbolOk = false;
        } else {
            massText.assign(mass);
        }
    } else if (const std::u16string_view mass = atomicMassOf(symbolText, atomicWeights);
               mass.empty()) {
        workText = symbolText;
        workText += u" isn't chemical symbol!";
        symbolOk = false;
    } else {
        massText.assign(mass);
    }
    // The point of a mass becomes the user's separator. After a miss massText
    // still holds the previous mass, which already carries it.
    if (decimalSep == u',') {
        const auto point = massText.find(u'.');
        if (point != std::u16string::npos) massText[point] = decimalSep;
    }
}

}  // namespace quorvane
