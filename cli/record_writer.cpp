#include "cli/record_writer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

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
                           bool notes)
    : sink_(sink), tsv_(tsv), lineEnd_(lineEnd), composition_(composition), notes_(notes) {}

void RecordWriter::writeHeader() {
    if (!tsv_) return;
    std::string& out = sink_.buffer();
    if (composition_) {
        out.append("entry\telement\tatoms\tmass\tmass_percent");
    } else {
        out.append("entry\tnormalized\ttranslation\tresult\tunrecognised_symbol");
    }
    if (notes_) out.append("\tnote");
    out.append(lineEnd_);
}

void RecordWriter::write(std::u16string_view entryAsRead, const LineCalculator& calculation) {
    if (composition_) {
        writeComposition(entryAsRead, calculation);
        if (!tsv_) writeNoteLine(calculation);
        return;
    }
    std::string& out = sink_.buffer();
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
        appendNoteColumn(out, calculation);
        out.append(lineEnd_);
        return;
    }
    appendHistoryLineUtf8(out, calculation.historyEntry(), calculation.shownResult());
    out.append(lineEnd_);
    writeNoteLine(calculation);
}

void RecordWriter::writeNoteLine(const LineCalculator& calculation) {
    if (!notes_) return;
    const std::u16string note = calculation.noteText();
    if (note.empty()) return;
    std::string& out = sink_.buffer();
    out.append("  note: ");
    appendUtf8(note, out);
    out.append(lineEnd_);
}

void RecordWriter::appendNoteColumn(std::string& out, const LineCalculator& calculation) const {
    if (!notes_) return;
    out.push_back('\t');
    appendTsvField(out, calculation.noteText());
}

// A history line and then one line per element, columns two blanks apart and
// as wide as their widest cell: the symbol to the left, the numbers to the
// right; or, with `tsv`, one row per element.
void RecordWriter::writeComposition(std::u16string_view entryAsRead,
                                    const LineCalculator& calculation) {
    std::string& out = sink_.buffer();
    if (!tsv_) {
        appendHistoryLineUtf8(out, calculation.historyEntry(), calculation.shownResult());
        out.append(lineEnd_);
    }
    const std::optional<Composition>& composition = calculation.composition();
    if (!composition) return;
    const char16_t sep = calculation.decimalSep();
    if (tsv_) {
        for (const ElementShare& share : composition->elements) {
            appendTsvField(out, entryAsRead);
            for (const std::u16string& cell :
                 {share.symbol, resultText(share.atoms, sep), resultText(share.mass, sep),
                  resultText(share.percent, sep)}) {
                out.push_back('\t');
                appendTsvField(out, cell);
            }
            appendNoteColumn(out, calculation);
            out.append(lineEnd_);
        }
        return;
    }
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
