#pragma once

#include <string_view>

#include "cli/line_calculator.h"
#include "cli/output_sink.h"

namespace quorvane::cli {

// Writes one record per calculation: the history line, or with `tsv` a row of
// tab-separated columns. With `composition` a history line is followed by the
// entry's composition table, and with `tsv` too the rows are the composition's.
// With `notes` a history line (and its table) is followed by the entry's
// reading note, when it has one, and each row ends with a column `note`.
class RecordWriter {
  public:
    RecordWriter(OutputSink& sink, bool tsv, std::string_view lineEnd, bool composition,
                 bool notes = false);

    void writeHeader();
    void write(std::u16string_view entryAsRead, const LineCalculator& calculation);
    // Calculates a very long entry and writes its history line while the normalized
    // entry is made, so that it is never held whole (LineCalculator::calculateLong).
    void calculateAndWriteLong(std::u16string_view entry, LineCalculator& calculator);

  private:
    void writeComposition(std::u16string_view entryAsRead, const LineCalculator& calculation);
    // "  note: ..." after the lines of an entry, when it has a note.
    void writeNoteLine(const LineCalculator& calculation);
    // The last column of a row: a tab and the note (empty when there is none).
    void appendNoteColumn(std::string& out, const LineCalculator& calculation) const;

    OutputSink& sink_;
    bool tsv_;
    std::string_view lineEnd_;
    bool composition_;
    bool notes_;
};

}  // namespace quorvane::cli
