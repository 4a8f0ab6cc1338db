#pragma once

#include <string_view>

namespace quorvane {

// The atomic mass text of an element symbol, exactly as it is pasted into the
// arithmetic text; "E" answers "E", the exponent marker of a number.
// Empty when the table does not hold the symbol.
std::u16string_view atomicMassOf(std::u16string_view symbol);

}  // namespace quorvane
