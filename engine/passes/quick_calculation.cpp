#include "engine/passes/engine.h"
#include "engine/passes/quick_evaluation.h"

namespace quorvane {

void Engine::calculateText() {
    if (!calculateTextQuickly()) calculateTextStepByStep();
}

bool Engine::calculateTextQuickly() {
    const std::optional<QuickResult> result = evaluateQuickly(workText, decimalSep);
    if (!result) return false;
    if (result->computed) {
        writeQuickResult(*result, decimalSep, passText);
        workText = passText;
    } else {
        // One number and perhaps brackets around it: the number stays as written.
        workText.erase(result->numberBegin + result->numberLength);
        workText.erase(0, result->numberBegin);
    }
    return true;
}

}  // namespace quorvane
