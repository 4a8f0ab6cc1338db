#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/numbers/decimal_digits.h"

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

// The cheap way, which the result texts and the one-scan evaluator share: where
// it answers, the same digits and exponent as the exact conversion, and the
// value those digits read back as.
void expectQuickWayExactOrDeclined(double value, int& taken) {
    std::uint64_t whole = 0;
    int exponent = 0;
    if (!fifteenDigitsQuickly(value, whole, exponent)) return;
    ++taken;
    const DecimalDigits exact = exactDigits(value);
    ASSERT_EQ(std::to_string(whole), exact.digits) << std::hexfloat << value;
    ASSERT_EQ(exponent, exact.exponent) << std::hexfloat << value;
    const std::string text = exact.digits + "e" + std::to_string(exact.exponent - 14);
    ASSERT_EQ(valueOfFifteenDigits(whole, exponent), std::strtod(text.c_str(), nullptr))
        << std::hexfloat << value;
}

TEST(DecimalDigitsTest, QuickWayAgreesWithTheExactConversionOrDeclines) {
    int taken = 0;
    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-4, 14);
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        ASSERT_NO_FATAL_FAILURE(expectQuickWayExactOrDeclined(value, taken));
    }
    // It declines only within an eighth of a unit either side of a halfway
    // point, so it takes most values of the range.
    EXPECT_GT(taken, draws * 2 / 3);
    // The edges of the range, and roundings that carry into the next power of
    // ten (999999999999999.9 is 1E+15, 0.0000999999999999999 is 0.0001).
    for (int e = -4; e <= 15; ++e) {
        const double p = std::pow(10.0, e);
        for (double v :
             {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 9.999999999999995 * p / 10,
              9.9999999999999949 * p / 10, 9.99999999999999999 * p / 10, 1.000000000000005 * p}) {
            ASSERT_NO_FATAL_FAILURE(expectQuickWayExactOrDeclined(v, taken));
        }
    }
    ASSERT_NO_FATAL_FAILURE(expectQuickWayExactOrDeclined(999999999999999.9, taken));
    ASSERT_NO_FATAL_FAILURE(expectQuickWayExactOrDeclined(0.0000999999999999999, taken));
    std::uint64_t whole = 0;
    int e = 0;
    ASSERT_TRUE(fifteenDigitsQuickly(999999999999999.9, whole, e));
    EXPECT_EQ(whole, 100000000000000u);
    EXPECT_EQ(e, 15);
    // Outside the range, and negative values, it does not answer.
    for (double v : {0.0, 9.99e-5, 1e15, 1e300, -1.5, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(fifteenDigitsQuickly(v, whole, e)) << v;
    }
}

}  // namespace
}  // namespace quorvane
