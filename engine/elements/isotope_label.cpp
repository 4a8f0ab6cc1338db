#include "engine/elements/isotope_label.h"

#include "engine/elements/element_table.h"
#include "engine/numbers/char_classes.h"

namespace quorvane {

std::optional<IsotopeLabel> isotopeLabelAt(std::u16string_view text, std::size_t open) {
    if (open >= text.size() || text[open] != u'[') return std::nullopt;
    std::size_t i = open + 1;
    int massNumber = 0;
    const std::size_t digits = i;
    while (i < text.size() && isDigit(text[i]) && i - digits < 3) {
        massNumber = massNumber * 10 + (text[i] - u'0');
        ++i;
    }
    if (i == digits || text[digits] == u'0') return std::nullopt;
    const std::size_t symbol = i;
    if (i >= text.size() || !isUpper(text[i])) return std::nullopt;
    ++i;
    if (i < text.size() && isLower(text[i])) ++i;
    if (i >= text.size() || text[i] != u']') return std::nullopt;
    const std::u16string_view element = text.substr(symbol, i - symbol);
    if (!isElementSymbol(element)) return std::nullopt;
    return IsotopeLabel{element, massNumber, i + 1};
}

}  // namespace quorvane
