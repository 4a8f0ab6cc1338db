#include "engine/quick_evaluation.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/char_classes.h"
#include "engine/decimal_digits.h"
#include "engine/engine.h"
#include "engine/number_text.h"
#include "engine/powers_of_ten.h"

namespace quorvane {
namespace {

// A result text without an exponent has at most 20 characters and replaces at
// least 3 ("1/3"), and a text holds fewer operations than half its length: a
// text this short cannot outgrow the limit.
constexpr std::size_t kShortText = 1800;
// Deeper nesting goes step by step, which needs no stack of its own.
constexpr int kDeepestNesting = 32;

constexpr std::uint64_t kFifteenDigitsEnd = kWholePowersOfTen[15];

// An operand as the step-by-step evaluator sees it: the value its text reads as,
// and the length of that text. A number of at most 15 digits (every mass, count
// and most results) is also known exactly, as digits / 10^scale; its value is
// then worked out only when an operation needs it. Sixteen bytes, so that it
// travels in registers.
struct Operand {
    std::uint64_t payload;  // the digits when exact, otherwise the double's bits
    // The text's length in the low 32 bits, the scale in the next 16, then
    // whether the operand is exact: built in a register, never field by field,
    // so that it is never read back before its parts are stored.
    std::uint64_t facts;

    std::uint64_t digits() const { return payload; }
    std::size_t length() const { return static_cast<std::uint32_t>(facts); }
    int scale() const { return static_cast<int>((facts >> 32) & 0xFFFF); }
    bool exact() const { return (facts >> 48) != 0; }
};

Operand exactOperand(std::uint64_t digits, int scale, std::size_t length) {
    return Operand{digits, static_cast<std::uint64_t>(length) |
                               static_cast<std::uint64_t>(scale) << 32 | std::uint64_t{1} << 48};
}
Operand roundedOperand(double value, std::size_t length) {
    return Operand{std::bit_cast<std::uint64_t>(value), static_cast<std::uint64_t>(length)};
}

double valueOf(Operand operand) {
    // Exact digits and an exact power of ten: one correctly rounded division.
    return operand.exact() ? static_cast<double>(operand.digits()) / kPowersOfTen[operand.scale()]
                           : std::bit_cast<double>(operand.payload);
}

int digitCount(std::uint64_t n) {
    int count = 1;
    while (count < 19 && n >= kWholePowersOfTen[count]) ++count;
    return count;
}

// A sum or product of two exact operands, exactly, when it has at most 15
// significant digits and is written without an exponent. Its result text is
// then that decimal: the double sum or product lies within a few units in the
// last place of it, far nearer than half a step of the 15-digit grid, so
// rounding it to 15 digits gives exactly these digits.
inline bool combineExactly(char16_t op, Operand left, Operand right, bool withLength,
                           Operand& out) {
    std::uint64_t n;
    int scale;
    if (op == u'*') {
        if (__builtin_mul_overflow(left.digits(), right.digits(), &n)) return false;
        scale = left.scale() + right.scale();
    } else {
        scale = left.scale() > right.scale() ? left.scale() : right.scale();
        std::uint64_t a, b;
        if (scale - left.scale() > 18 || scale - right.scale() > 18) return false;
        if (__builtin_mul_overflow(left.digits(), kWholePowersOfTen[scale - left.scale()], &a) ||
            __builtin_mul_overflow(right.digits(), kWholePowersOfTen[scale - right.scale()], &b) ||
            __builtin_add_overflow(a, b, &n)) {
            return false;
        }
    }
    if (n == 0) {
        out = exactOperand(0, 0, 1);
        return true;
    }
    while (scale > 0 && n % 10 == 0) {
        n /= 10;
        --scale;
    }
    if (n >= kFifteenDigitsEnd || scale > 22) return false;
    // Below 1E-4 the result text takes an exponent.
    if (scale > 4 && n < kWholePowersOfTen[scale - 4]) return false;
    if (!withLength) {
        out = exactOperand(n, scale, 0);
        return true;
    }
    const int count = digitCount(n);
    const std::size_t length = scale == 0      ? static_cast<std::size_t>(count)
                               : count > scale ? static_cast<std::size_t>(count) + 1
                                               : static_cast<std::size_t>(scale) + 2;
    out = exactOperand(n, scale, length);
    return true;
}

// The length of a result text without an exponent, from the decimal exponent
// of its first digit and its number of digits up to the last one not zero.
std::size_t plainTextLength(int exponent, std::size_t kept) {
    if (exponent < 0) return 2 + static_cast<std::size_t>(-exponent - 1) + kept;  // "0.000ddd"
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    return kept <= integerDigits ? integerDigits : kept + 1;
}

// The operand that the result text of `value` is, when that text is written
// without an exponent (the shape this evaluator stays within). The length is
// worked out only when asked for.
bool asResultText(double value, bool withLength, Operand& out) {
    if (value == 0) {
        out = exactOperand(0, 0, 1);  // written "0", an underflow too (decision 6)
        return true;
    }
    std::uint64_t whole = 0;
    int exponent = 0;
    if (!fifteenDigitsQuickly(value, whole, exponent)) {
        char digits[15];
        bool negative = false;
        double ignored = 0;
        decimalDigitsOf(value, digits, negative, exponent, &ignored);
        if (negative) return false;
        whole = 0;
        for (const char d : digits) whole = whole * 10 + static_cast<std::uint64_t>(d - '0');
    }
    // Either rounding may carry into a new power of ten (999999999999999.9 is
    // "1E+15"): the exponent is looked at only after it, whichever way it went.
    if (exponent < -4 || exponent >= 15) return false;
    const double rounded = valueOfFifteenDigits(whole, exponent);
    std::size_t length = 0;
    if (withLength) {
        std::size_t kept = 15;
        for (std::uint64_t n = whole; n % 10 == 0; n /= 10) --kept;
        length = plainTextLength(exponent, kept);
    }
    out = roundedOperand(rounded, length);
    return true;
}

// The passes of the step-by-step evaluator ("^", then "/", then "*", then "+",
// each from left to right) do the same operations as reading the text by
// precedence: powers from left to right make a factor, factors divided from
// left to right a quotient, quotients multiplied a term, terms added the sum.
// Operands travel as return values, in registers; a failure only sets a flag,
// and the scan then winds up without doing anything more.
class QuickEvaluator {
  public:
    QuickEvaluator(std::u16string_view text, char16_t decimalSep)
        : text_(text), decimalSep_(decimalSep), lengthsMatter_(text.size() > kShortText) {}

