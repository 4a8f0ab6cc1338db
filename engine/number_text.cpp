#include "engine/number_text.h"

#include "engine/decimal_digits.h"

#include <charconv>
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

}  // namespace

bool isNumberText(std::u16string_view text, char16_t decimalSep) {
    return scanNumberText(text, decimalSep).has_value();
}

std::optional<double> readNumberText(std::u16string_view text, char16_t decimalSep) {
    const auto parts = scanNumberText(text, decimalSep);
    if (!parts) return std::nullopt;
    // from_chars reads "." and no leading "+"; the scan has already checked every character.
    std::string ascii;
    ascii.reserve(parts->end - parts->begin);
    for (std::size_t i = parts->begin; i < parts->end; ++i) {
        const char16_t c = text[i];
        ascii.push_back(c == decimalSep ? '.' : static_cast<char>(c));
    }
    const bool negative = ascii.front() == '-';
    const std::size_t start = (ascii.front() == '+' || negative) ? 1 : 0;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (overflows(ascii)) return std::nullopt;
        value = 0;  // too small for a double: reads as zero
    } else if (ec != std::errc() || ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::u16string resultText(double value, char16_t decimalSep) {
    if (value == 0) return u"0";
    const DecimalDigits d = decimalDigitsOf(value);
    std::string_view digits(d.digits);
    while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);

    std::u16string out;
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
            return out;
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
        return out;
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
    return out;
}

}  // namespace quorvane
