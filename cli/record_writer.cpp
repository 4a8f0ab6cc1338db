/*
 * Turns a finished calculation into text appended to the sink's buffer, either as a history line
 * with indented lines below it or as tab-separated rows. The flags given at construction choose
 * the layout, and the main row and its header are built in matching order, so a column added to
 * one belongs at the same place in the other. The parts that follow a result come from helpers
 * that append to the same buffer, so the order of the calls is the order of the output. Exact
 * masses can instead be left as a noted position for a later pass to fill. A very long entry takes
 * a separate path that sends its text out in pieces while it is being calculated.
 */
#include "cli/record_writer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/numbers/numbers.h"
#include "files/history_format.h"
#include "files/text_decoding.h"

namespace quorvane::cli {
namespace {

// A field holding a tab or a CR would break the columns, so those (and the
// backslash, to keep the text readable back) are written as escapes.
void appendTsvField(std::string& out, std::u16string_view text) {
    // start marks the first character not yet written, so a run without escapes is converted in
    // one call. For a, tab, b the loop writes "a" and the two characters \t at i = 1 and sets
    // start to 2; the call after the loop writes "b".
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The backslash is doubled so that a typed backslash followed by t comes out as \\t and
        // cannot be taken for an escaped tab.
        const char* escape = c == u'\t'   ? "\\t"
                             : c == u'\r' ? "\\r"
                             : c == u'\\' ? "\\\\"
                                          : nullptr;
        if (escape == nullptr) continue;
        // The three escaped characters are single UTF-16 units, so cutting the text at them cannot
        // split a surrogate pair between two conversions.
        appendUtf8(text.substr(start, i - start), out);
        out.append(escape);
        start = i + 1;
    }
    // When the last character was escaped, start equals the size, for which substr gives an empty
    // view rather than throwing.
    appendUtf8(text.substr(start), out);
}

}  // namespace

// Members are initialised in the order the class declares them, so solutionWanted_ reads the
// request before solution_ moves it away; keep that order in the header. The sink and the
// characters behind lineEnd are referred to, not copied, and must outlive the writer.
RecordWriter::RecordWriter(OutputSink& sink, bool tsv, std::string_view lineEnd, bool composition,
                           ExactMassRecords exactMasses, bool pattern, SolutionRequest solution,
                           bool notes)
    : sink_(sink),
      tsv_(tsv),
      lineEnd_(lineEnd),
      composition_(composition),
      exactMasses_(std::move(exactMasses)),
      pattern_(pattern),
      solutionWanted_(solution.wanted()),
      solution_(std::move(solution)),
      notes_(notes) {}

void RecordWriter::writeHeader() {
    if (!tsv_) return;
    std::string& out = sink_.buffer();
    if (pattern_) {
        PatternRecords(sink_, lineEnd_).writeHeader();
        return;
    }
    if (composition_) {
        out.append("entry\telement\tatoms\tmass\tmass_percent");
        if (notes_) out.append("\tnote");
        out.append(lineEnd_);
        return;
    }
    // These five names stand in the order in which write() appends its fields; the columns of the
    // exact masses, the solution and the note then follow in the same order there.
    out.append("entry\tnormalized\ttranslation\tresult\tunrecognised_symbol");
    exactMasses_.appendHeaderColumns(out);
    if (solutionWanted_) out.append(SolutionRecords::kHeaderColumns);
    if (notes_) out.append("\tnote");
    out.append(lineEnd_);
}

// The calculation must already hold the results for this entry. The text as read is passed
// separately because the rows repeat it, while the history line uses the calculation's own form of
// it.
void RecordWriter::write(std::u16string_view entryAsRead, const LineCalculator& calculation) {
    std::string& out = sink_.buffer();
    if (tsv_ && composition_) {
        writeCompositionRows(entryAsRead, calculation);
        return;
    }
    if (tsv_ && pattern_) {
        writePatternRows(entryAsRead, calculation);
        return;
    }
    if (tsv_) {
        appendTsvField(out, entryAsRead);
        out.push_back('\t');
        appendTsvField(out, calculation.normalizedEntry());
        out.push_back('\t');
        appendTsvField(out, calculation.translation());
        out.push_back('\t');
        appendTsvField(out, calculation.shownResult());
        out.push_back('\t');
        appendTsvField(out, calculation.unrecognisedSymbol());
        writeExactMasses(calculation);
        // appendColumns puts a tab before each of its four columns even when they are empty, so a
        // note after them keeps its place.
        if (solutionWanted_) {
            solution_.appendColumns(out, calculation.formulaMolarMass(), calculation.decimalSep());
        }
        if (notes_) appendNoteColumn(out, calculation);
        out.append(lineEnd_);
        return;
    }
    if (resultLines_) {
        out.append("= ");
        appendUtf8(calculation.shownResult(), out);
    } else {
        appendHistoryLineUtf8(out, calculation.historyEntry(), calculation.shownResult());
    }
    out.append(lineEnd_);
    // The additions below are independent of each other; one with nothing to show adds no line and
    // leaves the rest as they are.
    if (composition_) writeCompositionTable(calculation);
    writeExactMasses(calculation);
    if (pattern_)
        PatternRecords(sink_, lineEnd_).writeLines(calculation.pattern(), calculation.decimalSep());
    if (solutionWanted_) {
        solution_.appendLine(out, calculation.formulaMolarMass(), calculation.decimalSep(),
                             lineEnd_);
    }
    if (notes_) writeNoteLine(calculation);
}