    std::optional<QuickResult> run() {
        if (text_.size() > kLongestEvaluatedText) return std::nullopt;  // decision 3
        const Operand value = sum();
        if (failed_ || i_ != text_.size()) return std::nullopt;
        // Results longer than their operands make the text grow on the way.
        if (text_.size() + growth_ > kLongestEvaluatedText) return std::nullopt;
        QuickResult result;
        result.computed = computed_;
        result.exact = value.exact();
        result.digits = value.exact() ? value.digits() : 0;
        result.scale = value.scale();
        result.value = value.exact() ? 0 : valueOf(value);
        result.numberBegin = lastNumberBegin_;
        result.numberLength = lastNumberLength_;
        return result;
    }

  private:
    // A failure moves the scan to the end, so this needs no test of its own.
    bool next(char16_t c) {
        if (i_ >= text_.size() || text_[i_] != c) return false;
        ++i_;
        return true;
    }

    // The operators from the loosest binding to the tightest; each level is one
    // left fold of its operator over operands of the next level. The levels
    // fold into one function each time a bracket or the text starts; only
    // operand() calls back into them.
    static constexpr char16_t kLevels[] = {u'+', u'*', u'/', u'^'};
    [[gnu::always_inline]] Operand sum() { return level<0>(); }
    template <std::size_t Level>
    [[gnu::always_inline]] Operand level() {
        if constexpr (Level == std::size(kLevels)) {
            return operand();
        } else {
            Operand value = level<Level + 1>();
            while (next(kLevels[Level])) value = apply(kLevels[Level], value, level<Level + 1>());
            return value;
        }
    }
    // A number, or a bracket group, whose value stands in place of the brackets.
    // Numbers, the common case, are read in line; only a group calls out.
    [[gnu::always_inline]] Operand operand() {
        if (failed_) return {};
        if (i_ < text_.size() && text_[i_] == u'(') return group();
        return number();
    }
    [[gnu::noinline]] Operand group() {
        ++i_;
        if (++depth_ > kDeepestNesting) return fail();
        const Operand value = sum();
        if (!next(u')')) return fail();
        --depth_;
        return value;
    }

