#include "cli/pattern_records.h"

#include <algorithm>
#include <array>

#include "files/text_decoding.h"
#include "isotope_pattern/pattern_text.h"

namespace quorvane::cli {
namespace {

// The cells of one peak, written into `cells` (reused), their ends in `ends`.
struct PeakCells {
    std::string text;
    std::array<std::size_t, 4> ends{};  // name, mass, percent, probability

    std::string_view cell(std::size_t column) const {
        const std::size_t start = column == 0 ? 0 : ends[column - 1];
        return std::string_view(text).substr(start, ends[column] - start);
    }
};

void writeCells(PeakCells& cells, const IsotopePattern& pattern, std::size_t index,
                char16_t decimalSep) {
    const IsotopePeak& peak = pattern.peaks[index];
    std::string& text = cells.text;
    text.clear();
    if (pattern.view == PatternView::Coarse) appendGroupName(text, pattern.shifts[index]);
    cells.ends[0] = text.size();
    appendPatternMass(text, peak.mass, decimalSep);
    cells.ends[1] = text.size();
    appendPatternPercent(text, pattern.relativePercent(peak), decimalSep);
    text += '%';
    cells.ends[2] = text.size();
    appendPatternProbability(text, peak.probability, decimalSep);
    cells.ends[3] = text.size();
}

}  // namespace

void PatternRecords::writeHeader() {
    sink_.buffer().append("entry\tmass\trelative_percent\tprobability").append(lineEnd_);
}

void PatternRecords::writeLines(const IsotopePattern& pattern, char16_t decimalSep) {
    std::string& out = sink_.buffer();
    if (!pattern.hasPeaks()) {
        out.append("  ");
        appendUtf8(pattern.problem, out);
        out.append(lineEnd_);
        return;
    }
    const bool named = pattern.view == PatternView::Coarse;
    PeakCells cells;
    std::array<std::size_t, 4> widths{};
    for (std::size_t i = 0; i < pattern.peaks.size(); ++i) {
        writeCells(cells, pattern, i, decimalSep);
        for (std::size_t column = 0; column < 4; ++column) {
            widths[column] = std::max(widths[column], cells.cell(column).size());
        }
    }
    for (std::size_t i = 0; i < pattern.peaks.size() && !sink_.failed(); ++i) {
        writeCells(cells, pattern, i, decimalSep);
        if (named) {
            out.append("  ").append(cells.cell(0));
            out.append(widths[0] - cells.cell(0).size(), ' ');
        }
        for (std::size_t column = 1; column < 4; ++column) {
            out.append(2 + widths[column] - cells.cell(column).size(), ' ');
            out.append(cells.cell(column));
        }
        out.append(lineEnd_);
        sink_.flushIfFull();
    }
}

void PatternRecords::writeRows(std::string_view entryField, const IsotopePattern& pattern,
                               char16_t decimalSep) {
    std::string& out = sink_.buffer();
    for (std::size_t i = 0; i < pattern.peaks.size() && !sink_.failed(); ++i) {
        const IsotopePeak& peak = pattern.peaks[i];
        out.append(entryField);
        out += '\t';
        appendPatternMass(out, peak.mass, decimalSep);
        out += '\t';
        appendPatternPercent(out, pattern.relativePercent(peak), decimalSep);
        out += '\t';
        appendPatternProbability(out, peak.probability, decimalSep);
        out.append(lineEnd_);
        sink_.flushIfFull();
    }
}

}  // namespace quorvane::cli
