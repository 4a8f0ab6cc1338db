#include "engine/quick_evaluation.h"

#include <cmath>
#include <cstdint>

#include "engine/decimal_digits.h"
#include "engine/number_text.h"

namespace quorvane {
namespace {

// The step-by-step evaluator's limit on the length of its texts.
constexpr std::size_t kLongestText = 32767;
// Deeper nesting goes step by step, which needs no stack of its own.
constexpr int kDeepestNesting = 32;

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// An operand as the step-by-step evaluator sees it: the value its text reads as,
// and the length of that text.
struct Operand {
    double value;
    std::size_t length;
};

// The operand that the result text of `value` is, when that text is written
// without an exponent (the shape this evaluator stays within).
std::optional<Operand> asResultText(double value) {
    if (value == 0) return Operand{0, 1};  // written "0"
    char digits[15];
    bool negative = false;
    int exponent = 0;
    double rounded = 0;
    decimalDigitsOf(value, digits, negative, exponent, &rounded);
    if (negative || exponent < -4 || exponent >= 15) return std::nullopt;
    if (std::isnan(rounded)) {
        // The digits read back as a number: one exact division, correctly
        // rounded, as reading the result text gives.
        std::uint64_t whole = 0;
        for (const char d : digits) whole = whole * 10 + static_cast<std::uint64_t>(d - '0');
        rounded = static_cast<double>(whole) / kPowersOfTen[14 - exponent];
    }
    std::size_t kept = 15;
    while (kept > 1 && digits[kept - 1] == '0') --kept;
    std::size_t length;
    if (exponent < 0) {
        length = 2 + static_cast<std::size_t>(-exponent - 1) + kept;  // "0.000ddd"
    } else {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        length = kept <= integerDigits ? integerDigits : kept + 1;
    }
    return Operand{rounded, length};
}

// One bracket level. The passes of the step-by-step evaluator ("^", then "/",
// then "*", then "+", each from left to right) give the same operations as
// folding, from left to right: powers into factors, factors divided into
// quotients, quotients multiplied into terms, terms added into the sum.
// Only the levels in use are set up (Group{}), not the whole stack.
struct Group {
    Operand power;     // the chain of powers being read
    Operand quotient;  // the chain of divisions being read
    Operand product;   // the term being read
    Operand sum;       // the terms so far
    bool hasQuotient;
    bool hasProduct;
    bool hasSum;
    bool exponentNext;  // the next operand is an exponent of `power`
};

class QuickEvaluator {
  public:
    QuickEvaluator(std::u16string_view text, char16_t decimalSep)
        : text_(text), decimalSep_(decimalSep) {}

    std::optional<QuickResult> run() {
        if (text_.size() > kLongestText) return std::nullopt;
        Group groups[kDeepestNesting + 1];
        groups[0] = Group{};
        int depth = 0;
        bool operandNext = true;
        std::size_t i = 0;
        while (i < text_.size()) {
            const char16_t c = text_[i];
            Group& group = groups[depth];
            if (operandNext) {
                if (c == u'(') {
                    if (depth == kDeepestNesting) return std::nullopt;
                    groups[++depth] = Group{};
                    ++i;
                    continue;
                }
                const std::optional<Operand> number = readNumber(i);
                if (!number || !take(group, *number)) return std::nullopt;
                operandNext = false;
                continue;
            }
            switch (c) {
                case u'^':
                    group.exponentNext = true;
                    break;
                case u'/':
                    if (!closePower(group)) return std::nullopt;
                    break;
                case u'*':
                    if (!closeQuotient(group)) return std::nullopt;
                    break;
                case u'+':
                    if (!closeProduct(group)) return std::nullopt;
                    break;
                case u')':
                    // The group's value stands in place of the brackets.
                    if (depth == 0 || !closeProduct(group)) return std::nullopt;
                    --depth;
                    if (!take(groups[depth], group.sum)) return std::nullopt;
                    ++i;
                    continue;
                default:
                    return std::nullopt;
            }
            operandNext = true;
            ++i;
        }
        if (operandNext || depth != 0 || !closeProduct(groups[0])) return std::nullopt;
        // Results longer than their operands make the text grow on the way.
        if (text_.size() + growth_ > kLongestText) return std::nullopt;
        QuickResult result;
        result.computed = computed_;
        result.value = groups[0].sum.value;
        result.numberBegin = lastNumberBegin_;
        result.numberLength = lastNumberLength_;
        return result;
    }

