#include "engine/numbers/number_format.h"

#include <cmath>

#include "engine/numbers/char_classes.h"
#include "engine/numbers/decimal_digits.h"
#include "engine/numbers/number_text.h"

namespace quorvane {
namespace {

// Rounds |value|, as its 15 significant digits, to `decimals` places with
// halves away from zero: the display rounds the decimal the user sees in the
// result text, not the binary value behind it (2.675 shows 2.68; decision 5).
struct FixedDigits {
    std::string integer;   // at least one digit
    std::string fraction;  // exactly `decimals` digits
};

FixedDigits roundFixed(const DecimalDigits& d, int decimals, bool isZero) {
    const std::size_t places = static_cast<std::size_t>(decimals);
    std::string all;
    std::size_t pointPos;
    const int integerLength = isZero ? 1 : d.exponent + 1;
    if (isZero) {
        all = "0";
        pointPos = 1;
    } else if (integerLength <= 0) {
        all.assign(static_cast<std::size_t>(1 - integerLength), '0');
        all += d.digits;
        pointPos = 1;
    } else {
        all = d.digits;
        pointPos = static_cast<std::size_t>(integerLength);
    }
    if (all.size() < pointPos + places + 1) all.resize(pointPos + places + 1, '0');
    const bool roundUp = all[pointPos + places] >= '5';
    all.resize(pointPos + places);
    if (roundUp && incrementDigits(all)) {
        all.insert(all.begin(), '1');
        ++pointPos;
    }
    FixedDigits out;
    std::size_t firstNonZero = 0;
    while (firstNonZero + 1 < pointPos && all[firstNonZero] == '0') ++firstNonZero;
    out.integer = all.substr(firstNonZero, pointPos - firstNonZero);
    out.fraction = all.substr(pointPos);
    return out;
}

void appendAscii(std::u16string& out, std::string_view ascii) {
    for (char c : ascii) out.push_back(static_cast<char16_t>(c));
}

void appendGrouped(std::u16string& out, std::string_view integer, char16_t grouping) {
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(grouping);
        out.push_back(static_cast<char16_t>(integer[i]));
    }
}

std::u16string fixedText(double value, int decimals, bool grouped, const Separators& separators) {
    const DecimalDigits d = decimalDigitsOf(value);
    const FixedDigits fixed = roundFixed(d, decimals, value == 0);
    std::u16string out;
    // A negative value that rounds to zero keeps its sign (-0.001 shows -0.00); -0 itself has
    // none (decision 8).
    if (value < 0) out += separators.minus;
    if (grouped) {
        appendGrouped(out, fixed.integer, separators.grouping);
    } else {
        appendAscii(out, fixed.integer);
    }
    out.push_back(separators.decimal);
    appendAscii(out, fixed.fraction);
    return out;
}

// The mantissa rounded as the fixed formats round, on the 15-digit decimal
// (9.995 with 2 decimals shows "1.00 E+01"; decision 5).
std::u16string scientificText(double value, int decimals, const Separators& separators) {
    DecimalDigits d = decimalDigitsOf(value);
    const std::size_t kept = static_cast<std::size_t>(decimals) + 1;
    std::string mantissa = d.digits.substr(0, kept);
    if (value != 0 && d.digits[kept] >= '5' && incrementDigits(mantissa)) {
        mantissa.insert(mantissa.begin(), '1');
        mantissa.pop_back();
        ++d.exponent;
    }
    if (value == 0) d.exponent = 0;
    std::u16string out;
    if (value < 0) out += separators.minus;
    out.push_back(static_cast<char16_t>(mantissa[0]));
    out.push_back(separators.decimal);
    appendAscii(out, std::string_view(mantissa).substr(1));
    out += u" E";
    out.push_back(d.exponent < 0 ? u'-' : u'+');
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) out.push_back(u'0');
    appendAscii(out, std::to_string(magnitude));
    return out;
}

// Whether `text` is exactly what resultText writes for the value it reads as,
// without an exponent: at most 15 significant digits, no leading zeros, no
// trailing zeros after the separator, at most three zeros after "0." and no
// "-0". Reading such a text and writing the value again gives the same text
// (15 digits survive the round trip through a double), so it can be shown as
// it stands.
bool isPlainResultText(std::u16string_view text, char16_t decimalSep) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const bool negative = i < n && text[i] == u'-';
    if (negative) ++i;
    if (i == n || !isDigit(text[i])) return false;
    int significant = 0;
    if (text[i] == u'0') {
        ++i;
        if (i == n) return !negative;  // "0"
        if (text[i] != decimalSep) return false;
        ++i;
        int zeros = 0;
        while (i < n && text[i] == u'0') ++i, ++zeros;
        if (zeros > 3 || i == n) return false;
    } else {
        while (i < n && isDigit(text[i])) ++i, ++significant;
        if (i == n) return significant <= 15;
        if (text[i] != decimalSep) return false;
        ++i;
        if (i == n) return false;  // a separator with nothing behind it is dropped
    }
    for (; i < n; ++i) {
        if (!isDigit(text[i])) return false;
        ++significant;
    }
    return significant <= 15 && text.back() != u'0';
}

std::u16string generalNumberText(double value, const Separators& separators) {
    std::u16string text = resultText(value, separators.decimal);
    if (!text.empty() && text.front() == u'-') text.replace(0, 1, separators.minus);
    return text;
}

}  // namespace

// An explicitly chosen separator groups with the other one (decision 10).
Separators Separators::forDecimal(char16_t decimalSep) {
    Separators separators;
    separators.decimal = decimalSep;
    separators.grouping = decimalSep == u',' ? u'.' : u',';
    return separators;
}

FormattedResult formatResult(std::u16string_view workText, NumberFormat format, int decimals,
                             bool thousands, char16_t decimalSep, const Separators& separators) {
    // The engine's own results usually stand as Automatic writes them already.
    if (format == NumberFormat::Automatic && separators.decimal == decimalSep &&
        (workText.empty() || workText.front() != u'-' || separators.minus == u"-") &&
        isPlainResultText(workText, decimalSep)) {
        return {std::u16string(workText), true};
    }
    const std::optional<double> value = readNumberText(workText, decimalSep);
    // Messages, empty texts and numbers beyond the double range are shown as they stand
    // (decision 7).
    if (!value) return {std::u16string(workText), false};
    if (decimals < 0) decimals = 0;
    if (decimals > 12) decimals = 12;
    switch (format) {
        case NumberFormat::General:
            // "Standard": grouped, exactly two decimals.
            if (thousands) return {fixedText(*value, 2, true, separators), true};
            return {fixedText(*value, decimals, false, separators), true};
        case NumberFormat::Scientific:
            return {scientificText(*value, decimals, separators), true};
        case NumberFormat::Automatic:
            break;
    }
    return {generalNumberText(*value, separators), true};
}

std::optional<int> readDecimalsText(std::u16string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ') ++i;
    long long whole = 0;
    std::size_t digits = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        whole = std::min<long long>(whole * 10 + (text[i] - u'0'), 1'000'000);
    }
    bool roundUp = false;
    if (i < n && text[i] == u'.') {
        ++i;
        if (i < n && text[i] >= u'0' && text[i] <= u'9') roundUp = text[i] >= u'5';
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) ++digits;
    }
    while (i < n && text[i] == u' ') ++i;
    if (digits == 0 || i != n) return std::nullopt;
    return static_cast<int>(whole + (roundUp ? 1 : 0));
}

}  // namespace quorvane
