#pragma once

#include "engine/chemistry/chemistry.h"
#include "isotope_pattern/isotope_pattern.h"

namespace quorvane::cli {

// --pattern or --fine-pattern: which view of the isotope pattern, the coverage,
// and the ion of one --adduct, whose pattern it then is.
struct PatternOption {
    PatternView view = PatternView::Coarse;
    double coverage = kDefaultCoverage;
    const Ion* ion = nullptr;
};

}  // namespace quorvane::cli
