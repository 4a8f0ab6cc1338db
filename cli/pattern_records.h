#pragma once

#include <string>
#include <string_view>

#include "cli/output_sink.h"
#include "isotope_pattern/isotope_pattern.h"

namespace quorvane::cli {

// The isotope pattern of an entry as quorvane-cli writes it, straight into the
// sink, which is written out as it fills: a fine pattern may hold a million
// peaks.
class PatternRecords {
  public:
    PatternRecords(OutputSink& sink, std::string_view lineEnd) : sink_(sink), lineEnd_(lineEnd) {}

    // The header of --tsv.
    void writeHeader();
    // After a history line: one line per peak, `  M+k  MASS  RELATIVE%  PROBABILITY`
    // (without the name in the fine view), columns two blanks apart and as wide
    // as their widest cell, numbers to the right; or one line saying why there is none.
    void writeLines(const IsotopePattern& pattern, char16_t decimalSep);
    // With --tsv: one row per peak, `entryField` (the entry as read, already a
    // field of its own) first; nothing where there is no pattern.
    void writeRows(std::string_view entryField, const IsotopePattern& pattern, char16_t decimalSep);

  private:
    OutputSink& sink_;
    std::string_view lineEnd_;
};

}  // namespace quorvane::cli
