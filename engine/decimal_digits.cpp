#include "engine/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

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

}  // namespace

void decimalDigitsOf(double value, char (&digits)[15], bool& negative, int& exponent) {
    char buffer[40];
    char shortest[17];
    // The shortest form that reads back as the same double lies within half a
    // unit in the last place of the exact value. With 15 digits or fewer it is
    // the exact value rounded to 15 digits; with more, rounding it at the 15th
    // digit gives the same digits unless it stands close to a halfway point,
    // where only the exact value can decide. Both are much cheaper than
    // converting the exact value every time.
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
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
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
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
