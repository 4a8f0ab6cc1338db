#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvane {

// An isotope label (decision 17): "[", a mass number, an element symbol and "]"
// stand for one atom of that isotope («[13C]», «[2H]», «[37Cl]»). The mass
// number has one to three digits and no leading zero; the symbol is one of the
// element table's elements («D» and the exponent marker "E" are not).
struct IsotopeLabel {
    std::u16string_view element;  // "C"
    int massNumber;               // 13
    std::size_t end;              // just past the "]"
};

// The label that starts with the "[" at `open` of a calculation form; none
// when there is no label of that shape there. Whether the isotope table holds
// the isotope is the lookup's to say.
std::optional<IsotopeLabel> isotopeLabelAt(std::u16string_view text, std::size_t open);

}  // namespace quorvane
