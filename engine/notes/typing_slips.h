#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A slip of typing that the rules read as written: every occurrence of one
// kind, and the entry with all of them written the other way.
struct TypingSlip {
    std::u16string other;  // the entry with every occurrence changed
    // What was read at each occurrence, as the sentence names it: "4.5" for a
    // decimal number, "(III)" for a numeral, "element" or "group" for what a
    // "*" multiplies, a clause such as "45 is read as one count" for blanks.
    std::vector<std::u16string> read;
    std::size_t blanks = 0;  // the blanks dropped, for blanks before a number
};

// These look at the entry as the entry field shows it after normalizing,
// whose decimal separator is `decimalSep`. A formula piece is an element symbol
// with its count, or a bracket group that holds a symbol, with its count.

// A piece whose count (not beginning with 0) goes on with the separator and
// digits up to a symbol or a bracket holding one: "CuSO4.5H2O". The other
// reading puts a hydrate dot for the separator.
std::optional<TypingSlip> decimalInFormula(std::u16string_view shown, char16_t decimalSep);

// A "*" between a piece and a number followed by a symbol or "(":
// "CuSO4*5H2O". The other reading puts a hydrate dot for the "*".
std::optional<TypingSlip> starBeforeCount(std::u16string_view shown, char16_t decimalSep);

// A "-" between a piece and a symbol or a bracket holding one: "C6H5-CH3".
// The other reading leaves the "-" out.
std::optional<TypingSlip> minusBetweenPieces(std::u16string_view shown, char16_t decimalSep);

// A symbol followed by one to four of I, V and X in brackets: "Fe(III)". The
// other reading leaves the bracket out.
std::optional<TypingSlip> romanNumeral(std::u16string_view shown, char16_t decimalSep);

// Blanks, in the entry as typed, after a symbol, a count or ")" and before a
// number that a symbol or "(" follows: "CuSO4 5H2O". Normalizing drops them,
// so the number becomes a count; the other reading puts a hydrate dot for the
// blanks. `shownForm` normalizes a piece of the entry (the text before the
// blanks) to name what the number becomes the count of.
std::optional<TypingSlip> blanksBeforeNumber(
    std::u16string_view typed, char16_t decimalSep,
    const std::function<std::u16string(std::u16string_view)>& shownForm);

}  // namespace quorvane