  private:
    // A number without sign or exponent: digits with at most one separator.
    std::optional<Operand> readNumber(std::size_t& i) {
        const std::size_t begin = i;
        std::uint64_t mantissa = 0;
        int digits = 0;
        int fractionDigits = 0;
        bool separatorSeen = false;
        for (; i < text_.size(); ++i) {
            const char16_t c = text_[i];
            if (isDigit(c)) {
                if (++digits <= 15) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - u'0');
                if (separatorSeen) ++fractionDigits;
            } else if (c == decimalSep_ && !separatorSeen) {
                separatorSeen = true;
            } else {
                break;
            }
        }
        if (digits == 0) return std::nullopt;
        lastNumberBegin_ = begin;
        lastNumberLength_ = i - begin;
        if (digits <= 15 && fractionDigits <= 22) {
            // Exact digits and an exact power of ten: one correctly rounded division.
            return Operand{static_cast<double>(mantissa) / kPowersOfTen[fractionDigits], i - begin};
        }
        const std::optional<double> value =
            readNumberText(text_.substr(begin, i - begin), decimalSep_);
        if (!value) return std::nullopt;
        return Operand{*value, i - begin};
    }

    // An operand read after "(", an operator or at the start.
    bool take(Group& group, const Operand& operand) {
        if (!group.exponentNext) {
            group.power = operand;
            return true;
        }
        group.exponentNext = false;
        return apply(u'^', group.power, operand);
    }
    // Before "/", "*", "+", ")" and the end: the chain of powers is a factor.
    bool closePower(Group& group) {
        if (!group.hasQuotient) {
            group.quotient = group.power;
            group.hasQuotient = true;
            return true;
        }
        return apply(u'/', group.quotient, group.power);
    }
    // Before "*", "+", ")" and the end: the chain of divisions is complete.
    bool closeQuotient(Group& group) {
        if (!closePower(group)) return false;
        group.hasQuotient = false;
        if (!group.hasProduct) {
            group.product = group.quotient;
            group.hasProduct = true;
            return true;
        }
        return apply(u'*', group.product, group.quotient);
    }
    // Before "+", ")" and the end: the term is complete.
    bool closeProduct(Group& group) {
        if (!closeQuotient(group)) return false;
        group.hasProduct = false;
        if (!group.hasSum) {
            group.sum = group.product;
            group.hasSum = true;
            return true;
        }
        return apply(u'+', group.sum, group.product);
    }

    // left := left op right, as its result text reads back.
    bool apply(char16_t op, Operand& left, const Operand& right) {
        double value;
        switch (op) {
            case u'^':
                value = std::pow(left.value, right.value);
                break;
            case u'/':
                if (right.value == 0) return false;  // a message: step by step
                value = left.value / right.value;
                break;
            case u'*':
                value = left.value * right.value;
                break;
            default:
                value = left.value + right.value;
                break;
        }
        if (!std::isfinite(value)) return false;
        const std::optional<Operand> result = asResultText(value);
        if (!result) return false;
        const std::size_t replaced = left.length + 1 + right.length;
        if (result->length > replaced) growth_ += result->length - replaced;
        left = *result;
        computed_ = true;
        return true;
    }

    std::u16string_view text_;
    char16_t decimalSep_;
    bool computed_ = false;
    // An upper bound of how much longer than at the start the text gets.
    std::size_t growth_ = 0;
    std::size_t lastNumberBegin_ = 0;
    std::size_t lastNumberLength_ = 0;
};

}  // namespace

std::optional<QuickResult> evaluateQuickly(std::u16string_view text, char16_t decimalSep) {
    return QuickEvaluator(text, decimalSep).run();
}

}  // namespace quorvane
