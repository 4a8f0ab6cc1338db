#pragma once

#include "cli/command_line.h"
#include "cli/line_calculator.h"

namespace quorvane::cli {

// A calculator set up as the options say: the decimal separator given, or the
// locale's, and the number format of the results.
LineCalculator makeCalculator(const Options& options);

}  // namespace quorvane::cli
