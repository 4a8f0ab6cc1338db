#pragma once

#include <optional>
#include <string>

#include "isotope_pattern/pattern_formula.h"

namespace quorvane {

class Engine;

// What a pattern is shown of: an entry's formula resolved into the isotope
// table's isotopes and its name, or why it has none.
struct PatternSubject {
    std::optional<PatternFormula> formula;
    std::u16string name;     // «C8H10N4O2»
    std::u16string problem;  // empty when there is a formula
};

// The subject of the engine's latest request.
PatternSubject patternSubjectOfLatest(const Engine& engine);

}  // namespace quorvane
