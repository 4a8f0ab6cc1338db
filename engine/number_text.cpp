#include "engine/number_text.h"

#include "engine/decimal_digits.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>

namespace quorvane {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The parts of a number text, as positions into the text.
struct NumberParts {
    std::size_t begin = 0;  // first character after leading blanks
    std::size_t end = 0;    // one past the last character before trailing blanks
};

std::optional<NumberParts> scanNumberText(std::u16string_view text, char16_t decimalSep) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ') ++i;
    NumberParts parts;
    parts.begin = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    std::size_t digits = 0;
    bool separatorSeen = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            ++digits;
        } else if (text[i] == decimalSep && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
        const std::size_t exponentStart = i;
        while (i < n && isDigit(text[i])) ++i;
        if (i == exponentStart) return std::nullopt;
    }
    parts.end = i;
    while (i < n && text[i] == u' ') ++i;
    if (i != n) return std::nullopt;
    return parts;
}

// Whether a number text that from_chars found out of range is too large (as
// opposed to too small): its first significant digit's decimal place plus the
// exponent decides.
bool overflows(std::string_view ascii) {
    std::size_t i = 0;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) ++i;
    long long place = 0;  // decimal exponent of the first significant digit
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
    place = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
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

// Most number texts are short decimals such as "15.9994": their digits fit a
// double exactly and so does the power of ten, so one multiplication or
// division gives the correctly rounded value without the general conversion.
std::optional<double> readShortDecimal(std::u16string_view digitsPart, char16_t decimalSep) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < digitsPart.size(); ++i) {
        const char16_t c = digitsPart[i];
        if (c == decimalSep) {
            afterPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        if (++digits > 15) return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - u'0');
        if (afterPoint) ++fractionDigits;
    }
    int exponent = 0;
    if (i < digitsPart.size()) {  // "E", an optional sign and digits, as the scan checked
        ++i;
        bool negative = false;
        if (digitsPart[i] == u'+' || digitsPart[i] == u'-') negative = digitsPart[i++] == u'-';
        if (digitsPart.size() - i > 3) return std::nullopt;
        for (; i < digitsPart.size(); ++i) exponent = exponent * 10 + (digitsPart[i] - u'0');
        if (negative) exponent = -exponent;
    }
    const int scale = exponent - fractionDigits;
    if (scale < -22 || scale > 22) return std::nullopt;
    const double m = static_cast<double>(mantissa);
    return scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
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
    if (const auto quick = readShortDecimal(unsignedPart, decimalSep)) {
        return negative ? -*quick : *quick;
    }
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
    const auto [ptr, ec] = std::from_chars(asciiView.data(), asciiView.data() + asciiView.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (overflows(asciiView)) return std::nullopt;
        value = 0;  // too small for a double: reads as zero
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

void writeResultText(double value, char16_t decimalSep, std::u16string& out) {
    out.clear();
    if (value == 0) {
        out.push_back(u'0');
        return;
    }
    char digitBuffer[15];
    DecimalDigits d;
    decimalDigitsOf(value, digitBuffer, d.negative, d.exponent);
    std::string_view digits(digitBuffer, 15);
    while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);

    auto appendDigits = [&out](std::string_view ds) {
        for (char c : ds) out.push_back(static_cast<char16_t>(c));
    };
    if (d.negative) out.push_back(u'-');
    if (d.exponent >= -4 && d.exponent < 15) {
        if (d.exponent < 0) {
            out.push_back(u'0');
            out.push_back(decimalSep);
            out.append(static_cast<std::size_t>(-d.exponent - 1), u'0');
            appendDigits(digits);
            return;
        }
        const std::size_t integerDigits = static_cast<std::size_t>(d.exponent) + 1;
        if (digits.size() <= integerDigits) {
            appendDigits(digits);
            out.append(integerDigits - digits.size(), u'0');
        } else {
            appendDigits(digits.substr(0, integerDigits));
            out.push_back(decimalSep);
            appendDigits(digits.substr(integerDigits));
        }
        return;
    }
    out.push_back(static_cast<char16_t>(digits[0]));
    if (digits.size() > 1) {
        out.push_back(decimalSep);
        appendDigits(digits.substr(1));
    }
    out.push_back(u'E');
    out.push_back(d.exponent < 0 ? u'-' : u'+');
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 10) out.push_back(u'0');
    char exponentDigits[8];
    const char* end = std::to_chars(exponentDigits, exponentDigits + 8, magnitude).ptr;
    appendDigits(std::string_view(exponentDigits, static_cast<std::size_t>(end - exponentDigits)));
}

}  // namespace quorvane
