#pragma once

#include <memory>
#include <string>

#include "engine/elements/element_table.h"
#include "engine/passes/entry_field.h"

namespace quorvane {

// The longest text the evaluator takes, as the design has it: a longer one is
// a syntax error, whatever it holds (decision 3). The other passes, the request
// and `caretPos` take entries of any length.
inline constexpr std::size_t kLongestEvaluatedText = 32767;

// The calculation engine: the state shared by the passes and the one calculation
// request that every window, task file and the command line go through.
//
// The passes take no arguments and talk through the slots below, so that each
// pass can be tested and traced on its own, slot by slot. The slots and
// passes keep the design's names, explained in docs/glossary.md.
class Engine {
  public:
    // `decimalSep` is the user's decimal separator, "." or ",", which the caller
    // reads from the locale at start-up.
    explicit Engine(char16_t decimalSep = u'.');

    // Runs the passes over `entry`, writes the normalized entry and its
    // translation back, puts the caret back or selects an unrecognised symbol,
    // shows the result through `display` and appends the pair to `history`.
    // Returns the unrecognised element symbol, or an empty text when there was none.
    std::u16string request(EntryField& entry, const DisplayAction& display, History& history);

    void normalizeEntry();
    void translateFormula();
    void findAtomicMass();
    void calculateText();
    // Rewrites the chemist's notation in `markedText` into plain arithmetic:
    // hydrate dots ("A·nB" is "A+n*(B)") and, with `formulasAsUnits`, each
    // formula as one bracketed operand. The request runs it between
    // normalizeEntry and translateFormula when it has anything to do.
    void rewriteChemistNotation();
    // The two ways each pass goes: one plain scan for the common shape of its
    // text (formulas, simple arithmetic), or the rules as they stand, which
    // handle every text and give the same where both apply. A quick one returns
    // false for a text of any other shape, and then the other one leaves
    // exactly what it would have left without the try.
    bool normalizeEntryQuickly();
    void normalizeEntryCharByChar();
    bool translateFormulaQuickly();
    void translateFormulaCharByChar();
    bool calculateTextQuickly();
    void calculateTextStepByStep();  // rewriting one operation at a time

    std::u16string workText;
    std::u16string passText;
    std::u16string markedText;
    std::u16string symbolText;
    std::u16string massText;
    bool symbolOk = true;
    char16_t decimalSep = u'.';
    bool addToHistory = true;
    int caretPos = 0;
    std::u16string customConFile = u"Prefix.con";
    // The charge the entry ends with, 0 for none: +1 for «NH4^+», -2 for
    // «[SO4]2-» (decision 17). normalizeEntry reads it and leaves only the
    // formula before it in markedText; translateFormula ends the translation
    // with the term of its electrons.
    int charge = 0;

    // Settings the caller sets; the defaults give the classic results.
    bool formulasAsUnits = false;
    AtomicWeights atomicWeights = AtomicWeights::Classic;

  private:
    struct EvaluatorBuffers;
    // The evaluator's working texts (evaluator_buffers.h). They hold nothing
    // between calls, so a copy of the engine copies its state and settings and
    // gets buffers of its own.
    class OwnBuffers {
      public:
        OwnBuffers();
        OwnBuffers(const OwnBuffers&);
        OwnBuffers& operator=(const OwnBuffers&);
        OwnBuffers(OwnBuffers&&) noexcept;
        OwnBuffers& operator=(OwnBuffers&&) noexcept;
        ~OwnBuffers();
        EvaluatorBuffers* operator->() const { return buffers_.get(); }

      private:
        std::unique_ptr<EvaluatorBuffers> buffers_;
    };
    OwnBuffers buffers_;
    std::u16string historyEntry_;  // reused by every request; holds nothing between them
};

}  // namespace quorvane
