#include "engine/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace quorvane {

namespace {

void readScientific(const char* begin, const char* end, DecimalDigits& out) {
    const char* p = begin;
    out.negative = *p == '-';
    if (out.negative) ++p;
    out.digits.clear();
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') out.digits.push_back(*p);
    }
    out.exponent = 0;
    if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, out.exponent);
}

}  // namespace

DecimalDigits decimalDigitsOf(double value) {
    char buffer[40];
    DecimalDigits out;
    // The shortest form that reads back as the same double lies within half a
    // unit in the last place of the exact value. With 15 digits or fewer it is
    // the exact value rounded to 15 digits; with more, rounding it at the 15th
    // digit gives the same digits unless it stands close to a halfway point,
    // where only the exact value can decide. Both are much cheaper than
    // converting the exact value every time.
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    readScientific(buffer, end, out);
    if (out.digits.size() <= 15) {
        out.digits.resize(15, '0');
        return out;
    }
    out.digits.resize(17, '0');
    const int beyond = (out.digits[15] - '0') * 10 + (out.digits[16] - '0');
    if (beyond < 40 || beyond > 60) {
        out.digits.resize(15);
        if (beyond > 60 && incrementDigits(out.digits)) {
            out.digits.insert(out.digits.begin(), '1');
            out.digits.pop_back();
            ++out.exponent;
        }
        return out;
    }
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    readScientific(buffer, end, out);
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
