#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/char_classes.h"

namespace quorvane {

// Element symbols are one upper-case letter and at most one lower-case letter,
// so a 26 x 27 grid indexed by the two letters finds any of them in one step.
// The element table and the isotope table each keep such a grid of their rows.
using SymbolGrid = std::array<signed char, 26 * 27>;

constexpr bool isSymbolShape(std::u16string_view symbol) {
    if (symbol.empty() || symbol.size() > 2 || !isUpper(symbol[0])) return false;
    return symbol.size() == 1 || isLower(symbol[1]);
}

// The cell of a symbol of that shape; a symbol of one letter has the 27th
// column of its row.
constexpr std::size_t symbolCellOf(std::u16string_view symbol) {
    return static_cast<std::size_t>(symbol[0] - u'A') * 27 +
           (symbol.size() == 1 ? 26 : static_cast<std::size_t>(symbol[1] - u'a'));
}

// The grid of rows with a `symbol` each (at most 127 rows, each symbol of that
// shape): a row's index in its symbol's cell, -1 in the others. A symbol that
// stands twice keeps its last row.
template <typename Rows>
constexpr SymbolGrid symbolGridOf(const Rows& rows) {
    SymbolGrid grid{};
    for (auto& cell : grid) cell = -1;
    signed char index = 0;
    for (const auto& row : rows) grid[symbolCellOf(row.symbol)] = index++;
    return grid;
}

// The row index of a symbol in a grid; -1 when no row has it, whatever its shape.
constexpr int rowIndexIn(const SymbolGrid& grid, std::u16string_view symbol) {
    return isSymbolShape(symbol) ? grid[symbolCellOf(symbol)] : -1;
}

}  // namespace quorvane
