/*
 * Reads a plain formula from left to right without recursion: each symbol becomes a term pointing
 * to its element's row, and each count multiplies the terms it covers. A stack of term indices
 * stands for the open brackets. The terms are added up per element only at the end, so after a
 * false return `out` may hold some elements with counts still zero.
 */
#include "engine/chemistry/plain_formula.h"

#include "engine/numbers/char_classes.h"

namespace quorvane {

bool countPlainFormula(std::u16string_view text, AtomicWeights table, PlainCounts& out) {
    if (text.empty() || text.size() > kLongestPlainFormula) return false;
    struct Term {
        std::size_t symbol;
        double count;
    };
    std::array<Term, kMostPlainTerms> terms;
    std::size_t termCount = 0;
    std::array<std::size_t, kDeepestPlainBrackets> groups;  // where each open bracket's terms start
    std::size_t depth = 0;
    const std::size_t n = text.size();
    // After an operand (a symbol, or a closing bracket), its count multiplies
    // the terms from `from` on.
    auto readCount = [&](std::size_t& i, std::size_t from) {
        if (i >= n || text[i] != u'*') return true;
        std::size_t end = ++i;
        double count = 0;
        // Fifteen digits at most keep the count below 10^15, where a double holds each whole
        // number exactly; a sixteenth makes the text fail below.
        while (end < n && isDigit(text[end]) && end - i < 15) {
            count = count * 10 + (text[end] - u'0');
            ++end;
        }
        if (end == i || (end < n && isDigit(text[end]))) return false;
        // In «Ca+(O+H)*2» the bracket starts at term 1, so O and H become 2 and Ca stays 1.
        for (std::size_t t = from; t < termCount; ++t) terms[t].count *= count;
        i = end;
        return true;
    };
    out.size = 0;
    std::size_t i = 0;
    while (true) {
        // An operand is expected: a symbol or "(".
        while (i < n && text[i] == u'(') {
            if (depth == kDeepestPlainBrackets) return false;
            groups[depth++] = termCount;
            ++i;
        }
        if (i >= n || !isUpper(text[i]) || termCount == kMostPlainTerms) return false;
        const std::size_t symbolLength = i + 1 < n && isLower(text[i + 1]) ? 2 : 1;
        const std::u16string_view symbol = text.substr(i, symbolLength);
        std::size_t index = 0;
        while (index < out.size && out.symbol(index) != symbol) ++index;
        if (index == out.size) {
            const std::optional<double> mass = atomicMassValueOf(symbol, table);
            if (!mass || out.size == kMostPlainElements) return false;  // also the exponent "E"
            // Points into `text`, which must outlive `out`.
            out.symbolStarts[index] = symbol.data();
            out.symbolLengths[index] = symbol.size();
            out.masses[index] = *mass;
            out.counts[index] = 0;
            ++out.size;
        }
        // A repeated element gets a new term on its old row, since brackets may multiply the two
        // differently.
        terms[termCount++] = {index, 1};
        i += symbolLength;
        if (!readCount(i, termCount - 1)) return false;
        while (i < n && text[i] == u')') {
            if (depth == 0) return false;
            const std::size_t from = groups[--depth];
            ++i;
            if (!readCount(i, from)) return false;
        }
        if (i == n) break;
        if (text[i] != u'+') return false;
        ++i;
    }
    if (depth != 0) return false;
    // «C+(C+H)*2» has the terms 1, 2, 2: C gets 3, H 2.
    for (std::size_t t = 0; t < termCount; ++t) out.counts[terms[t].symbol] += terms[t].count;
    return true;
}

}  // namespace quorvane
