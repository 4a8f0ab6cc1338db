#include "engine/notes/element_by_element.h"

#include "engine/numbers/char_classes.h"

namespace quorvane {
namespace {

// Reads the text as the evaluator groups it: sums of products of powers of
// operands, where an operand is a number, a formula or a bracket group. Each
// step says whether what it read holds a formula. Brackets nest only so deep,
// so that the reading needs little stack whatever the entry.
class AmountsReader {
  public:
    AmountsReader(std::u16string_view text, char16_t decimalSep) : text_(text), sep_(decimalSep) {}

    bool readsAsAmounts() {
        sum(0);
        return sound_ && at_ == text_.size();
    }

  private:
    static constexpr int kDeepest = 200;

    char16_t peek() const { return at_ < text_.size() ? text_[at_] : 0; }
    bool isCount(char16_t c) const { return isDigit(c) || (c == sep_ && c != 0); }
    bool startsOperand(char16_t c) const {
        return isCount(c) || isUpper(c) || c == u'(' || isMarker(c);
    }
    void skipSigns() {
        while (peek() == u'-' || peek() == u'+') ++at_;
    }

    // Terms joined by "+", "-", or by nothing: the translator adds an operand
    // written straight after another ("2(H2O)").
    bool sum(int depth) {
        bool holds = term(depth);
        while (sound_ && at_ < text_.size() && peek() != u')') {
            if (peek() == u'+' || peek() == u'-') {
                ++at_;
            } else if (!startsOperand(peek())) {
                sound_ = false;
                break;
            }
            holds = term(depth) || holds;
        }
        return holds;
    }

    bool term(int depth) {
        int withFormula = power(depth) ? 1 : 0;
        while (sound_ && (peek() == u'*' || peek() == u'/')) {
            ++at_;
            withFormula += power(depth) ? 1 : 0;
        }
        if (withFormula > 1) sound_ = false;  // a product or ratio of two masses
        return withFormula > 0;
    }

    bool power(int depth) {
        skipSigns();
        bool holds = logarithm(depth);
        bool raised = false;
        while (sound_ && peek() == u'^') {
            ++at_;
            raised = true;
            skipSigns();
            holds = logarithm(depth) || holds;
        }
        if (raised && holds) sound_ = false;
        return holds;
    }

    bool logarithm(int depth) {
        bool marked = false;
        while (isMarker(peek())) {
            ++at_;
            marked = true;
        }
        if (marked) skipSigns();
        const bool holds = operand(depth);
        if (marked && holds) sound_ = false;
        return holds;
    }

    bool operand(int depth) {
        const char16_t c = peek();
        if (c == u'(') {
            if (depth >= kDeepest) {
                sound_ = false;
                return false;
            }
            ++at_;
            const bool holds = peek() == u')' ? false : sum(depth + 1);
            if (peek() != u')') {
                sound_ = false;
                return holds;
            }
            ++at_;
            while (isCount(peek())) ++at_;  // a count after ")" multiplies the group
            return holds;
        }
        if (isCount(c)) {
            while (isCount(peek())) ++at_;
            skipExponent();
            return false;
        }
        if (isUpper(c)) {
            while (isUpper(peek()) || isLower(peek()) || isCount(peek())) ++at_;
            return true;
        }
        sound_ = false;
        return false;
    }

    // "E3", "E-3" or "E+3" right after the digits of a number.
    void skipExponent() {
        if (peek() != u'E') return;
        std::size_t after = at_ + 1;
        if (after < text_.size() && (text_[after] == u'+' || text_[after] == u'-')) ++after;
        if (after >= text_.size() || !isDigit(text_[after])) return;
        at_ = after;
        while (isDigit(peek())) ++at_;
    }

    std::u16string_view text_;
    char16_t sep_;
    std::size_t at_ = 0;
    bool sound_ = true;
};

}  // namespace

bool readsAsAmountsOfUnits(std::u16string_view unitsForm, char16_t decimalSep) {
    return AmountsReader(unitsForm, decimalSep).readsAsAmounts();
}

bool isOneFormulaAlone(std::u16string_view marked, char16_t decimalSep) {
    if (marked.empty() || !(isUpper(marked[0]) || marked[0] == u'(')) return false;
    int depth = 0;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const char16_t c = marked[i];
        if (c == u'(') {
            const char16_t next = i + 1 < marked.size() ? marked[i + 1] : 0;
            if (!(isUpper(next) || next == u'(')) return false;
            ++depth;
        } else if (c == u')') {
            if (--depth < 0) return false;
        } else if (isLower(c)) {
            if (i == 0 || !isUpper(marked[i - 1])) return false;  // a second letter only
        } else if (!isUpper(c) && !isDigit(c) && c != decimalSep) {
            return false;
        }
    }
    return depth == 0;
}

}  // namespace quorvane
