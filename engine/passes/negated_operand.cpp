/*
 * Measures operands in the calculation form by index alone, without changing the text. Signs and
 * markers are stepped over first, then a bracket group, a symbol or a number is taken. The symbol
 * and number helpers return their starting index when nothing fits, which the power check reads as
 * no operand.
 */
#include "engine/passes/negated_operand.h"

#include "engine/elements/isotope_label.h"
#include "engine/numbers/char_classes.h"

namespace quorvane {
namespace {

std::size_t skipSignsAndMarkers(std::u16string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == u'-' || text[i] == u'<' || text[i] == u'>')) ++i;
    return i;
}

// Digits and decimal separators, then an exponent only when digits follow its "E".
std::size_t numberEnd(std::u16string_view text, std::size_t i, char16_t decimalSep) {
    const std::size_t start = i;
    while (i < text.size() && (isDigit(text[i]) || text[i] == decimalSep)) ++i;
    if (i == start || i >= text.size() || text[i] != u'E') return i;
    std::size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-')) ++exponent;
    const std::size_t digits = exponent;
    while (exponent < text.size() && isDigit(text[exponent])) ++exponent;
    // "1E+5" ends at 4, but "2E" ends at 1 and leaves its "E" outside.
    return exponent > digits ? exponent : i;
}

std::size_t symbolOrNumberEnd(std::u16string_view text, std::size_t i, char16_t decimalSep) {
    if (i >= text.size()) return i;
    if (const auto label = isotopeLabelAt(text, i)) return label->end;  // a symbol (decision 17)
    if (isUpper(text[i])) return i + 1 < text.size() && isLower(text[i + 1]) ? i + 2 : i + 1;
    return numberEnd(text, i, decimalSep);
}

// `open` must be the index of a "(": it raises the unsigned depth to 1 before a ")" can lower it.
std::size_t bracketGroupEnd(std::u16string_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == u'(') {
            ++depth;
        } else if (text[i] == u')' && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();  // no matching ")": the operand runs to the end
}

std::size_t signedOperandEnd(std::u16string_view text, std::size_t i, char16_t decimalSep) {
    i = skipSignsAndMarkers(text, i);
    if (i < text.size() && text[i] == u'(') return bracketGroupEnd(text, i);
    return symbolOrNumberEnd(text, i, decimalSep);
}

}  // namespace

std::size_t negatedOperandEnd(std::u16string_view text, std::size_t start, char16_t decimalSep,
                              bool takesPowers) {
    std::size_t end = signedOperandEnd(text, start, decimalSep);
    // For "5/(-1*-2^3+1" and start 7, the "2" ends at 8 and the power extends that to 10; without
    // powers the result stays 8. Each turn passes at least the "^", so the loop ends.
    while (takesPowers && end < text.size() && text[end] == u'^') {
        end = signedOperandEnd(text, end + 1, decimalSep);
    }
    return end;
}

bool powerFollowsOperand(std::u16string_view text, std::size_t start, char16_t decimalSep) {
    const std::size_t end = symbolOrNumberEnd(text, start, decimalSep);
    // An end equal to start, as at a bracket or a sign, is no operand.
    return end > start && end < text.size() && text[end] == u'^';
}

}  // namespace quorvane
