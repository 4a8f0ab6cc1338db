/*
 * Runs one entry at a time through the engine and then derives the extras that were asked for from
 * the state the engine is left in. The request therefore comes first, and the pattern, note,
 * composition, exact masses and molar mass all read that same latest calculation. Each call
 * replaces the results of the one before.
 */
#include "cli/line_calculator.h"

#include <utility>

#include "engine/numbers/numbers.h"
#include "isotope_pattern/pattern_of_entry.h"

namespace quorvane::cli {

// The display action holds `this` and reads the display settings and the engine's separator at
// each call, so the object must stay where it was built.
LineCalculator::LineCalculator(char16_t decimalSep, Display display, Notation notation,
                               bool compositionWanted, ExactMassesWanted exactMasses,
                               std::optional<PatternOption> pattern, bool molarMassWanted,
                               bool notesWanted)
    : engine_(decimalSep),
      display_(std::move(display)),
      displayAction_([this](const std::u16string& workText) { return show(workText); }),
      compositionWanted_(compositionWanted),
      exactWanted_(exactMasses.report || !exactMasses.ions.empty()),
      ions_(std::move(exactMasses.ions)),
      patternWanted_(pattern),
      molarMassWanted_(molarMassWanted),
      notesWanted_(notesWanted) {
    engine_.formulasAsUnits = notation.formulasAsUnits;
    engine_.atomicWeights = notation.weights;
}

void LineCalculator::calculate(std::u16string_view entry) {
    field_.type(entry);
    symbol_ = engine_.request(field_, displayAction_, history_);
    if (patternWanted_) findPattern();
    if (notesWanted_) note_ = notes_.find(engine_, entry, engine_.workText);
    // Without these three wishes their members keep their initial empty values, so there is
    // nothing to reset.
    if (!compositionWanted_ && !exactWanted_ && !molarMassWanted_) return;
    const Composition* composition = nullptr;
    if (compositionWanted_) {
        composition_ = compositionOfLatest(engine_);
        // One composition serves both wishes: when it is kept for the caller, the exact masses and
        // molar mass read it through this pointer instead of finding it again.
        if (composition_) composition = &*composition_;
    } else if (compositionOfLatest(engine_, exactComposition_)) {
        composition = &exactComposition_;
    }
    hasExactMasses_ = exactWanted_ && composition != nullptr;
    // Cleared first, so that an entry without a composition doesn't keep the molar mass of the one
    // before.
    molarMass_.reset();
    if (molarMassWanted_ && composition != nullptr) {
        // Read from the engine's own text rather than the shown result, which may be rounded to a
        // few decimals.
        molarMass_ = readNumberText(engine_.workText, engine_.decimalSep);
    }
    if (hasExactMasses_) {
        exactMassCalculator_.fillReport(*composition, engine_.charge, ions_, exactMasses_);
    }
}

void LineCalculator::findPattern() {
    PatternSubject subject = patternSubjectOfLatest(engine_, patternWanted_->ion);
    if (subject.formula) {
        pattern_ = isotopePattern(*subject.formula, patternWanted_->view, patternWanted_->coverage);
    } else {
        // Starts from an empty pattern so that no peaks of the previous entry stand beside the
        // problem.
        pattern_ = IsotopePattern{};
        pattern_.problem = std::move(subject.problem);
    }
}

std::u16string LineCalculator::noteText() const {
    return quorvane::noteText(note_, displayAction_, u"--formula-units", u" ");
}

bool LineCalculator::resultIsMessage() const {
    // The separator must be the engine's, as the same text can be a number with one separator and
    // not with another.
    return !engine_.workText.empty() && !isNumberText(engine_.workText, engine_.decimalSep);
}

std::u16string LineCalculator::show(const std::u16string& workText) const {
    // Raw display skips the formatting altogether, so the decimals, thousands and separators
    // settings have no effect on it.
    if (display_.raw) return workText;
    return formatResult(workText, display_.format, display_.decimals, display_.thousands,
                        engine_.decimalSep, display_.separators)
        .text;
}

}  // namespace quorvane::cli
