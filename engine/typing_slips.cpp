#include "engine/typing_slips.h"

#include <algorithm>
#include <utility>

#include "engine/char_classes.h"
#include "engine/engine.h"

namespace quorvane {
namespace {

constexpr std::size_t kNone = std::u16string_view::npos;
constexpr char16_t kHydrateDot = u'\u00B7';

// One change to the entry: `length` characters at `at` become `replacement`.
struct Edit {
    std::size_t at;
    std::size_t length;
    std::u16string_view replacement;
};

std::u16string applied(std::u16string_view text, std::vector<Edit> edits) {
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    std::u16string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (const Edit& edit : edits) {
        out.append(text.substr(from, edit.at - from));
        out.append(edit.replacement);
        from = edit.at + edit.length;
    }
    out.append(text.substr(from));
    return out;
}

// "l" before "n" or "o" starts "ln" or "log": a logarithm, not a symbol's letter.
bool startsLogarithm(std::u16string_view text, std::size_t i) {
    return i + 1 < text.size() && text[i] == u'l' && (text[i + 1] == u'n' || text[i + 1] == u'o');
}

// A formula piece: a symbol or a bracket group holding one, then its count.
struct Piece {
    bool group = false;
    std::size_t countStart = 0;
    std::size_t end = 0;  // after the count
};

// The entry as shown, read into symbols, bracket groups and counts.
class ShownFormula {
  public:
    ShownFormula(std::u16string_view text, char16_t decimalSep)
        : text_(text), sep_(decimalSep), close_(text.size(), kNone), holds_(text.size(), false) {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'(') {
                open.push_back(i);
            } else if (text[i] == u')' && !open.empty()) {
                const std::size_t at = open.back();
                open.pop_back();
                close_[at] = i;
                if (holds_[at] && !open.empty()) holds_[open.back()] = true;
            } else if (symbolStarts(i) && !open.empty()) {
                holds_[open.back()] = true;
            }
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (symbolStarts(i)) {
                const std::size_t symbolEnd = endOfSymbol(i);
                pieces_.push_back({false, symbolEnd, endOfCount(symbolEnd)});
            } else if (text[i] == u'(' && holds_[i] && close_[i] != kNone) {
                pieces_.push_back({true, close_[i] + 1, endOfCount(close_[i] + 1)});
            }
        }
    }

    // An element symbol starts at `i`: a capital, but not the "E" of an exponent.
    bool symbolStarts(std::size_t i) const {
        if (i >= text_.size() || !isUpper(text_[i])) return false;
        return text_[i] != u'E' || endOfSymbol(i) > i + 1;
    }
    std::size_t endOfSymbol(std::size_t i) const {
        const bool second =
            i + 1 < text_.size() && isLower(text_[i + 1]) && !startsLogarithm(text_, i + 1);
        return i + (second ? 2 : 1);
    }
    bool isCount(char16_t c) const { return isDigit(c) || c == sep_; }
    std::size_t endOfCount(std::size_t i) const {
        while (i < text_.size() && isCount(text_[i])) ++i;
        return i;
    }
    // A bracket at `i` that holds an element symbol.
    bool bracketWithSymbol(std::size_t i) const {
        return i < text_.size() && text_[i] == u'(' && holds_[i] && close_[i] != kNone;
    }
    bool symbolOrBracketWithSymbol(std::size_t i) const {
        return symbolStarts(i) || bracketWithSymbol(i);
    }
    std::size_t closeOf(std::size_t i) const { return close_[i]; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    char16_t at(std::size_t i) const { return i < text_.size() ? text_[i] : 0; }
    std::u16string_view text() const { return text_; }
    char16_t separator() const { return sep_; }

  private:
    std::u16string_view text_;
    char16_t sep_;
    std::vector<std::size_t> close_;  // the ")" of each "(", or kNone
    std::vector<bool> holds_;         // each "(" whose group holds a symbol
    std::vector<Piece> pieces_;
};

std::optional<TypingSlip> slipOf(std::u16string_view text, std::vector<Edit> edits,
                                 std::vector<std::u16string> read) {
    if (edits.empty()) return std::nullopt;
    return TypingSlip{applied(text, std::move(edits)), std::move(read), 0};
}

const std::u16string_view kDot(&kHydrateDot, 1);

}  // namespace

