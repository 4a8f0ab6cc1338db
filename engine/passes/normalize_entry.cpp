#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/elements/isotope_label.h"
#include "engine/numbers/char_classes.h"
#include "engine/numbers/upper_case.h"
#include "engine/passes/charge_suffix.h"
#include "engine/passes/engine.h"
#include "engine/passes/negated_operand.h"

namespace quorvane {
namespace {

bool isCurrencySign(char16_t c) {
    return c == u'$' || c == u'\u00A5' || c == u'\u00A3';
}
bool isColonToAt(char16_t c) {
    return c >= u':' && c <= u'@';
}
bool isOperatorOrOpen(char16_t c) {
    return c == u'(' || c == u'/' || c == u'*' || c == u'^' || c == u'+' || c == u'-';
}
bool isPowerOrDivision(char16_t c) {
    return c == u'^' || c == u'/';
}

// A double minus after "^" or "/" opens "(-1*-"; `end` follows the run of
// minuses as it grows, and the ")" goes after the operand that comes next.
struct NegatedRun {
    std::size_t end;
    bool afterDivision;
};

// The calculation form of a character as written into markedText, and the
// form shown to the user in the entry field.
std::u16string_view displayForm(std::u16string_view marked) {
    if (marked == u"<") return u"ln";
    if (marked == u"*<") return u"*ln";
    if (marked == u">") return u"log";
    if (marked == u"*>") return u"*log";
    if (marked == u"1*-") return u" -";
    return marked;
}

// The c of the rules: one character, a short text such as "1*-", or nothing.
// It never holds more than three characters, so it lives in place.
class Piece {
  public:
    void assign(std::u16string_view text) {
        size_ = text.size();
        std::copy(text.begin(), text.end(), chars_);
    }
    void clear() { size_ = 0; }
    void putFirst(char16_t c) {
        std::copy_backward(chars_, chars_ + size_, chars_ + size_ + 1);
        chars_[0] = c;
        ++size_;
    }
    void toUpper() {
        for (std::size_t i = 0; i < size_; ++i) chars_[i] = toUpperWestern(chars_[i]);
    }
    std::u16string_view text() const { return {chars_, size_}; }

