/*
 * Rewrites hydrate dots as sums, so that each added part becomes a bracketed term with its count
 * as a factor. One scan decides which dots open a part and where that part begins and ends; a
 * second writes the new text, taking the records in the order of their dots. Both scans follow
 * nested open parts outwards through `outer`.
 */
#include <vector>

#include "engine/elements/isotope_label.h"
#include "engine/numbers/char_classes.h"
#include "engine/passes/chemist_notation.h"

namespace quorvane {

// Gives the index after the count, where the part itself begins. It is npos when nothing stands
// before the dot to add to, or when no symbol, bracket or isotope label follows the count.
std::size_t hydratePartStart(std::u16string_view text, std::size_t dot, char16_t decimalSep) {
    if (dot == 0 || text[dot - 1] == u'(' || isOperator(text[dot - 1]))
        return std::u16string_view::npos;
    std::size_t start = dot + 1;
    while (start < text.size() && (isDigit(text[start]) || text[start] == decimalSep)) ++start;
    const bool partFollows = start < text.size() && (isUpper(text[start]) || text[start] == u'(' ||
                                                     isotopeLabelAt(text, start));
    return partFollows ? start : std::u16string_view::npos;
}

std::vector<HydratePart> hydrateParts(std::u16string_view text, char16_t decimalSep) {
    constexpr std::size_t none = std::u16string_view::npos;
    std::vector<HydratePart> parts;
    // The innermost part still open. A new part at the same depth closes the
    // one before, so the open parts' depths only grow towards the innermost.
    std::size_t open = none;
    int depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        const bool endsPart = c == u')' || isOperator(c) || isHydrateDot(c);
        // At a ")" the depth is still the one inside the bracket, so this ends a part opened
        // within it and leaves the part around it open.
        if (endsPart && open != none && parts[open].depth == depth) {
            parts[open].end = i;
            open = parts[open].outer;
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (!isHydrateDot(c)) continue;
        const std::size_t start = hydratePartStart(text, i, decimalSep);
        if (start == none) continue;
        parts.push_back({i, start, n, depth, open});  // to the end unless something ends it
        open = parts.size() - 1;
        i = start - 1;  // the count ends nothing
    }
    return parts;
}

// "A·nB" is "A+n*(B)" (decision 15).
void rewriteHydrateDots(std::u16string_view text, char16_t decimalSep, std::u16string& out) {
    constexpr std::size_t none = std::u16string_view::npos;
    out.clear();
    out.reserve(text.size() + 8);
    const std::vector<HydratePart> parts = hydrateParts(text, decimalSep);
    std::size_t open = none;  // the innermost part whose ")" is still to come
    std::size_t nextPart = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0;; ++i) {
        // This also runs at i == n, so parts that reach the end of the text get their ")".
        // "CuSO4·5H2O" has its dot at 5, start 7 and end 10, and gives "CuSO4+5*(H2O)".
        while (open != none && parts[open].end == i) {
            out.push_back(u')');
            open = parts[open].outer;
        }
        if (i == n) break;
        if (nextPart < parts.size() && parts[nextPart].dot == i) {
            const HydratePart& part = parts[nextPart];
            out.push_back(u'+');
            if (part.start > i + 1) {
                out.append(text.substr(i + 1, part.start - i - 1));
                out.push_back(u'*');
            }
            out.push_back(u'(');
            open = nextPart++;
            i = part.start - 1;
            continue;
        }
        out.push_back(text[i]);
    }
}

}  // namespace quorvane
