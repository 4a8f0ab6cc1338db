#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "isotope_pattern/pattern_formula.h"

namespace quorvane::testing {

// A formula as the tests write it: element symbols with counts, and isotope
// labels («[13C]6H12O6»), read here without the engine.
struct TestAtom {
    std::string symbol;
    int massNumber = 0;  // 0: the natural isotopes
    int count = 0;
};

struct TestFormula {
    std::vector<TestAtom> atoms;
    int charge = 0;
};

TestFormula testFormula(std::string_view text, int charge = 0);

// The isotope table's isotopes of one kind of atom (the engine's table, the one
// the program uses): the element's, or the labelled one alone with abundance 1.
std::vector<PatternIsotope> tableIsotopes(const std::string& symbol, int massNumber);

// The formula as the pattern calculations take it.
PatternFormula patternFormulaOf(const TestFormula& formula);

}  // namespace quorvane::testing
