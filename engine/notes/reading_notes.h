#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/passes/engine.h"

namespace quorvane {

// The readings of an entry that give a number that is right by the rules and
// often not what was meant. A note's sentences come in this order: slips of
// typing first, reading element by element last.
enum class NoteKind {
    LowerCase = 1,       // "co2" is read as cobalt
    DecimalInFormula,    // "CuSO4.5H2O": 4.5 is one number
    BlanksBeforeNumber,  // "CuSO4 5H2O": the blank is dropped, 45 is one count
    StarBeforeCount,     // "CuSO4*5H2O": the "*" multiplies one element
    MinusBetweenPieces,  // "C6H5-CH3": the "-" subtracts
    RomanNumeral,        // "Fe(III)": I is iodine
    ElementByElement,    // "2*H2O": the factor reaches one element
};

// One sentence: what was read, and the other reading with its result.
struct NoteSentence {
    NoteKind kind = NoteKind::LowerCase;
    // The sentence up to the other reading, e.g. "Read as Co2; ".
    std::u16string opening;
    // The other reading as the entry field would show it; empty for
    // ElementByElement, whose other reading is a setting.
    std::u16string otherEntry;
    // The other reading's result text, as the engine writes it.
    std::u16string otherResult;

    bool operator==(const NoteSentence&) const = default;
};

struct ReadingNote {
    std::vector<NoteSentence> sentences;
    bool empty() const { return sentences.empty(); }
};

// Writes a result text as the user sees results (a number format, or unchanged).
using ResultFormatter = std::function<std::u16string(const std::u16string& resultText)>;

// The sentence as the user reads it, its result shown by `format`. `unitsHint`
// says where formulas as units are switched on, e.g. "View > Formulas as Units".
std::u16string sentenceText(const NoteSentence& sentence, const ResultFormatter& format,
                            std::u16string_view unitsHint);
// The note's sentences joined by `between` (a blank, or a line end).
std::u16string noteText(const ReadingNote& note, const ResultFormatter& format,
                        std::u16string_view unitsHint, std::u16string_view between);

// Finds the note of an entry: it calculates the other readings on an engine of
// its own, with the settings of the engine that calculated the entry.
class NoteFinder {
  public:
    // `typed` is the entry as typed, before the request normalized it, and
    // `result` the engine's final text for it (workText after the request).
    ReadingNote find(const Engine& settings, std::u16string_view typed, std::u16string_view result);

  private:
    struct Reading {
        std::u16string shown;   // the entry as the field shows it after the request
        std::u16string result;  // the engine's final text
    };
    // The calculation request's passes over `typed`, on the finder's engine.
    Reading calculate(std::u16string_view typed);
    // The other reading as the button that calculates it does: from the text
    // it shows.
    Reading calculateAsShown(std::u16string_view otherTyped);
    // The other reading of `kind`, when it gives a number other than `result`.
    void addIfOther(ReadingNote& note, NoteKind kind, std::u16string opening,
                    std::u16string_view otherTyped, std::u16string_view result);
    void addElementByElement(ReadingNote& note, std::u16string_view result);

    Engine engine_;
    // The entry as normalized: shown, and its calculation form. Kept between
    // calls so that their buffers are.
    std::u16string shown_;
    std::u16string markedEntry_;
    // The charge the entry ends with, which its normalizing found: the other
    // kinds normalize texts of their own, which leave theirs in the engine.
    int entryCharge_ = 0;
};

}  // namespace quorvane
