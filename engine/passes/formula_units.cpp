#include <algorithm>
#include <vector>

#include "engine/elements/isotope_label.h"
#include "engine/numbers/char_classes.h"
#include "engine/passes/chemist_notation.h"

namespace quorvane {
namespace {

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// The scans of one text. Brackets are matched once, up front and without
// recursion, so that deeply nested entries cost no stack.
class FormulaScanner {
  public:
    FormulaScanner(std::u16string_view text, char16_t decimalSep)
        : text_(text),
          sep_(decimalSep),
          parts_(hydrateParts(text, decimalSep)),
          match_(text.size(), kNoMatch),
          formula_(text.size()) {
        findFormulaBrackets();
    }

    void rewrite(std::u16string& out) const {
        out.clear();
        out.reserve(text_.size() + 8);
        const std::size_t n = text_.size();
        // Where the bracket of each adduct opened so far closes, the innermost last.
        std::vector<std::size_t> closeAt;
        std::size_t i = 0;
        while (true) {
            while (!closeAt.empty() && closeAt.back() <= i) {
                out.push_back(u')');
                closeAt.pop_back();
            }
            if (i >= n) break;
            const char16_t c = text_[i];
            if (const HydratePart* part = isHydrateDot(c) ? partAt(i) : nullptr) {
                // The dot's count is the part's factor when the dot is rewritten,
                // and that rewrite brackets the part: a part that is one formula
                // needs nothing more, formulas inside a longer part are bracketed
                // as anywhere else.
                out.append(text_.substr(i, part->start - i));
                const bool oneFormula = formulaEnd(part->start) == part->end;
                if (oneFormula) out.append(text_.substr(part->start, part->end - part->start));
                i = oneFormula ? part->end : part->start;
                continue;
            }
            if (startsOperand(i) && isCount(c)) {
                const std::size_t numberEnd = endOfNumber(i);
                const Unit unit = unitAt(numberEnd);
                if (unit.end > numberEnd) {
                    openUnit(unit, text_.substr(i, numberEnd - i), out, closeAt);
                    i = unit.firstPartEnd;
                } else {
                    out.append(text_.substr(i, numberEnd - i));
                    i = numberEnd;
                }
                continue;
            }
            const Unit unit = unitAt(i);
            if (unit.end > i) {
                openUnit(unit, {}, out, closeAt);
                i = unit.firstPartEnd;
                continue;
            }
            out.push_back(c);
            ++i;
        }
    }

  private:
    // A formula, or a formula and the parts its dots join (an adduct).
    struct Unit {
        std::size_t start = 0;
        std::size_t firstPartEnd = 0;
        std::size_t end = 0;  // == start: no unit here
    };

    bool isCount(char16_t c) const { return isDigit(c) || c == sep_; }

    // Where a number may stand as an operand of its own.
    bool startsOperand(std::size_t i) const {
        if (i == 0) return true;
        const char16_t prev = text_[i - 1];
        return prev == u'(' || isOperator(prev) || isMarker(prev) || isHydrateDot(prev);
    }

    // The part after the dot at `dot`, when that dot joins two parts.
    const HydratePart* partAt(std::size_t dot) const {
        const auto found =
            std::lower_bound(parts_.begin(), parts_.end(), dot,
                             [](const HydratePart& part, std::size_t at) { return part.dot < at; });
        return found != parts_.end() && found->dot == dot ? &*found : nullptr;
    }

    std::size_t afterCount(std::size_t i) const {
        while (i < text_.size() && isCount(text_[i])) ++i;
        return i;
    }

    // Digits and separators, and an exponent: "E" after a digit and before a
    // digit or a sign ("1E3H2O" is 1000 formula units).
    std::size_t endOfNumber(std::size_t i) const {
        const std::size_t n = text_.size();
        i = afterCount(i);
        if (i < n && text_[i] == u'E' && i > 0 && isDigit(text_[i - 1]) && i + 1 < n &&
            (isDigit(text_[i + 1]) || text_[i + 1] == u'+' || text_[i + 1] == u'-')) {
            ++i;
            if (text_[i] == u'+' || text_[i] == u'-') ++i;
            while (i < n && isDigit(text_[i])) ++i;
        }
        return i;
    }

