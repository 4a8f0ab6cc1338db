#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/exact_mass_pass.h"
#include "cli/exact_mass_records.h"
#include "cli/line_calculator.h"
#include "cli/output_sink.h"
#include "cli/pattern_records.h"
#include "cli/solution_records.h"

namespace quorvane::cli {

// Writes one record per calculation: the history line, or with `tsv` a row of
// tab-separated columns. With `composition` a history line is followed by the
// entry's composition table, and with `tsv` too the rows are the composition's.
// Then come the exact masses, as lines or columns, and with `pattern` the
// entry's isotope pattern as lines (with `tsv` the rows are then the
// pattern's); then the solution of `solution`, as a line or columns. With
// `notes` the lines of an entry end with its reading note, when it has one,
// and each row (but the pattern's) with a column `note`.
class RecordWriter {
  public:
    RecordWriter(OutputSink& sink, bool tsv, std::string_view lineEnd, bool composition,
                 ExactMassRecords exactMasses = {}, bool pattern = false,
                 SolutionRequest solution = {}, bool notes = false);

    // The exact masses are left to `pass`, which puts them in their places
    // once a chunk's records are written; the calculations need not work them out.
    void deferExactMassesTo(ExactMassPass& pass) { exactMassPass_ = &pass; }
    // The terminal calculator's answers: each history line without its entry,
    // "= RESULT", the typed line standing above it.
    void writeResultLines() { resultLines_ = true; }

    void writeHeader();
    void write(std::u16string_view entryAsRead, const LineCalculator& calculation);
    // Calculates a very long entry and writes its history line while the normalized
    // entry is made, so that it is never held whole (LineCalculator::calculateLong).
    void calculateAndWriteLong(std::u16string_view entry, LineCalculator& calculator);

  private:
    void writeCompositionRows(std::u16string_view entryAsRead, const LineCalculator& calculation);
    void writeCompositionTable(const LineCalculator& calculation);
    // The exact masses in their place in the record: written, or noted for the pass.
    void writeExactMasses(const LineCalculator& calculation);
    void writePatternRows(std::u16string_view entryAsRead, const LineCalculator& calculation);
    // With notes: "  note: ..." after the lines of an entry, when it has a note.
    void writeNoteLine(const LineCalculator& calculation);
    // With notes: the last column of a row, a tab and the note (empty when
    // there is none).
    void appendNoteColumn(std::string& out, const LineCalculator& calculation) const;

    OutputSink& sink_;
    bool tsv_;
    std::string_view lineEnd_;
    bool composition_;
    ExactMassRecords exactMasses_;
    ExactMassPass* exactMassPass_ = nullptr;
    bool pattern_;
    bool solutionWanted_;
    SolutionRecords solution_;
    bool notes_;
    std::string entryField_;  // reused for each entry's rows
    bool resultLines_ = false;
};

}  // namespace quorvane::cli
