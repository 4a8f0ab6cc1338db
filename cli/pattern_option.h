#pragma once

#include "isotope_pattern/isotope_pattern.h"

namespace quorvane::cli {

// --pattern or --fine-pattern: which view of the isotope pattern, and the coverage.
struct PatternOption {
    PatternView view = PatternView::Coarse;
    double coverage = kDefaultCoverage;
};

}  // namespace quorvane::cli
