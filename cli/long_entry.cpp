// The calculation of one very long entry in pieces (see LineCalculator::calculateLong).
#include <string>
#include <string_view>

#include "cli/line_calculator.h"

namespace quorvane::cli {
namespace {

constexpr std::size_t kPieceLength = 16 * 1024;

// A character that the normalizer writes unchanged whatever stands before it
// and that no rule of the character before it looks ahead at: a digit or a
// capital other than "E" (which may start an exponent after a digit).
bool isSelfStanding(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z' && c != u'E');
}

// Characters whose rules take the characters after them along ("lo" takes two)
// or that may one day look at a digit after them (signs and exponents).
bool mayReachAcross(char16_t c) {
    return c == u'o' || c == u'l' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
}

// Whether a cut before `cut` may fall inside an isotope label («[13C]»: "[", at
// most three digits and two letters, "]"), which the normalizer reads whole.
bool mayBeInsideLabel(std::u16string_view entry, std::size_t cut) {
    constexpr std::size_t kLongestLabelStart = 6;  // "[" and five digits and letters
    for (std::size_t back = 1; back <= kLongestLabelStart && back <= cut; ++back) {
        const char16_t c = entry[cut - back];
        if (c == u'[') return true;
        const bool letterOrDigit =
            (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!letterOrDigit) return false;
    }
    return false;
}

// Where the piece that starts at `from` ends. A cut before a self-standing
// character leaves the normalizer's output the same as for the whole text: no
// rule of the characters before the cut sees the one after it, the one after it
// does not depend on what came before, and it starts a new element symbol or
// number. An entry without such a place stays one piece.
std::size_t pieceEnd(std::u16string_view entry, std::size_t from) {
    for (std::size_t cut = from + kPieceLength; cut < entry.size(); ++cut) {
        if (isSelfStanding(entry[cut]) && !mayReachAcross(entry[cut - 1]) &&
            !mayBeInsideLabel(entry, cut)) {
            return cut;
        }
    }
    return entry.size();
}

}  // namespace

// The passes run piece by piece over the engine's slots, as the request runs
// them over the whole entry:
// - the normalized entry is the normalized pieces, one after the other;
// - the translator looks element symbols up from left to right and stops at the
//   first one the table does not hold; the symbols of the pieces are those of the
//   whole, as a cut never falls inside one, nor inside an isotope label;
// - an entry that ends in a charge is never calculated here (it may be one
//   formula whose charge only the whole entry tells);
// - the chemist's notation (hydrate dots, formulas as units) only adds brackets
//   and operators between symbols, so it changes neither which symbols there are
//   nor their order, and makes the text no shorter;
// - the translation is at least as long as the marked text (no mass is shorter
//   than its symbol), so once that is longer than the evaluator takes, the result
//   is the evaluator's answer to an over-long text. A shorter marked text (a long
//   entry of blanks, say) is kept and translated and evaluated whole.
void LineCalculator::calculateLong(std::u16string_view entry, const EntryPieces& pieces) {
    std::u16string marked;  // while it is short enough to be translated whole
    std::size_t markedLength = 0;
    std::u16string translationStart;
    bool missingSymbol = false;
    std::u16string missingSymbolMessage;
    symbol_.clear();
    for (std::size_t from = 0; from < entry.size();) {
        const std::size_t to = pieceEnd(entry, from);
        engine_.workText.assign(entry.substr(from, to - from));
        engine_.normalizeEntry();
        pieces(engine_.passText);
        markedLength += engine_.markedText.size();
        if (markedLength <= kLongestEvaluatedText) {
            marked += engine_.markedText;
        } else if (!marked.empty()) {
            std::u16string().swap(marked);
        }
        if (!missingSymbol) {
            engine_.translateFormula();
            if (!engine_.symbolOk) {
                missingSymbol = true;
                symbol_ = engine_.symbolText;
                missingSymbolMessage = engine_.workText;
                engine_.symbolOk = true;
            } else if (translationStart.size() <= kLongestEvaluatedText) {
                translationStart += engine_.workText;
            }
        }
        from = to;
    }

    if (markedLength <= kLongestEvaluatedText) {
        engine_.markedText = marked;
        if (marked.find(u"(-1*-") != std::u16string::npos) {
            // A negation after "^" or "/" is closed after the operand that follows
            // it, which blanks may have put beyond a cut: only the whole entry
            // tells where. Rare enough to pay the whole entry's texts for it.
            engine_.workText.assign(entry);
            engine_.normalizeEntry();
            std::u16string().swap(engine_.workText);
            std::u16string().swap(engine_.passText);
        }
        engine_.rewriteChemistNotation();
        engine_.translateFormula();
        if (!engine_.symbolOk) {
            symbol_ = engine_.symbolText;
            engine_.symbolOk = true;
        }
    } else if (missingSymbol) {
        engine_.workText = missingSymbolMessage;
    } else {
        engine_.workText = translationStart;
    }
    engine_.calculateText();

    field_.type(u"");
    history_.entry.clear();
    history_.result = show(engine_.workText);
}

}  // namespace quorvane::cli
