#include "engine/numbers/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace quorvane {

namespace {

// Reads "-d.ddde+XX" as written by to_chars; returns the number of digits read.
int readScientific(const char* begin, const char* end, char* digits, int room, bool& negative,
                   int& exponent) {
    const char* p = begin;
    negative = *p == '-';
    if (negative) ++p;
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.' && count < room) digits[count++] = *p;
    }
    exponent = 0;
    if (p < end) {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }
    return count;
}

bool incrementDigits(char* digits, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// Writes a 15-digit whole number two digits at a time, in 32-bit halves.
void writeFifteenDigits(std::uint64_t n, char (&digits)[15]) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    auto writePair = [](std::uint32_t pair, char* out) {
        out[0] = kPairs[2 * pair];
        out[1] = kPairs[2 * pair + 1];
    };
    auto writeEight = [&writePair](std::uint32_t part, char* out) {  // out[0..7]
        const std::uint32_t high = part / 10000;
        const std::uint32_t low = part % 10000;
        writePair(high / 100, out);
        writePair(high % 100, out + 2);
        writePair(low / 100, out + 4);
        writePair(low % 100, out + 6);
    };
    char eight[8];
    writeEight(static_cast<std::uint32_t>(n / 100000000), eight);  // the first 7 digits
    std::copy(eight + 1, eight + 8, digits);
    writeEight(static_cast<std::uint32_t>(n % 100000000), digits + 7);
}

// For 1E-4 <= |value| < 1E15: the 15 digits and the value they read back as.
bool scaledDigits(double magnitude, char (&digits)[15], int& exponent, double& roundedMagnitude) {
    std::uint64_t whole = 0;
    if (!fifteenDigitsQuickly(magnitude, whole, exponent)) return false;
    writeFifteenDigits(whole, digits);
    roundedMagnitude = valueOfFifteenDigits(whole, exponent);
    return true;
}

}  // namespace

void decimalDigitsOf(double value, char (&digits)[15], bool& negative, int& exponent,
                     double* roundedValue) {
    negative = std::signbit(value);
    double roundedMagnitude = 0;
    if (scaledDigits(std::fabs(value), digits, exponent, roundedMagnitude)) {
        if (roundedValue != nullptr)
            *roundedValue = negative ? -roundedMagnitude : roundedMagnitude;
        return;
    }
    if (roundedValue != nullptr) *roundedValue = std::numeric_limits<double>::quiet_NaN();
    char buffer[40];
    char shortest[17];
    // The shortest form that reads back as the same double lies within half a
    // unit in the last place of the exact value. With 15 digits or fewer it is
    // the exact value rounded to 15 digits; with more, rounding it at the 15th
    // digit gives the same digits unless it stands close to a halfway point,
    // where only the exact value can decide. Both are much cheaper than
    // converting the exact value every time.
    // Subnormal doubles carry too few bits for that: only the exact value will do.
    const char* end =
        std::fabs(value) < std::numeric_limits<double>::min()
            ? buffer
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                  .ptr;
    if (end == buffer) {
        end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14)
                .ptr;
        readScientific(buffer, end, digits, 15, negative, exponent);
        return;
    }
    const int count = readScientific(buffer, end, shortest, 17, negative, exponent);
    std::fill(shortest + count, shortest + 17, '0');
    std::copy(shortest, shortest + 15, digits);
    if (count <= 15) return;
    const int beyond = (shortest[15] - '0') * 10 + (shortest[16] - '0');
    if (beyond < 40 || beyond > 60) {
        if (beyond > 60 && incrementDigits(digits, 15)) {
            digits[0] = '1';  // "999..." rounded up: the rest are already zeros
            ++exponent;
        }
        return;
    }
    end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    readScientific(buffer, end, digits, 15, negative, exponent);
}

DecimalDigits decimalDigitsOf(double value) {
    DecimalDigits out;
    char digits[15];
    decimalDigitsOf(value, digits, out.negative, out.exponent);
    out.digits.assign(digits, 15);
    return out;
}

bool incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

}  // namespace quorvane
