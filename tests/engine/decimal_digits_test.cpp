#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/decimal_digits.h"

namespace quorvane {
namespace {

// The exact conversion the digits must agree with: 15 significant digits
// rounded from the double's exact value.
DecimalDigits exactDigits(double value) {
    char buffer[40];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    DecimalDigits d;
    const char* p = buffer;
    d.negative = *p == '-';
    if (d.negative) ++p;
    for (; *p != 'e'; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, d.exponent);
    return d;
}

// Asserts: a call in a loop goes in ASSERT_NO_FATAL_FAILURE, so that the first
// value that differs ends the test instead of a flood of them.
void expectExact(double value) {
    const DecimalDigits fast = decimalDigitsOf(value);
    const DecimalDigits exact = exactDigits(value);
    ASSERT_EQ(fast.digits, exact.digits) << std::hexfloat << value;
    ASSERT_EQ(fast.exponent, exact.exponent) << std::hexfloat << value;
    ASSERT_EQ(fast.negative, exact.negative) << std::hexfloat << value;
}

TEST(DecimalDigitsTest, AgreesWithTheExactConversionEverywhere) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-320, 308);
    for (int i = 0; i < 200000; ++i) {
        const double scaled = mantissa(random) * std::pow(10.0, exponent(random));
        if (std::isfinite(scaled)) {
            ASSERT_NO_FATAL_FAILURE(expectExact(scaled));
        }
        // Raw bit patterns reach values no arithmetic above would make.
        double bits;
        const std::uint64_t pattern = random() & 0x7FEFFFFFFFFFFFFFULL;
        std::memcpy(&bits, &pattern, sizeof bits);
        ASSERT_NO_FATAL_FAILURE(expectExact(i % 2 ? bits : -bits));
    }
}

TEST(DecimalDigitsTest, AgreesAtPowersOfTenTiesAndShortDecimals) {
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 9.999999999999995 * p,
                         9.9999999999999949 * p, 1.000000000000005 * p, 5 * p, 0.5 * p}) {
            ASSERT_NO_FATAL_FAILURE(expectExact(v));
        }
    }
    for (int n = 1; n < 100000; n += 7) {
        ASSERT_NO_FATAL_FAILURE(expectExact(n / 1000.0));
        ASSERT_NO_FATAL_FAILURE(expectExact(n * 0.1 + 0.2));
        ASSERT_NO_FATAL_FAILURE(expectExact(1.00794 * n + 15.9994));
    }
    ASSERT_NO_FATAL_FAILURE(expectExact(1125899906842624.0));
    ASSERT_NO_FATAL_FAILURE(expectExact(0.30000000000000004));
}

}  // namespace
}  // namespace quorvane
