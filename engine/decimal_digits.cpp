#include "engine/decimal_digits.h"

#include <charconv>
#include <cstdlib>

namespace quorvane {

DecimalDigits decimalDigitsOf(double value) {
    char buffer[40];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    DecimalDigits out;
    const char* p = buffer;
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    out.digits.reserve(15);
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') out.digits.push_back(*p);
    }
    if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, out.exponent);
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
