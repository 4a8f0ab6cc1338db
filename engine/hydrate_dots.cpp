#include <vector>

#include "engine/char_classes.h"
#include "engine/chemist_notation.h"

namespace quorvane {

std::size_t hydratePartStart(std::u16string_view text, std::size_t dot, char16_t decimalSep) {
    if (dot == 0 || text[dot - 1] == u'(' || isOperator(text[dot - 1]))
        return std::u16string_view::npos;
    std::size_t start = dot + 1;
    while (start < text.size() && (isDigit(text[start]) || text[start] == decimalSep)) ++start;
    const bool partFollows = start < text.size() && (isUpper(text[start]) || text[start] == u'(');
    return partFollows ? start : std::u16string_view::npos;
}

std::vector<HydratePart> hydrateParts(std::u16string_view text, char16_t decimalSep) {
    std::vector<HydratePart> parts;
    // The bracket depth at each dot whose B is still open, with its part; a new
    // B at the same depth closes the one before, so the depths only grow
    // towards the top.
    struct OpenPart {
        int depth;
        std::size_t part;
    };
    std::vector<OpenPart> open;
    int depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        const bool endsPart = c == u')' || isOperator(c) || isHydrateDot(c);
        if (endsPart && !open.empty() && open.back().depth == depth) {
            parts[open.back().part].end = i;
            open.pop_back();
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (!isHydrateDot(c)) continue;
        const std::size_t start = hydratePartStart(text, i, decimalSep);
        if (start == std::u16string_view::npos) continue;
        open.push_back({depth, parts.size()});
        parts.push_back({i, start, n});  // to the end unless something ends it
        i = start - 1;                   // the count ends nothing
    }
    return parts;
}

// "A·nB" is "A+n*(B)" (decision 15).
void rewriteHydrateDots(std::u16string_view text, char16_t decimalSep, std::u16string& out) {
    out.clear();
    out.reserve(text.size() + 8);
    const std::vector<HydratePart> parts = hydrateParts(text, decimalSep);
    std::vector<std::size_t> closeAt;  // the end of each open B, the innermost last
    std::size_t nextPart = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0;; ++i) {
        while (!closeAt.empty() && closeAt.back() == i) {
            out.push_back(u')');
            closeAt.pop_back();
        }
        if (i == n) break;
        if (nextPart < parts.size() && parts[nextPart].dot == i) {
            const HydratePart& part = parts[nextPart++];
            out.push_back(u'+');
            if (part.start > i + 1) {
                out.append(text.substr(i + 1, part.start - i - 1));
                out.push_back(u'*');
            }
            out.push_back(u'(');
            closeAt.push_back(part.end);
            i = part.start - 1;
            continue;
        }
        out.push_back(text[i]);
    }
}

}  // namespace quorvane
