#include <vector>

#include "engine/char_classes.h"
#include "engine/chemist_notation.h"

namespace quorvane {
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
        if (endsPart && !openParts.empty() && openParts.back() == depth) {
            out.push_back(u')');
            openParts.pop_back();
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (isHydrateDot(c) && i > 0 && text[i - 1] != u'(' && !isOperator(text[i - 1])) {
            std::size_t partStart = i + 1;
            while (partStart < n && (isDigit(text[partStart]) || text[partStart] == decimalSep)) {
                ++partStart;
            }
            if (partStart < n && (isUpper(text[partStart]) || text[partStart] == u'(')) {
                out.push_back(u'+');
                if (partStart > i + 1) {
                    out.append(text.substr(i + 1, partStart - i - 1));
                    out.push_back(u'*');
                }
                out.push_back(u'(');
                openParts.push_back(depth);
                i = partStart - 1;
                continue;
            }
        }
        out.push_back(c);
    }
    out.append(openParts.size(), u')');
}

}  // namespace quorvane
