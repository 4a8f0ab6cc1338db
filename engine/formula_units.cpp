#include <vector>

#include "engine/char_classes.h"
#include "engine/chemist_notation.h"
#include "engine/isotope_label.h"

namespace quorvane {
namespace {

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// The scans of one text. Brackets are matched once, up front and without
// recursion, so that deeply nested entries cost no stack.
class FormulaScanner {
  public:
    FormulaScanner(std::u16string_view text, char16_t decimalSep)
        : text_(text), sep_(decimalSep), match_(text.size(), kNoMatch), formula_(text.size()) {
        findFormulaBrackets();
    }

    void rewrite(std::u16string& out) const {
        out.clear();
        out.reserve(text_.size() + 8);
        const std::size_t n = text_.size();
        std::size_t i = 0;
        while (i < n) {
            const char16_t c = text_[i];
            if (startsOperand(i) && isCount(c)) {
                const std::size_t numberEnd = endOfNumber(i);
                const Unit unit = unitAt(numberEnd);
                if (unit.end > numberEnd) {
                    writeUnit(unit, text_.substr(i, numberEnd - i), out);
                    i = unit.end;
                } else {
                    out.append(text_.substr(i, numberEnd - i));
                    i = numberEnd;
                }
                continue;
            }
            const Unit unit = unitAt(i);
            if (unit.end > i) {
                if (unit.start == 0 && unit.end == n) {
                    out.append(text_);  // one formula alone needs no brackets
                } else {
                    writeUnit(unit, {}, out);
                }
                i = unit.end;
                continue;
            }
            out.push_back(c);
            ++i;
        }
    }

  private:
    // A formula, or the parts of an adduct joined by dots.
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

    // A dot that joins two parts: something before it, and after its count
    // an element symbol or a bracket.
    bool joinsParts(std::size_t dot) const {
        return hydratePartStart(text_, dot, sep_) != std::u16string_view::npos;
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
                isUpper(c) || isLower(c) || isCount(c) || (isHydrateDot(c) && joinsParts(i));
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
        while (q < text_.size() && isHydrateDot(text_[q]) && joinsParts(q)) {
            const std::size_t partStart = afterCount(q + 1);
            const std::size_t partEnd = formulaEnd(partStart);
            // The part must end where the dot's part ends, else the dot is
            // rewritten on its own and the unit stops before it.
            const bool endsThere = partEnd == text_.size() || isOperator(text_[partEnd]) ||
                                   isHydrateDot(text_[partEnd]) || text_[partEnd] == u')';
            if (partEnd == partStart || !endsThere) break;
            q = partEnd;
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

    void writeUnit(const Unit& unit, std::u16string_view factor, std::u16string& out) const {
        if (!factor.empty()) {
            out.append(factor);
            out.push_back(u'*');
        }
        if (unit.firstPartEnd == unit.end) {
            writeBracketed(unit.start, unit.end, out);
            return;
        }
        out.push_back(u'(');
        writeBracketed(unit.start, unit.firstPartEnd, out);
        out.append(text_.substr(unit.firstPartEnd, unit.end - unit.firstPartEnd));
        out.push_back(u')');
    }

    std::u16string_view text_;
    char16_t sep_;
    std::vector<std::size_t> match_;  // the ")" of each "(", or kNoMatch
    std::vector<bool> formula_;       // each "(" whose group holds a formula
};

}  // namespace

void bracketFormulas(std::u16string_view text, char16_t decimalSep, std::u16string& out) {
    FormulaScanner(text, decimalSep).rewrite(out);
}

}  // namespace quorvane