    // A number without sign or exponent: digits with at most one separator.
    Operand number() {
        const char16_t* const text = text_.data();
        const std::size_t n = text_.size();
        const std::size_t begin = i_;
        std::size_t i = begin;
        // Digits, then perhaps the separator and more digits; beyond 15 digits
        // the whole number wraps, but is then not used.
        std::uint64_t mantissa = 0;
        while (i < n && isDigit(text[i])) mantissa = mantissa * 10 + (text[i++] - u'0');
        std::size_t digits = i - begin;
        std::size_t fractionDigits = 0;
        if (i < n && text[i] == decimalSep_) {
            const std::size_t fractionBegin = ++i;
            while (i < n && isDigit(text[i])) mantissa = mantissa * 10 + (text[i++] - u'0');
            fractionDigits = i - fractionBegin;
            digits += fractionDigits;
        }
        i_ = i;
        if (digits == 0) return fail();
        lastNumberBegin_ = begin;
        lastNumberLength_ = i_ - begin;
        if (digits <= 15 && fractionDigits <= 22) {
            return exactOperand(mantissa, static_cast<int>(fractionDigits), i_ - begin);
        }
        const std::optional<double> value =
            readNumberText(text_.substr(begin, i_ - begin), decimalSep_);
        if (!value) return fail();
        return roundedOperand(*value, i_ - begin);
    }

    // left op right, as its result text reads back. Operands by value, in
    // registers: by reference they would go through memory.
    [[gnu::always_inline]] Operand apply(char16_t op, Operand left, Operand right) {
        if (failed_) return {};
        const std::size_t replaced = left.length() + 1 + right.length();
        Operand result;
        if (!((op == u'+' || op == u'*') && left.exact() && right.exact() &&
              combineExactly(op, left, right, lengthsMatter_, result))) {
            const double a = valueOf(left);
            const double b = valueOf(right);
            double value;
            switch (op) {
                case u'^':
                    value = std::pow(a, b);
                    break;
                case u'/':
                    if (b == 0) return fail();  // a message: step by step
                    value = a / b;
                    break;
                case u'*':
                    value = a * b;
                    break;
                default:
                    value = a + b;
                    break;
            }
            if (!std::isfinite(value) || !asResultText(value, lengthsMatter_, result)) {
                return fail();
            }
        }
        if (lengthsMatter_ && result.length() > replaced) growth_ += result.length() - replaced;
        computed_ = true;
        return result;
    }

    Operand fail() {
        failed_ = true;
        i_ = text_.size();
        return {};
    }

    std::u16string_view text_;
    char16_t decimalSep_;
    // Whether the text could outgrow the limit, so that lengths must be followed.
    bool lengthsMatter_;
    std::size_t i_ = 0;
    int depth_ = 0;
    bool failed_ = false;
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

void writeQuickResult(const QuickResult& result, char16_t decimalSep, std::u16string& out) {
    if (!result.exact) {
        writeResultText(result.value, decimalSep, out);
        return;
    }
    // The decimal as written: its digits, the separator `scale` digits from the
    // end, "0." and zeros in front when there are fewer digits than that.
    char16_t digits[20];
    std::size_t first = sizeof digits / sizeof digits[0];
    // Two digits a step, and in 32 bits once they fit: short chains of cheap divisions.
    std::uint64_t wide = result.digits;
    while (wide > 0xFFFFFFFFULL) {
        const auto rest = static_cast<std::uint32_t>(wide % 100);
        wide /= 100;
        digits[--first] = static_cast<char16_t>(u'0' + rest % 10);
        digits[--first] = static_cast<char16_t>(u'0' + rest / 10);
    }
    auto n = static_cast<std::uint32_t>(wide);
    while (n >= 100) {
        const std::uint32_t rest = n % 100;
        n /= 100;
        digits[--first] = static_cast<char16_t>(u'0' + rest % 10);
        digits[--first] = static_cast<char16_t>(u'0' + rest / 10);
    }
    digits[--first] = static_cast<char16_t>(u'0' + n % 10);
    if (n >= 10) digits[--first] = static_cast<char16_t>(u'0' + n / 10);
    const std::size_t count = sizeof digits / sizeof digits[0] - first;
    const auto scale = static_cast<std::size_t>(result.scale);
    char16_t text[40];
    std::size_t length = 0;
    if (scale >= count) {
        text[length++] = u'0';
        text[length++] = decimalSep;
        for (std::size_t zeros = scale - count; zeros > 0; --zeros) text[length++] = u'0';
        for (std::size_t k = first; k < first + count; ++k) text[length++] = digits[k];
    } else {
        const std::size_t integerEnd = first + count - scale;
        for (std::size_t k = first; k < integerEnd; ++k) text[length++] = digits[k];
        if (scale > 0) {
            text[length++] = decimalSep;
            for (std::size_t k = integerEnd; k < first + count; ++k) text[length++] = digits[k];
        }
    }
    out.assign(text, length);
}

}  // namespace quorvane