    // Marks each "(" whose group holds a formula: it starts with an element
    // symbol or "(", and holds only symbols, counts, dots that join parts and
    // such groups.
    void findFormulaBrackets() {
        struct Open {
            std::size_t at;
            bool formula;
        };
        std::vector<Open> open;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char16_t c = text_[i];
            if (c == u'(') {
                const bool startsWell =
                    i + 1 < text_.size() &&
                    (isUpper(text_[i + 1]) || text_[i + 1] == u'(' || isotopeLabelAt(text_, i + 1));
                open.push_back({i, startsWell});
                continue;
            }
            if (const auto label = c == u'[' ? isotopeLabelAt(text_, i) : std::nullopt) {
                i = label->end - 1;  // an isotope label is an element symbol (decision 17)
                continue;
            }
            if (open.empty()) continue;
            if (c == u')') {
                const Open group = open.back();
                open.pop_back();
                match_[group.at] = i;
                formula_[group.at] = group.formula;
                if (!open.empty() && !group.formula) open.back().formula = false;
                continue;
            }
            const bool allowed =
                isUpper(c) || isLower(c) || isCount(c) || (isHydrateDot(c) && partAt(i) != nullptr);
            if (!allowed) open.back().formula = false;
        }
        // A "(" never closed holds no formula; its outer groups are not closed either.
    }

    bool isFormulaBracket(std::size_t i) const {
        return text_[i] == u'(' && formula_[i] && match_[i] != kNoMatch;
    }

    // The end of the formula that starts at `i`, or `i` when none starts there.
    std::size_t formulaEnd(std::size_t i) const {
        const std::size_t n = text_.size();
        if (i >= n || !(isUpper(text_[i]) || isFormulaBracket(i) || isotopeLabelAt(text_, i))) {
            return i;
        }
        std::size_t q = i;
        while (q < n) {
            const char16_t c = text_[q];
            if (isUpper(c)) {
                ++q;
                if (q < n && isLower(text_[q])) ++q;
            } else if (const auto label = c == u'[' ? isotopeLabelAt(text_, q) : std::nullopt) {
                q = label->end;  // an isotope label is an element symbol (decision 17)
            } else if (isCount(c) && q > i) {
                ++q;
            } else if (isFormulaBracket(q)) {
                q = match_[q] + 1;
            } else {
                break;
            }
        }
        return q;
    }

    Unit unitAt(std::size_t i) const {
        Unit unit{i, formulaEnd(i), i};
        if (unit.firstPartEnd == i) return unit;
        std::size_t q = unit.firstPartEnd;
        while (q < text_.size() && isHydrateDot(text_[q])) {
            const HydratePart* part = partAt(q);
            if (part == nullptr) break;
            q = part->end;
        }
        unit.end = q;
        return unit;
    }

    bool isOneBracket(std::size_t start, std::size_t end) const {
        return text_[start] == u'(' && match_[start] == end - 1;
    }

    void writeBracketed(std::size_t start, std::size_t end, std::u16string& out) const {
        const bool bracket = !isOneBracket(start, end);
        if (bracket) out.push_back(u'(');
        out.append(text_.substr(start, end - start));
        if (bracket) out.push_back(u')');
    }

    // Writes a unit's factor and its first part. An adduct's bracket closes at
    // its end, so the scan goes on with the adduct's dots and parts.
    void openUnit(const Unit& unit, std::u16string_view factor, std::u16string& out,
                  std::vector<std::size_t>& closeAt) const {
        // One formula or adduct alone needs no brackets: its translation stays as it was.
        const bool alone = factor.empty() && unit.start == 0 && unit.end == text_.size();
        if (!factor.empty()) {
            out.append(factor);
            out.push_back(u'*');
        }
        if (alone) {
            out.append(text_.substr(unit.start, unit.firstPartEnd - unit.start));
            return;
        }
        if (unit.firstPartEnd == unit.end) {
            writeBracketed(unit.start, unit.end, out);
            return;
        }
        out.push_back(u'(');
        writeBracketed(unit.start, unit.firstPartEnd, out);
        closeAt.push_back(unit.end);
    }

    std::u16string_view text_;
    char16_t sep_;
    std::vector<HydratePart> parts_;  // the dots that join parts, in order
    std::vector<std::size_t> match_;  // the ")" of each "(", or kNoMatch
    std::vector<bool> formula_;       // each "(" whose group holds a formula
};

}  // namespace

void bracketFormulas(std::u16string_view text, char16_t decimalSep, std::u16string& out) {
    FormulaScanner(text, decimalSep).rewrite(out);
}

}  // namespace quorvane
