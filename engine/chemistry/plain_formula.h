#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/elements/element_table.h"

namespace quorvane {

// Longer texts, and those with more elements, terms or brackets than this, go
// through the composition's own arithmetic (compositionOf), whose cost does not
// grow with the nesting of brackets as a bracket's count does here.
constexpr std::size_t kLongestPlainFormula = 2048;
constexpr std::size_t kMostPlainElements = 32;
constexpr std::size_t kMostPlainTerms = 256;
constexpr std::size_t kDeepestPlainBrackets = 32;

// The elements of a plain formula and their counts, in the order of first
// appearance. A symbol is kept as where it starts in the text and its length:
// of trivial types, the arrays are not cleared for each formula, which uses
// a few of their rows.
struct PlainCounts {
    std::array<const char16_t*, kMostPlainElements> symbolStarts;
    std::array<std::size_t, kMostPlainElements> symbolLengths;
    std::array<double, kMostPlainElements> masses;
    std::array<double, kMostPlainElements> counts;
    std::size_t size = 0;

    std::u16string_view symbol(std::size_t k) const { return {symbolStarts[k], symbolLengths[k]}; }
};

// The first pass's text of a plain formula, as the one-scan translator writes
// it: element symbols and brackets, each with an optional count after "*",
// joined by "+" («Ca+(O+H)*2»). Its value is the sum of the symbols' masses
// (from `table`) times the products of their counts, so the counts are read
// off in one scan. False, with nothing decided, for any other text.
bool countPlainFormula(std::u16string_view text, AtomicWeights table, PlainCounts& out);

}  // namespace quorvane
