#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// What the step-by-step evaluator would leave for a text of the common shape.
struct QuickResult {
    // True when at least one operation ran: the result text is then what
    // writeQuickResult writes, which is also the latest partial result.
    bool computed = false;
    double value = 0;
    // When the result is a short decimal known exactly: digits / 10^scale.
    bool exact = false;
    std::uint64_t digits = 0;
    int scale = 0;
    // Without an operation the text is one number, perhaps in brackets, and the
    // result is that number exactly as written: where it stands in the text.
    std::size_t numberBegin = 0;
    std::size_t numberLength = 0;
};

// Evaluates in one scan the shape that translated formulas take: positive
// numbers without an exponent joined by "+", "*", "/" and "^", in balanced
// brackets. Every operation is rounded to its 15-digit result text, as the
// step-by-step evaluator reads its own results back, in the same order of
// passes, so the result is the same to the last digit.
//
// Empty for any other text and for any text whose evaluation would meet a
// message, a result written with an exponent or the length limit: those go to
// the step-by-step evaluator, which alone knows every rule.
std::optional<QuickResult> evaluateQuickly(std::u16string_view text, char16_t decimalSep);

// The result text of a computed result (replacing the contents of `out`).
void writeQuickResult(const QuickResult& result, char16_t decimalSep, std::u16string& out);

}  // namespace quorvane
