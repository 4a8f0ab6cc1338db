/*
 * Turns typed text into positive numbers and quantities with units, and doubles back into text.
 * Both readers trim blanks, let numberLength find where the number ends and hand that stretch to
 * valueOf, which converts it and sorts failures into a NumberProblem. readPositiveNumber accepts
 * no leftover text, while readQuantity takes the leftover as the unit's name. In the other
 * direction, sixDigitText and unitInRange share roundedToSixDigits, so the chosen unit agrees with
 * the digits shown.
 */
#include "solution/quantity_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/numbers/numbers.h"

namespace quorvane::solution {
namespace {

bool isBlank(char16_t c) {
    // No-break and narrow no-break spaces count too, so a number and unit pasted with one between
    // them still split.
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// How many characters at the start of `text` make a number: sign, digits with
// one decimal separator, an exponent; 0 when no digit comes before the exponent.
std::size_t numberLength(std::u16string_view text, char16_t decimalSep) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
    // Digits on both sides of the separator share one count, so ".5" and "5." both pass while a
    // lone "." or "+" is refused.
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    if (at < text.size() && (text[at] == decimalSep || text[at] == u'.')) {
        ++at;
        while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent belongs to the number only with its digits: "5e" is 5 and "e".
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        // The exponent is scanned ahead of `at`, which moves over it only once a digit is found:
        // "2e-3" gives 4, but "2e-" gives 1.
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-')) {
            ++exponent;
        }
        if (exponent < text.size() && isDigit(text[exponent])) {
            while (exponent < text.size() && isDigit(text[exponent])) ++exponent;
            at = exponent;
        }
    }
    return at;
}

// `text` is a whole number as numberLength has measured it.
NumberReading valueOf(std::u16string_view text, char16_t decimalSep) {
    // std::from_chars refuses a leading plus, so the sign is taken off here and a minus is
    // remembered for the check below.
    const bool negative = text.front() == u'-';
    if (negative || text.front() == u'+') text.remove_prefix(1);
    std::string ascii;
    ascii.reserve(text.size());
    for (const char16_t c : text) {
        ascii.push_back(c == decimalSep ? '.' : static_cast<char>(c));
    }
    NumberReading reading;
    const auto [end, error] =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), reading.value);
    // Range is checked before sign: "-1e999" reports OutOfRange, not NotPositive. "0" and "-0" end
    // as NotPositive.
    if (error == std::errc::result_out_of_range || !std::isfinite(reading.value)) {
        reading.problem = NumberProblem::OutOfRange;
    } else if (error != std::errc() || end != ascii.data() + ascii.size()) {
        reading.problem = NumberProblem::NotANumber;
    } else if (negative || reading.value <= 0) {
        reading.problem = NumberProblem::NotPositive;
    }
    return reading;
}

}  // namespace

std::u16string_view problemText(NumberProblem problem) {
    switch (problem) {
        case NumberProblem::None:
            return u"";
        case NumberProblem::Empty:
            return u"no number";
        case NumberProblem::NotANumber:
            return u"not a number";
        case NumberProblem::NotPositive:
            return u"must be more than 0";
        case NumberProblem::OutOfRange:
            break;
    }
    return u"out of range";
}

NumberReading readPositiveNumber(std::u16string_view text, char16_t decimalSep) {
    text = trimmed(text);
    if (text.empty()) return {0, NumberProblem::Empty};
    const std::size_t length = numberLength(text, decimalSep);
    if (length == 0 || length != text.size()) return {0, NumberProblem::NotANumber};
    return valueOf(text, decimalSep);
}

std::optional<TypedQuantity> readQuantity(std::u16string_view text, Quantity quantity,
                                          char16_t decimalSep) {
    text = trimmed(text);
    const std::size_t length = numberLength(text, decimalSep);
    if (length == 0) return std::nullopt;
    const NumberReading number = valueOf(text.substr(0, length), decimalSep);
    if (number.problem != NumberProblem::None) return std::nullopt;
    // For "2,5mmol" with a comma as separator, length is 3 and "mmol" is looked up; a bare number
    // leaves an empty name, which matches no unit.
    const Unit* unit = findUnit(quantity, trimmed(text.substr(length)));
    if (unit == nullptr) return std::nullopt;
    return TypedQuantity{number.value, unit, std::u16string(text.substr(0, length))};
}

double roundedToSixDigits(double value) {
    if (!std::isfinite(value) || value == 0) return value;
    char digits[32];
    // Scientific form with precision 5 has one digit before the point and five after, six in all:
    // 1234567 becomes 1.23457e+06 and reads back as 1234570.
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 5);
    double rounded = value;
    std::from_chars(digits, written.ptr, rounded);
    return rounded;
}

std::u16string sixDigitText(double value, char16_t decimalSep) {
    // The double nearest a six-digit decimal shows as that decimal to fifteen digits.
    return resultText(roundedToSixDigits(value), decimalSep);
}

std::u16string shortestText(double value, char16_t decimalSep) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    std::u16string text;
    for (const char* c = digits; c != written.ptr; ++c) {
        text.push_back(*c == '.' ? decimalSep : static_cast<char16_t>(*c));
    }
    return text;
}

const Unit& unitInRange(double baseValue, Quantity quantity) {
    // The largest unit in which the value is at least 1; failing that, the smallest.
    const Unit* largestFitting = nullptr;
    const Unit* smallest = nullptr;
    for (const Unit& unit : unitsOf(quantity)) {
        if (unit.byMass) continue;
        if (smallest == nullptr || unit.decade < smallest->decade) smallest = &unit;
        // Rounding first keeps the unit in step with the shown digits: 0.9999996 L rounds to 1 and
        // stays in L instead of becoming 1000 mL.
        const bool fits = std::fabs(roundedToSixDigits(unit.fromBase(baseValue))) >= 1;
        // The lists aren't sorted by size (kg comes last), so decades are compared rather than
        // positions.
        if (fits && (largestFitting == nullptr || unit.decade > largestFitting->decade)) {
            largestFitting = &unit;
        }
    }
    // 0.25 L gives mL, as 250; zero fits no unit and gets the smallest.
    return largestFitting != nullptr ? *largestFitting : *smallest;
}

}  // namespace quorvane::solution
