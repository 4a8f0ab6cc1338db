#pragma once

#include "cli/command_line.h"
#include "cli/line_calculator.h"
#include "cli/record_writer.h"

namespace quorvane::cli {

// A calculator set up as the options say: the decimal separator given, or the
// locale's, and the number format of the results.
LineCalculator makeCalculator(const Options& options);

// A record writer for what the options ask to follow each result (the
// composition, the exact masses, the isotope pattern, the solution, the
// reading note), the same for every way the program runs.
RecordWriter makeRecordWriter(OutputSink& sink, const Options& options, std::string_view lineEnd);

}  // namespace quorvane::cli