// The slip made of one edit at each formula piece that `editAt` finds one at,
// with what the piece was read as; none when the entry lacks `mark`, the
// character every such edit needs.
template <typename EditAt>
std::optional<TypingSlip> slipAtPieces(std::u16string_view shown, char16_t decimalSep,
                                       char16_t mark, EditAt editAt) {
    if (shown.find(mark) == kNone) return std::nullopt;
    const ShownFormula formula(shown, decimalSep);
    std::vector<Edit> edits;
    std::vector<std::u16string> read;
    for (const Piece& piece : formula.pieces()) {
        if (auto edit = editAt(formula, piece)) {
            edits.push_back(edit->first);
            read.push_back(std::move(edit->second));
        }
    }
    return slipOf(shown, std::move(edits), std::move(read));
}

using PieceEdit = std::optional<std::pair<Edit, std::u16string>>;

std::optional<TypingSlip> decimalInFormula(std::u16string_view shown, char16_t decimalSep) {
    return slipAtPieces(
        shown, decimalSep, decimalSep,
        [shown, decimalSep](const ShownFormula& formula, const Piece& piece) -> PieceEdit {
            const std::u16string_view count =
                shown.substr(piece.countStart, piece.end - piece.countStart);
            const std::size_t sep = count.find(decimalSep);
            const bool digitsAroundOneSep = sep != kNone && sep > 0 && sep + 1 < count.size() &&
                                            count.find(decimalSep, sep + 1) == kNone;
            if (!digitsAroundOneSep || count[0] == u'0') return std::nullopt;
            if (!formula.symbolOrBracketWithSymbol(piece.end)) return std::nullopt;
            return std::pair{Edit{piece.countStart + sep, 1, kDot}, std::u16string(count)};
        });
}

std::optional<TypingSlip> starBeforeCount(std::u16string_view shown, char16_t decimalSep) {
    return slipAtPieces(shown, decimalSep, u'*',
                        [shown](const ShownFormula& formula, const Piece& piece) -> PieceEdit {
                            if (formula.at(piece.end) != u'*') return std::nullopt;
                            const std::size_t numberEnd = formula.endOfCount(piece.end + 1);
                            const std::u16string_view number =
                                shown.substr(piece.end + 1, numberEnd - piece.end - 1);
                            if (std::none_of(number.begin(), number.end(), isDigit))
                                return std::nullopt;
                            if (!formula.symbolStarts(numberEnd) && formula.at(numberEnd) != u'(') {
                                return std::nullopt;
                            }
                            return std::pair{Edit{piece.end, 1, kDot},
                                             std::u16string(piece.group ? u"group" : u"element")};
                        });
}

std::optional<TypingSlip> minusBetweenPieces(std::u16string_view shown, char16_t decimalSep) {
    return slipAtPieces(shown, decimalSep, u'-',
                        [](const ShownFormula& formula, const Piece& piece) -> PieceEdit {
                            if (formula.at(piece.end) != u'-' ||
                                !formula.symbolOrBracketWithSymbol(piece.end + 1)) {
                                return std::nullopt;
                            }
                            return std::pair{Edit{piece.end, 1, {}}, std::u16string(u"-")};
                        });
}

std::optional<TypingSlip> romanNumeral(std::u16string_view shown, char16_t decimalSep) {
    bool numeralAfterBracket = false;
    for (std::size_t i = 0; i + 1 < shown.size() && !numeralAfterBracket; ++i) {
        numeralAfterBracket = shown[i] == u'(' && (shown[i + 1] == u'I' || shown[i + 1] == u'V' ||
                                                   shown[i + 1] == u'X');
    }
    if (!numeralAfterBracket) return std::nullopt;
    const ShownFormula formula(shown, decimalSep);
    std::vector<Edit> edits;
    std::vector<std::u16string> read;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!formula.symbolStarts(i)) continue;
        const std::size_t open = formula.endOfSymbol(i);
        if (formula.at(open) != u'(' || formula.closeOf(open) == kNone) continue;
        const std::size_t close = formula.closeOf(open);
        const std::u16string_view numeral = shown.substr(open + 1, close - open - 1);
        const bool roman =
            !numeral.empty() && numeral.size() <= 4 && numeral.find_first_not_of(u"IVX") == kNone;
        if (!roman) continue;
        edits.push_back({open, close - open + 1, {}});
        read.emplace_back(shown.substr(open, close - open + 1));
    }
    return slipOf(shown, std::move(edits), std::move(read));
}

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool isTypedCount(char16_t c) {
    return isDigit(c) || c == u'.' || c == u',';
}
bool isLetter(char16_t c) {
    return isUpper(c) || isLower(c);
}

