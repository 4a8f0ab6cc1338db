#include "engine/numbers/number_text.h"

#include "engine/numbers/char_classes.h"
#include "engine/numbers/decimal_digits.h"
#include "engine/numbers/powers_of_ten.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace quorvane {
namespace {

// A number text as the scan found it: where it stands in the text, and its
// digits as a whole number while they fit a double exactly.
struct NumberParts {
    std::size_t begin = 0;  // first character after leading blanks
    std::size_t end = 0;    // one past the last character before trailing blanks
    bool negative = false;
    std::uint64_t mantissa = 0;
    int digits = 0;          // all digits before the exponent
    int fractionDigits = 0;  // of which after the separator
    int exponent = 0;        // the written exponent, held within +-9999
};

std::optional<NumberParts> scanNumberText(std::u16string_view text, char16_t decimalSep) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ') ++i;
    NumberParts parts;
    parts.begin = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) parts.negative = text[i++] == u'-';
    bool separatorSeen = false;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        if (isDigit(c)) {
            if (++parts.digits <= 15) parts.mantissa = parts.mantissa * 10 + (c - u'0');
            if (separatorSeen) ++parts.fractionDigits;
        } else if (c == decimalSep && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (parts.digits == 0) return std::nullopt;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
        const std::size_t exponentStart = i;
        for (; i < n && isDigit(text[i]); ++i) {
            parts.exponent = std::min(parts.exponent * 10 + (text[i] - u'0'), 9999);
        }
        if (i == exponentStart) return std::nullopt;
        if (negativeExponent) parts.exponent = -parts.exponent;
    }
    parts.end = i;
    while (i < n && text[i] == u' ') ++i;
    if (i != n) return std::nullopt;
    return parts;
}

// Most number texts are short decimals such as "15.9994": their digits fit a
// double exactly and so does the power of ten, so one multiplication or
// division gives the correctly rounded value without the general conversion.
std::optional<double> shortDecimalValue(const NumberParts& parts) {
    if (parts.digits > 15) return std::nullopt;
    const int scale = parts.exponent - parts.fractionDigits;
    if (scale < -22 || scale > 22) return std::nullopt;
    const double m = static_cast<double>(parts.mantissa);
    const double value = scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
    return parts.negative ? -value : value;
}

// Whether a number text that from_chars found out of range is too large (as
// opposed to too small): its first significant digit's decimal place plus the
// exponent decides.
bool overflows(std::string_view ascii) {
    std::size_t i = 0;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) ++i;
    bool significantSeen = false;
    bool afterPoint = false;
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    for (; i < ascii.size() && ascii[i] != 'e' && ascii[i] != 'E'; ++i) {
        const char c = ascii[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!significantSeen && c == '0') {
            if (afterPoint) ++leadingFractionZeros;
            continue;
        }
        if (!significantSeen) significantSeen = true;
        if (!afterPoint) ++integerDigits;
    }
    if (!significantSeen) return false;
    // The decimal exponent of the first significant digit.
    const long long place = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
    long long exponent = 0;
    if (i < ascii.size()) {
        ++i;
        bool negative = false;
        if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) negative = ascii[i++] == '-';
        for (; i < ascii.size(); ++i) {
            exponent = std::min<long long>(exponent * 10 + (ascii[i] - '0'), 1'000'000'000);
        }
        if (negative) exponent = -exponent;
    }
    return place + exponent >= 0;
}

}  // namespace

bool isNumberText(std::u16string_view text, char16_t decimalSep) {
    return scanNumberText(text, decimalSep).has_value();
}

std::optional<double> readNumberText(std::u16string_view text, char16_t decimalSep) {
    const auto parts = scanNumberText(text, decimalSep);
    if (!parts) return std::nullopt;
    // from_chars reads "." and no leading "+"; the scan has already checked every character.
    const std::u16string_view number = text.substr(parts->begin, parts->end - parts->begin);
    const bool negative = number.front() == u'-';
    const std::u16string_view unsignedPart =
        (negative || number.front() == u'+') ? number.substr(1) : number;
    if (const auto quick = shortDecimalValue(*parts)) return quick;
    char small[64] = {};
    std::string large;
    char* ascii = small;
    if (unsignedPart.size() > sizeof small) {
        large.resize(unsignedPart.size());
        ascii = large.data();
    }
    for (std::size_t i = 0; i < unsignedPart.size(); ++i) {
        const char16_t c = unsignedPart[i];
        ascii[i] = c == decimalSep ? '.' : static_cast<char>(c);
    }
    const std::string_view asciiView(ascii, unsignedPart.size());
    double value = 0;
    const auto [ptr, ec] =
        std::from_chars(asciiView.data(), asciiView.data() + asciiView.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (overflows(asciiView)) return std::nullopt;
        value = 0;  // too small for a double: reads as zero (decision 6)
    } else if (ec != std::errc() || ptr != asciiView.data() + asciiView.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::u16string resultText(double value, char16_t decimalSep) {
    std::u16string out;
    writeResultText(value, decimalSep, out);
    return out;
}

double writeResultText(double value, char16_t decimalSep, std::u16string& out) {
    if (value == 0) {
        out.assign(1, u'0');
        return 0;
    }
    char digitBuffer[15];
    bool negative = false;
    int exponent = 0;
    double textValue = 0;
    decimalDigitsOf(value, digitBuffer, negative, exponent, &textValue);
    std::string_view digits(digitBuffer, 15);
    while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);

    // At most a sign, "0.000", 15 digits, a separator and "E+308": built in
    // place, then handed over in one piece.
    char16_t text[32];
    std::size_t length = 0;
    auto put = [&](char16_t c) { text[length++] = c; };
    auto putDigits = [&](std::string_view ds) {
        for (char c : ds) put(static_cast<char16_t>(c));
    };
    if (negative) put(u'-');
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            put(u'0');
            put(decimalSep);
            for (int zeros = -exponent - 1; zeros > 0; --zeros) put(u'0');
            putDigits(digits);
        } else {
            const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                putDigits(digits);
                for (std::size_t z = digits.size(); z < integerDigits; ++z) put(u'0');
            } else {
                putDigits(digits.substr(0, integerDigits));
                put(decimalSep);
                putDigits(digits.substr(integerDigits));
            }
        }
    } else {
        put(static_cast<char16_t>(digits[0]));
        if (digits.size() > 1) {
            put(decimalSep);
            putDigits(digits.substr(1));
        }
        put(u'E');
        put(exponent < 0 ? u'-' : u'+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) put(static_cast<char16_t>(u'0' + magnitude / 100));
        put(static_cast<char16_t>(u'0' + magnitude / 10 % 10));
        put(static_cast<char16_t>(u'0' + magnitude % 10));
    }
    out.assign(text, length);
    return textValue;
}

}  // namespace quorvane
