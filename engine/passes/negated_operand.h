#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane {

// Where the operand of a negation after "^" or "/" ends, in the calculation form
// (decision 14).
//
// A minus written there as "(-1*" needs its ")" after the operand it negates:
// signs and markers, then a bracket group (to its matching ")", or the end), an
// element symbol or a number. After "/" the operand also takes in every "^" that
// follows with its operand, as a power binds before a division; after "^" it takes
// none, as powers run from left to right. Counts, an "E" or another symbol after
// the symbol or the closing bracket stay outside. Returns the index just past it.
std::size_t negatedOperandEnd(std::u16string_view text, std::size_t start, char16_t decimalSep,
                              bool takesPowers);

// Whether a number or an element symbol starts at `start` and "^" follows it directly.
bool powerFollowsOperand(std::u16string_view text, std::size_t start, char16_t decimalSep);

}  // namespace quorvane
