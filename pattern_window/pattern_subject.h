#pragma once

#include <QString>
#include <optional>

#include "isotope_pattern/pattern_formula.h"

namespace quorvane {

class Engine;

// What the window shows a pattern of: a formula resolved into isotopes and its
// name, or why it has none.
struct PatternSubject {
    std::optional<PatternFormula> formula;
    QString name;     // «C8H10N4O2»
    QString problem;  // empty when there is a formula
};

// The subject of the engine's latest request.
PatternSubject patternSubjectOf(const Engine& engine);

}  // namespace quorvane
