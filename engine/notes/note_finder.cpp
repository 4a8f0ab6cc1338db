#include <algorithm>

#include "engine/notes/element_by_element.h"
#include "engine/notes/lower_case_reading.h"
#include "engine/notes/note_sentences.h"
#include "engine/notes/reading_notes.h"
#include "engine/notes/typing_slips.h"
#include "engine/numbers/char_classes.h"
#include "engine/numbers/number_text.h"
#include "engine/passes/chemist_notation.h"

namespace quorvane {

NoteFinder::Reading NoteFinder::calculate(std::u16string_view typed) {
    engine_.workText.assign(typed);
    engine_.normalizeEntry();
    Reading reading{engine_.passText, {}};
    engine_.rewriteChemistNotation();
    // Its translation would be longer still, which the evaluator takes for a
    // syntax error: no number, so no need to translate megabytes.
    if (engine_.markedText.size() > kLongestEvaluatedText) return reading;
    engine_.translateFormula();
    engine_.calculateText();
    engine_.symbolOk = true;  // as the request leaves it
    reading.result = engine_.workText;
    return reading;
}

NoteFinder::Reading NoteFinder::calculateAsShown(std::u16string_view otherTyped) {
    Reading other = calculate(otherTyped);
    if (other.shown == otherTyped) return other;
    // The button puts the text as shown into the entry, and a few texts read
    // otherwise once normalized ("[+)" shows as "()", which then vanishes): the
    // note gives what that text gives.
    other.result = calculate(other.shown).result;
    return other;
}

void NoteFinder::addIfOther(ReadingNote& note, NoteKind kind, std::u16string opening,
                            std::u16string_view otherTyped, std::u16string_view result) {
    Reading other = calculateAsShown(otherTyped);
    if (other.result == result || !isNumberText(other.result, engine_.decimalSep)) return;
    note.sentences.push_back(
        {kind, std::move(opening), std::move(other.shown), std::move(other.result)});
}

ReadingNote NoteFinder::find(const Engine& settings, std::u16string_view typed,
                             std::u16string_view result) {
    engine_.decimalSep = settings.decimalSep;
    engine_.formulasAsUnits = settings.formulasAsUnits;
    engine_.atomicWeights = settings.atomicWeights;
    const char16_t sep = engine_.decimalSep;
    ReadingNote note;

    engine_.workText.assign(typed);
    engine_.normalizeEntry();
    shown_.assign(engine_.passText);
    markedEntry_.assign(engine_.markedText);
    entryCharge_ = engine_.charge;
    const std::u16string& shown = shown_;

    const auto shownForm = [this](std::u16string_view text) {
        engine_.workText.assign(text);
        engine_.normalizeEntry();
        return engine_.passText;
    };
    // The other kinds read the entry with its letters as kind 1 reads them.
    std::u16string_view typedBase = typed;
    std::u16string_view shownBase = shown;
    std::u16string relettered, reletteredShown;
    if (auto reread = lowerCaseReading(typed, engine_)) {
        relettered = std::move(*reread);
        reletteredShown = shownForm(relettered);
        typedBase = relettered;
        shownBase = reletteredShown;
        addIfOther(note, NoteKind::LowerCase, lowerCaseOpening(shown), relettered, result);
    }
    if (auto slip = decimalInFormula(shownBase, sep)) {
        addIfOther(note, NoteKind::DecimalInFormula, decimalInFormulaOpening(*slip), slip->other,
                   result);
    }
    if (auto slip = blanksBeforeNumber(typedBase, sep, shownForm)) {
        addIfOther(note, NoteKind::BlanksBeforeNumber, blanksBeforeNumberOpening(*slip),
                   slip->other, result);
    }
    if (auto slip = starBeforeCount(shownBase, sep)) {
        addIfOther(note, NoteKind::StarBeforeCount, starBeforeCountOpening(*slip), slip->other,
                   result);
    }
    if (auto slip = minusBetweenPieces(shownBase, sep)) {
        addIfOther(note, NoteKind::MinusBetweenPieces, minusBetweenPiecesOpening(*slip),
                   slip->other, result);
    }
    if (auto slip = romanNumeral(shownBase, sep)) {
        addIfOther(note, NoteKind::RomanNumeral, romanNumeralOpening(*slip), slip->other, result);
    }
    addElementByElement(note, result);
    return note;
}

// The same entry with formulas as units: worth a word when it gives another
// positive amount and reads as amounts of formulas, not as a product of masses.
void NoteFinder::addElementByElement(ReadingNote& note, std::u16string_view result) {
    if (engine_.formulasAsUnits) return;
    if (std::none_of(markedEntry_.begin(), markedEntry_.end(), isUpper)) return;
    // The very same calculation either way: the most common entry of all, so
    // it is told without rewriting it.
    if (isOneFormulaAlone(markedEntry_, engine_.decimalSep)) return;
    // Longer than the evaluator takes, or longer once bracketed: no number.
    if (markedEntry_.size() > kLongestEvaluatedText) return;
    std::u16string asUnits;
    bracketFormulas(markedEntry_, engine_.decimalSep, asUnits);
    if (asUnits == markedEntry_ || asUnits.size() > kLongestEvaluatedText) return;

    engine_.formulasAsUnits = true;
    engine_.markedText = markedEntry_;
    engine_.charge = entryCharge_;  // its electrons, not a text's read since (decision 17)
    engine_.rewriteChemistNotation();
    const std::u16string calculationForm = engine_.markedText;
    engine_.translateFormula();
    engine_.calculateText();
    engine_.symbolOk = true;
    engine_.formulasAsUnits = false;

    const std::u16string other = engine_.workText;
    if (other == result) return;
    const std::optional<double> value = readNumberText(other, engine_.decimalSep);
    if (!value || !(*value > 0)) return;
    if (!readsAsAmountsOfUnits(calculationForm, engine_.decimalSep)) return;
    // The window calculates the entry as it shows it again: that must read as
    // what was typed ("[+)" shows as "()", which would then vanish).
    engine_.workText = shown_;
    engine_.normalizeEntry();
    if (engine_.passText != shown_ || engine_.markedText != markedEntry_) return;
    note.sentences.push_back({NoteKind::ElementByElement, elementByElementOpening(), {}, other});
}

}  // namespace quorvane
