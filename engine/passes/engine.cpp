#include "engine/passes/engine.h"

#include "engine/passes/chemist_notation.h"
#include "engine/passes/evaluator_buffers.h"

namespace quorvane {

Engine::Engine(char16_t decimalSep) : decimalSep(decimalSep == u',' ? u',' : u'.') {}

Engine::OwnBuffers::OwnBuffers() : buffers_(std::make_unique<EvaluatorBuffers>()) {}
Engine::OwnBuffers::OwnBuffers(const OwnBuffers&) : OwnBuffers() {}
Engine::OwnBuffers& Engine::OwnBuffers::operator=(const OwnBuffers&) {
    return *this;  // each engine keeps its own buffers
}
Engine::OwnBuffers::OwnBuffers(OwnBuffers&&) noexcept = default;
Engine::OwnBuffers& Engine::OwnBuffers::operator=(OwnBuffers&&) noexcept = default;
Engine::OwnBuffers::~OwnBuffers() = default;

std::u16string Engine::request(EntryField& entry, const DisplayAction& display, History& history) {
    caretPos = entry.caretPosition();
    entry.readText(workText);
    normalizeEntry();
    entry.setText(passText);
    entry.repaintNow();
    rewriteChemistNotation();  // only where there is a dot or formulas count as units
    translateFormula();
    entry.setToolTip(passText);
    calculateText();

    std::u16string unrecognised;
    if (symbolOk) {
        entry.setCaretPosition(caretPos);
    } else {
        unrecognised = symbolText;
        const std::u16string shownEntry = entry.text();
        const std::size_t at = shownEntry.find(symbolText);
        if (at != std::u16string::npos) {
            entry.setCaretPosition(static_cast<int>(at));
            entry.setSelectionLength(static_cast<int>(symbolText.size()));
        } else {
            // The symbol was split by a currency sign that only the entry shows
            // ("X$o"): there is nothing to select, so the caret goes back as usual
            // (decision 2).
            entry.setCaretPosition(caretPos);
        }
        symbolOk = true;
    }
    entry.giveFocus();

    const std::u16string shown = display(workText);
    if (addToHistory) {
        entry.readText(historyEntry_);
        history.append(historyEntry_, shown);
    } else {
        addToHistory = true;  // a pick from the history recalculates without appending
    }
    return unrecognised;
}

}  // namespace quorvane