void RecordWriter::writeNoteLine(const LineCalculator& calculation) {
    const std::u16string note = calculation.noteText();
    if (note.empty()) return;
    std::string& out = sink_.buffer();
    out.append("  note: ");
    appendUtf8(note, out);
    out.append(lineEnd_);
}

void RecordWriter::appendNoteColumn(std::string& out, const LineCalculator& calculation) const {
    // The tab is written even when the note is empty, so a row without a note has as many columns
    // as one with it.
    out.push_back('\t');
    appendTsvField(out, calculation.noteText());
}

// One row per element of the composition.
void RecordWriter::writeCompositionRows(std::u16string_view entryAsRead,
                                        const LineCalculator& calculation) {
    const std::optional<Composition>& composition = calculation.composition();
    // An entry without a composition leaves no row, not even one with empty cells.
    if (!composition) return;
    std::string& out = sink_.buffer();
    const char16_t sep = calculation.decimalSep();
    // The entry's note, the same on each of its rows, is worded once.
    std::string noteColumn;
    // The prepared text includes its leading tab. Without notes it stays empty, and appending it
    // to the rows adds nothing.
    if (notes_) appendNoteColumn(noteColumn, calculation);
    for (const ElementShare& share : composition->elements) {
        appendTsvField(out, entryAsRead);
        for (const std::u16string& cell :
             {share.symbol, resultText(share.atoms, sep), resultText(share.mass, sep),
              resultText(share.percent, sep)}) {
            out.push_back('\t');
            appendTsvField(out, cell);
        }
        out.append(noteColumn);
        out.append(lineEnd_);
    }
}

// One line per element, columns two blanks apart and as wide as their widest
// cell: the symbol to the left, the numbers to the right.
void RecordWriter::writeCompositionTable(const LineCalculator& calculation) {
    const std::optional<Composition>& composition = calculation.composition();
    if (!composition) return;
    std::string& out = sink_.buffer();
    const char16_t sep = calculation.decimalSep();
    // The cells are collected first because the padding of the first line depends on the widest
    // cell of the last one.
    std::vector<std::array<std::u16string, 4>> rows;
    std::array<std::size_t, 4> widths{};
    for (const CompositionRow& row : compositionRows(*composition, sep)) {
        // The percent sign is part of the cell, so it counts towards the column's width and the
        // signs line up.
        rows.push_back({row.element, row.atoms, row.mass, row.percent + u" %"});
        for (std::size_t column = 0; column < 4; ++column) {
            widths[column] = std::max(widths[column], rows.back()[column].size());
        }
    }
    for (const auto& row : rows) {
        out.append("  ");
        appendUtf8(row[0], out);
        out.append(widths[0] - row[0].size(), ' ');
        for (std::size_t column = 1; column < 4; ++column) {
            // The subtraction cannot go below zero, as the width is the largest size in the
            // column. With a width of 5 and a cell of 3 characters, 2 + 5 - 3 = 4 blanks come
            // before it.
            out.append(2 + widths[column] - row[column].size(), ' ');
            appendUtf8(row[column], out);
        }
        out.append(lineEnd_);
    }
}

void RecordWriter::writeExactMasses(const LineCalculator& calculation) {
    if (!exactMasses_.wanted()) return;
    std::string& out = sink_.buffer();
    if (exactMassPass_ != nullptr) {
        // Nothing is appended here. The offset counts from the start of what the buffer holds now,
        // so it is right only while the text before it stays in the buffer.
        exactMassPass_->note(out.size(), calculation.engine());
    } else if (tsv_) {
        exactMasses_.appendColumns(out, calculation.exactMasses(), calculation.decimalSep());
    } else {
        exactMasses_.appendLines(out, calculation.exactMasses(), calculation.decimalSep(),
                                 lineEnd_);
    }
}

// One row per peak of the pattern.
void RecordWriter::writePatternRows(std::u16string_view entryAsRead,
                                    const LineCalculator& calculation) {
    // The entry is escaped once and the finished field handed over, instead of being converted
    // again for each of what may be very many peaks.
    entryField_.clear();
    appendTsvField(entryField_, entryAsRead);
    PatternRecords(sink_, lineEnd_)
        .writeRows(entryField_, calculation.pattern(), calculation.decimalSep());
}

void RecordWriter::calculateAndWriteLong(std::u16string_view entry, LineCalculator& calculator) {
    std::string& out = sink_.buffer();
    // Pieces go out before the result is known, so nothing written here can be taken back if the
    // calculation ends in a message. The buffer may be emptied between pieces.
    calculator.calculateLong(entry, [&](std::u16string_view piece) {
        appendUtf8(piece, out);
        // A failure shows at the caller's next flush.
        sink_.flushIfFull();
    });
    // The entry's text has already gone to the sink, so the line is completed with an empty entry
    // and the result.
    appendHistoryLineUtf8(out, u"", calculator.shownResult());
    out.append(lineEnd_);
}

}  // namespace quorvane::cli
