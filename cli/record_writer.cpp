#include "cli/record_writer.h"

#include <string>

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

RecordWriter::RecordWriter(OutputSink& sink, bool tsv, std::string_view lineEnd)
    : sink_(sink), tsv_(tsv), lineEnd_(lineEnd) {}

void RecordWriter::writeHeader() {
    if (!tsv_) return;
    std::string& out = sink_.buffer();
    out.append("entry\tnormalized\ttranslation\tresult\tunrecognised_symbol").append(lineEnd_);
}

void RecordWriter::write(std::u16string_view entryAsRead, const LineCalculator& calculation) {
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
    } else {
        appendHistoryLineUtf8(out, calculation.historyEntry(), calculation.shownResult());
    }
    out.append(lineEnd_);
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
