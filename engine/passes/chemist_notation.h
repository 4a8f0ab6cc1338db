#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The dots that join the parts of an adduct ("CuSO4·5H2O"): the middle dot,
// the bullet, the bullet operator and the dot operator.
constexpr bool isHydrateDot(char16_t c) {
    return c == u'\u00B7' || c == u'\u2022' || c == u'\u2219' || c == u'\u22C5';
}

inline bool hasHydrateDot(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return isHydrateDot(c); });
}

// Where B starts when the dot at `dot` joins two parts "A·nB": after the count n,
// when A is not empty (the dot is not first, nor after "(" or an operator) and B
// starts with an element symbol or "(". npos for a dot that joins nothing.
std::size_t hydratePartStart(std::u16string_view text, std::size_t dot, char16_t decimalSep);

// The part B after a dot that joins two parts: it starts after the dot's count
// and runs to the next dot, the next operator outside B's own brackets, a ")"
// that closes a bracket opened before the dot, or the end.
struct HydratePart {
    std::size_t dot;
    std::size_t start;
    std::size_t end;
    int depth;          // the bracket depth at the dot
    std::size_t outer;  // the part this one lies in (its index), or npos
};

// Every dot of `text` that joins two parts, in order, with its part.
std::vector<HydratePart> hydrateParts(std::u16string_view text, char16_t decimalSep);

// Both rewrite a calculation form (the text normalizeEntry leaves in
// markedText, whose decimal separator is `decimalSep`) into `out`.

// "A·nB" becomes "A+n*(B)" ("A+(B)" without n; decision 15). n is the run of digits and
// separators right after the dot; B runs to the next dot, the next operator
// outside its own brackets, a ")" closing a bracket opened before the dot, or
// the end. A dot with nothing before it (first, after "(" or an operator), or
// with no element symbol or "(" where B should start, stays as it is.
void rewriteHydrateDots(std::u16string_view text, char16_t decimalSep, std::u16string& out);

// Puts every formula (element symbols, counts and brackets without operators)
// in brackets, so that it is one operand, and makes a number written before a
// formula its factor: "2H2O" becomes "2*(H2O)", "NaCl*2" "(NaCl)*2". A formula
// with the parts its dots join is one adduct, and a number before it multiplies
// the whole adduct: "3CuSO4·5H2O" becomes "3*((CuSO4)·5H2O)",
// "2CuSO4·(H2O+NH3)" "2*((CuSO4)·((H2O)+(NH3)))". The count after a dot stays
// the dot's own, and a part that is one formula stays as it is, for the dot's
// rewrite makes it one operand: "5·2H2O" is left alone. A text that is one
// formula or one adduct and nothing else keeps its first part as it is.
void bracketFormulas(std::u16string_view text, char16_t decimalSep, std::u16string& out);

}  // namespace quorvane