// What the entry as typed holds at `i` after a number: a symbol (in any case,
// but not a logarithm nor the "e" of an exponent) or an opening bracket.
bool symbolOrOpeningFollows(std::u16string_view typed, std::size_t i, bool rightAfterNumber) {
    if (i >= typed.size()) return false;
    const char16_t c = typed[i];
    if (c == u'(' || c == u'[' || c == u'{') return true;
    if (!isLetter(c) || startsLogarithm(typed, i)) return false;
    if (rightAfterNumber && (c == u'e' || c == u'E') && i + 1 < typed.size()) {
        const char16_t next = typed[i + 1];
        if (isDigit(next) || next == u'+' || next == u'-') return false;
    }
    return true;
}

// The symbol, or the bracket group holding one, that the shown text ends
// with; empty when it ends with neither.
std::u16string_view endingSymbolOrGroup(std::u16string_view shown, char16_t decimalSep) {
    if (shown.empty()) return {};
    const std::size_t n = shown.size();
    const char16_t last = shown[n - 1];
    if (isUpper(last) && last != u'E') return shown.substr(n - 1);
    if (isLower(last) && n >= 2 && isUpper(shown[n - 2])) return shown.substr(n - 2);
    if (last != u')') return {};
    int depth = 0;
    for (std::size_t i = n; i-- > 0;) {
        if (shown[i] == u')') ++depth;
        if (shown[i] != u'(' || --depth != 0) continue;
        const std::u16string_view group = shown.substr(i);
        return ShownFormula(group, decimalSep).bracketWithSymbol(0) ? group : std::u16string_view();
    }
    return {};
}

}  // namespace

std::optional<TypingSlip> blanksBeforeNumber(
    std::u16string_view typed, char16_t decimalSep,
    const std::function<std::u16string(std::u16string_view)>& shownForm) {
    if (typed.find_first_of(u" \t") == kNone) return std::nullopt;
    std::vector<Edit> edits;
    std::vector<std::u16string> read;
    std::size_t blanks = 0;
    // What comes before the blanks is normalized from the last operator outside
    // brackets, after which the normalizer reads on as at the start, and only
    // so many characters in all, so that no entry costs more than a few passes.
    std::size_t afresh = 0;
    int depth = 0;
    std::size_t budget = 4 * kLongestEvaluatedText;
    for (std::size_t begin = 1; begin < typed.size(); ++begin) {
        const char16_t before = typed[begin - 1];
        if (before == u'(' || before == u'[' || before == u'{') ++depth;
        if ((before == u')' || before == u']' || before == u'}') && depth > 0) --depth;
        const bool exponentSign =
            before == u'+' && begin >= 2 && (typed[begin - 2] == u'E' || typed[begin - 2] == u'e');
        if (depth == 0 && (before == u'*' || before == u'/' || before == u'^' ||
                           (before == u'+' && !exponentSign))) {
            afresh = begin;
        }
        if (!isBlank(typed[begin]) || isBlank(before)) continue;
        std::size_t numberStart = begin;
        while (numberStart < typed.size() && isBlank(typed[numberStart])) ++numberStart;
        if (numberStart >= typed.size() || !isDigit(typed[numberStart])) continue;
        std::size_t numberEnd = numberStart;
        while (numberEnd < typed.size() && isTypedCount(typed[numberEnd])) ++numberEnd;
        std::size_t after = numberEnd;
        while (after < typed.size() && isBlank(typed[after])) ++after;
        if (!symbolOrOpeningFollows(typed, after, after == numberEnd)) continue;

        std::u16string number(typed.substr(numberStart, numberEnd - numberStart));
        std::replace_if(
            number.begin(), number.end(), [](char16_t c) { return c == u'.' || c == u','; },
            decimalSep);
        if (begin - afresh > budget) break;
        budget -= begin - afresh;
        const std::u16string shownBefore = shownForm(typed.substr(afresh, begin - afresh));
        std::size_t countStart = shownBefore.size();
        while (countStart > 0 && (isDigit(shownBefore[countStart - 1]) ||
                                  shownBefore[countStart - 1] == decimalSep)) {
            --countStart;
        }
        std::u16string clause;
        if (countStart < shownBefore.size()) {
            // Digits that are a count: after a symbol or ")".
            const std::u16string_view head = std::u16string_view(shownBefore).substr(0, countStart);
            if (endingSymbolOrGroup(head, decimalSep).empty()) continue;
            clause = shownBefore.substr(countStart) + number + u" is read as one count";
        } else {
            const std::u16string_view owner = endingSymbolOrGroup(shownBefore, decimalSep);
            if (owner.empty()) continue;
            clause = number + u" is read as the count of " + std::u16string(owner);
        }
        edits.push_back({begin, numberStart - begin, kDot});
        read.push_back(std::move(clause));
        blanks += numberStart - begin;
    }
    if (edits.empty()) return std::nullopt;
    return TypingSlip{applied(typed, std::move(edits)), std::move(read), blanks};
}

}  // namespace quorvane
