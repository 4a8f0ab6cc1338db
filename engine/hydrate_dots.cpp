/*
 * Rewrites a dot that joins two formula parts as a sum, so that CuSO4, a dot and 5H2O become
 * CuSO4+5*(H2O). One pass copies the text, asks hydratePartStart about each dot, and keeps a stack
 * of the brackets it has opened itself.
 */
#include <vector>

#include "engine/char_classes.h"
#include "engine/chemist_notation.h"
#include "engine/isotope_label.h"

namespace quorvane {

// Gives the index just past the count, which is dot + 1 when no count is typed.
std::size_t hydratePartStart(std::u16string_view text, std::size_t dot, char16_t decimalSep) {
    if (dot == 0 || text[dot - 1] == u'(' || isOperator(text[dot - 1]))
        return std::u16string_view::npos;
    std::size_t start = dot + 1;
    while (start < text.size() && (isDigit(text[start]) || text[start] == decimalSep)) ++start;
    const bool partFollows = start < text.size() && (isUpper(text[start]) || text[start] == u'(' ||
                                                     isotopeLabelAt(text, start));
    return partFollows ? start : std::u16string_view::npos;
}

void rewriteHydrateDots(std::u16string_view text, char16_t decimalSep, std::u16string& out) {
    out.clear();
    out.reserve(text.size() + 8);
    // The bracket depth at each dot whose B is still open; a new B at the same
    // depth closes the one before, so the depths only grow towards the top.
    std::vector<int> openParts;
    int depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        const bool endsPart = c == u')' || isOperator(c) || isHydrateDot(c);
        // Must run before the depth changes: in "(A.B)" the part opened at depth 1, so its own
        // bracket closes before the typed ")" is copied.
        if (endsPart && !openParts.empty() && openParts.back() == depth) {
            out.push_back(u')');
            openParts.pop_back();
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        const std::size_t partStart =
            isHydrateDot(c) ? hydratePartStart(text, i, decimalSep) : std::u16string_view::npos;
        if (partStart != std::u16string_view::npos) {
            out.push_back(u'+');
            if (partStart > i + 1) {
                out.append(text.substr(i + 1, partStart - i - 1));
                out.push_back(u'*');
            }
            out.push_back(u'(');
            openParts.push_back(depth);
            // The loop's ++i then lands on the part's first character, so a "(" there still raises
            // the depth.
            i = partStart - 1;
            continue;
        }
        out.push_back(c);
    }
    // Parts that run to the end of the text close here.
    out.append(openParts.size(), u')');
}

}  // namespace quorvane
