#include "cli/record_writer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/exact_mass.h"
#include "engine/number_text.h"
#include "files/history_format.h"
#include "files/text_decoding.h"

namespace quorvane::cli {
namespace {

// A field holding a tab or a CR would break the columns, so those (and the
// backslash, to keep the text readable back) are written as escapes.
void appendTsvField(std::string& out, std::u16string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const char* escape = c == u'\t'   ? "\\t"
                             : c == u'\r' ? "\\r"
                             : c == u'\\' ? "\\\\"
                                          : nullptr;
        if (escape == nullptr) continue;
        appendUtf8(text.substr(start, i - start), out);
        out.append(escape);
        start = i + 1;
    }
    appendUtf8(text.substr(start), out);
}

}  // namespace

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
    out.append("entry\tnormalized\ttranslation\tresult\tunrecognised_symbol");
    if (exactMasses_.report) {
        out.append("\tformula\tnominal_mass\tmonoisotopic_mass\tmost_abundant_mass\tdbe\tmz");
    }
    for (const Ion* ion : exactMasses_.adducts) {
        out.append("\tmz_");
        appendUtf8(ion->asciiName, out);
    }
    if (solutionWanted_) out.append(SolutionRecords::kHeaderColumns);
    if (notes_) out.append("\tnote");
    out.append(lineEnd_);
}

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
        writeExactMassColumns(calculation);
        if (solutionWanted_) {
            solution_.appendColumns(out, calculation.formulaMolarMass(), calculation.decimalSep());
        }
        if (notes_) appendNoteColumn(out, calculation);
        out.append(lineEnd_);
        return;
    }
    appendHistoryLineUtf8(out, calculation.historyEntry(), calculation.shownResult());
    out.append(lineEnd_);
    if (composition_) writeCompositionTable(calculation);
    writeExactMassLines(calculation);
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
    out.push_back('\t');
    appendTsvField(out, calculation.noteText());
}

// One row per element of the composition.
void RecordWriter::writeCompositionRows(std::u16string_view entryAsRead,
                                        const LineCalculator& calculation) {
    const std::optional<Composition>& composition = calculation.composition();
    if (!composition) return;
    std::string& out = sink_.buffer();
    const char16_t sep = calculation.decimalSep();
    for (const ElementShare& share : composition->elements) {
        appendTsvField(out, entryAsRead);
        for (const std::u16string& cell :
             {share.symbol, resultText(share.atoms, sep), resultText(share.mass, sep),
              resultText(share.percent, sep)}) {
            out.push_back('\t');
            appendTsvField(out, cell);
        }
        if (notes_) appendNoteColumn(out, calculation);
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
    std::vector<std::array<std::u16string, 4>> rows;
    std::array<std::size_t, 4> widths{};
    for (const CompositionRow& row : compositionRows(*composition, sep)) {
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
            out.append(2 + widths[column] - row[column].size(), ' ');
            appendUtf8(row[column], out);
        }
        out.append(lineEnd_);
    }
}

namespace {

constexpr std::u16string_view kNoValue = u"\u2013";  // "–": there is none

// A mass with six decimals, or nothing where there is none.
void appendMass(std::string& out, const std::optional<double>& mass, char16_t sep) {
    if (mass) appendFixedDecimals(*mass, 6, sep, out);
}

// A value as a result text, or nothing where there is none.
void appendResultText(std::string& out, const std::optional<double>& value, char16_t sep) {
    if (value) appendNumberText(*value, sep, out);
}

}  // namespace

// formula, nominal_mass, monoisotopic_mass, most_abundant_mass, dbe, mz, then
// mz_ION per ion asked for; empty where there is none.
void RecordWriter::writeExactMassColumns(const LineCalculator& calculation) {
    std::string& out = sink_.buffer();
    const ExactMassReport* report = calculation.exactMasses();
    const char16_t sep = calculation.decimalSep();
    if (exactMasses_.report) {
        if (report) {
            out.push_back('\t');
            appendTsvField(out, report->hillFormula);
            out.push_back('\t');
            appendResultText(out, report->nominal, sep);
            for (const auto& mass : {report->monoisotopic, report->mostAbundant}) {
                out.push_back('\t');
                appendMass(out, mass, sep);
            }
            out.push_back('\t');
            appendResultText(out, report->dbe, sep);
            out.push_back('\t');
            appendMass(out, report->mz, sep);
        } else {
            out.append(6, '\t');
        }
    }
    for (std::size_t k = 0; k < exactMasses_.adducts.size(); ++k) {
        out.push_back('\t');
        if (report && k < report->ions.size()) appendMass(out, report->ions[k].mz, sep);
    }
}

// "  exact: C8H10N4O2 nominal 194 monoisotopic 194.080376 most-abundant
// 194.080376 dbe 6" (and " m/z X" for an ion), then "  [M+H]+ 195.087652" per ion.
// Each line is made whole, then written.
void RecordWriter::writeExactMassLines(const LineCalculator& calculation) {
    const ExactMassReport* report = calculation.exactMasses();
    if (!report) return;
    std::string& out = sink_.buffer();
    const char16_t sep = calculation.decimalSep();
    // Numbers are ASCII, written as they are; "–" where there is none.
    auto putMass = [&](const std::optional<double>& mass) {
        if (mass) {
            appendFixedDecimals(*mass, 6, sep, out);
        } else {
            appendUtf8(kNoValue, out);
        }
    };
    auto putNumber = [&](const std::optional<double>& value) {
        if (value) {
            appendNumberText(*value, sep, out);
        } else {
            appendUtf8(kNoValue, out);
        }
    };
    if (exactMasses_.report) {
        out.append("  exact: ");
        appendUtf8(report->hillFormula, out);
        out.append(" nominal ");
        putNumber(report->nominal);
        out.append(" monoisotopic ");
        putMass(report->monoisotopic);
        out.append(" most-abundant ");
        putMass(report->mostAbundant);
        out.append(" dbe ");
        putNumber(report->dbe);
        if (report->formula.charge != 0) {
            out.append(" m/z ");
            putMass(report->mz);
        }
        out.append(lineEnd_);
    }
    for (std::size_t k = 0; k < exactMasses_.adducts.size(); ++k) {
        out.append("  ");
        appendUtf8(exactMasses_.adducts[k]->asciiName, out);
        out.push_back(' ');
        putMass(k < report->ions.size() ? report->ions[k].mz : std::nullopt);
        out.append(lineEnd_);
    }
}

// One row per peak of the pattern.
void RecordWriter::writePatternRows(std::u16string_view entryAsRead,
                                    const LineCalculator& calculation) {
    entryField_.clear();
    appendTsvField(entryField_, entryAsRead);
    PatternRecords(sink_, lineEnd_)
        .writeRows(entryField_, calculation.pattern(), calculation.decimalSep());
}

void RecordWriter::calculateAndWriteLong(std::u16string_view entry, LineCalculator& calculator) {
    std::string& out = sink_.buffer();
    calculator.calculateLong(entry, [&](std::u16string_view piece) {
        appendUtf8(piece, out);
        // A failure shows at the caller's next flush.
        sink_.flushIfFull();
    });
    appendHistoryLineUtf8(out, u"", calculator.shownResult());
    out.append(lineEnd_);
}

}  // namespace quorvane::cli
