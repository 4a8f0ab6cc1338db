#pragma once

#include <optional>
#include <string>

#include "engine/chemistry/chemistry.h"
#include "isotope_pattern/pattern_formula.h"

namespace quorvane {

class Engine;
struct Ion;

// What a pattern is shown of: a formula resolved into the isotope table's
// isotopes and its name, or why it has none.
struct PatternSubject {
    std::optional<PatternFormula> formula;
    std::u16string name;     // the formula in Hill order: «C8H10N4O2», «O4S 2-»
    std::u16string problem;  // empty when there is a formula
};

// The subject of an entry's isotopic formula, or with `ion` of that ion of it.
PatternSubject patternSubjectOf(const std::optional<IsotopicFormula>& molecule, const Ion* ion,
                                char16_t decimalSep);

// The subject of the engine's latest request, or of that ion of it.
PatternSubject patternSubjectOfLatest(const Engine& engine, const Ion* ion = nullptr);

}  // namespace quorvane
