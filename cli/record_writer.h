#pragma once

#include <string_view>

#include "cli/line_calculator.h"
#include "cli/output_sink.h"
#include "cli/pattern_records.h"

namespace quorvane::cli {

// Writes one record per calculation: the history line, or with `tsv` a row of
// tab-separated columns. With `composition` a history line is followed by the
// entry's composition table, and with `tsv` too the rows are the composition's;
// with `pattern` likewise by the entry's isotope pattern.
class RecordWriter {
  public:
    RecordWriter(OutputSink& sink, bool tsv, std::string_view lineEnd, bool composition,
                 bool pattern = false);

    void writeHeader();
    void write(std::u16string_view entryAsRead, const LineCalculator& calculation);
    // Calculates a very long entry and writes its history line while the normalized
    // entry is made, so that it is never held whole (LineCalculator::calculateLong).
    void calculateAndWriteLong(std::u16string_view entry, LineCalculator& calculator);

  private:
    void writeComposition(std::u16string_view entryAsRead, const LineCalculator& calculation);
    void writePattern(std::u16string_view entryAsRead, const LineCalculator& calculation);

    OutputSink& sink_;
    bool tsv_;
    std::string_view lineEnd_;
    bool composition_;
    bool pattern_;
    std::string entryField_;  // reused for each entry's rows
};

}  // namespace quorvane::cli