  private:
    char16_t chars_[4] = {};
    std::size_t size_ = 0;
};

// An isotope label as typed, "[13C]" or "[13c]" (the letter after the mass
// number is upper-cased as after any digit): where it ends in `typed`, and the
// label as the calculation form writes it. 0 when none starts at `open`.
std::size_t typedLabelEnd(std::u16string_view typed, std::size_t open, char16_t (&label)[8],
                          std::size_t& labelLength) {
    std::size_t length = 0;
    std::size_t i = open;
    label[length++] = u'[';
    for (++i; i < typed.size() && isDigit(typed[i]) && length < 4; ++i) label[length++] = typed[i];
    if (i >= typed.size() || !(isUpper(typed[i]) || isLower(typed[i]))) return 0;
    label[length++] = toUpperWestern(typed[i++]);
    if (i < typed.size() && isLower(typed[i])) label[length++] = typed[i++];
    if (i >= typed.size() || typed[i] != u']') return 0;
    label[length++] = u']';
    if (!isotopeLabelAt(std::u16string_view(label, length), 0)) return 0;
    labelLength = length;
    return i + 1;
}

// The rules over a typed text, written into markedText and passText.
void scanEntry(std::u16string_view typed, char16_t decimalSep, std::u16string& markedText,
               std::u16string& passText) {
    passText.clear();
    markedText.clear();
    const std::size_t n = typed.size();
    Piece piece;
    std::vector<NegatedRun> negatedRuns;
    for (std::size_t i = 0; i < n; ++i) {
        char16_t c = typed[i];
        if (c < 36) continue;
        if (isCurrencySign(c)) {
            passText.push_back(c);
            continue;
        }
        if (isColonToAt(c)) continue;  // "<", ">" and "=" typed by the user never reach the engine
        if (isDigit(c)) {
            markedText.push_back(c);
            passText.push_back(c);
            continue;
        }
        if (c == u',' || c == u'.') {
            markedText.push_back(decimalSep);
            passText.push_back(decimalSep);
            continue;
        }
        if (c == u']' || c == u'}') {
            markedText.push_back(u')');
            passText.push_back(u')');
            continue;
        }

        if (c == u'[') {
            char16_t label[8];
            std::size_t labelLength = 0;
            if (const std::size_t end = typedLabelEnd(typed, i, label, labelLength); end != 0) {
                // An isotope label keeps its square brackets in both forms, so that
                // the entry reads back as the same label (decision 17).
                markedText.append(label, labelLength);
                passText.append(label, labelLength);
                i = end - 1;
                continue;
            }
        }
        if (c == u'{' || c == u'[') c = u'(';
        const char16_t prev = markedText.empty() ? 0 : markedText.back();
        const char16_t next = i + 1 < n ? typed[i + 1] : 0;
        piece.assign(std::u16string_view(&c, 1));
        bool caseRules = true;
        if (isOperatorOrOpen(c) && next == u'+') {
            ++i;  // a plus after an operator or "(" disappears
            caseRules = false;
        } else if (c == u'*' && next == u'*') {
            piece.assign(u"^");
            ++i;
        } else if (c == u'(' && next == u')') {
            piece.clear();
            ++i;
        } else if (isDigit(prev) && next == u'+' && (c == u'E' || c == u'e')) {
            piece.assign(u"E");
            ++i;
        } else if (c == u'-' && prev == u'-') {
            const std::size_t size = markedText.size();
            if (size >= 2 && isPowerOrDivision(markedText[size - 2])) {
                // "5^--2" is 5^(-1*-2): without the bracket the power would take
                // only the -1 ("5^-1*-2") (decision 14).
                negatedRuns.push_back({size + 4, markedText[size - 2] == u'/'});
                markedText.back() = u'(';
                markedText += u"-1*-";
                passText += displayForm(u"1*-");
                continue;
            }
            if (!negatedRuns.empty() && negatedRuns.back().end == size) {
                negatedRuns.back().end = size + 3;  // a further minus of the same run
            }
            piece.assign(u"1*-");
        } else if (c == u'l' && next == u'n') {
            piece.assign(u"<");
            ++i;
        } else if (c == u'l' && next == u'o') {
            piece.assign(u">");
            i += 2;  // "lo" takes the character after it too, whatever it is
        }

        if (caseRules) {
            // The first character that reaches markedText is treated as standing at
            // the start, also when blanks or other dropped characters came before it:
            // " h2o" must give H2O, not a wrong mass for "h2O" (decision 1).
            if (markedText.empty()) {
                if (piece.text() == u"+") piece.clear();
                piece.toUpper();
            } else if ((piece.text() == u"<" || piece.text() == u">") &&
                       (isDigit(prev) || prev == u')' || prev == u']')) {
                // After an isotope label as after the bracket the design reads there.
                piece.putFirst(u'*');
            } else if (!isUpper(prev)) {
                piece.toUpper();
            }
            // After an upper-case letter the character keeps its case: a lower-case
            // letter there is the second letter of a two-letter symbol.
        }

        markedText += piece.text();
        passText += displayForm(piece.text());
    }
    // From the right, so that an inner bracket is closed before the outer one
    // looks for its matching ")".
    for (auto run = negatedRuns.rbegin(); run != negatedRuns.rend(); ++run) {
        markedText.insert(negatedOperandEnd(markedText, run->end, decimalSep, run->afterDivision),
                          1, u')');
    }
}

}  // namespace

void Engine::normalizeEntryCharByChar() {
    charge = 0;
    // An entry that ends in a charge is its formula and the charge (decision 17):
    // the formula is normalized alone, and it must be one formula, or the whole
    // entry is read as the design reads it.
    if (const std::optional<ChargeSuffix> suffix = findChargeSuffix(workText)) {
        const std::u16string_view typed(workText);
        scanEntry(typed.substr(0, suffix->formulaEnd), decimalSep, markedText, passText);
        if (isChargedFormula(markedText, decimalSep, suffix->afterBracket)) {
            if (suffix->afterBracket && markedText.front() == u'(') {
                // "[SO4]2-" keeps the brackets that carry the charge.
                passText.front() = u'[';
                passText.back() = u']';
            }
            passText.append(typed.substr(suffix->formulaEnd, suffix->end - suffix->formulaEnd));
            charge = suffix->charge;
            return;
        }
    }
    scanEntry(workText, decimalSep, markedText, passText);
}

}  // namespace quorvane
