#pragma once

#include <optional>
#include <string_view>

namespace quorvane {

// Which masses the element symbols stand for: the classic table the program
// has always used, or today's standard atomic weights.
enum class AtomicWeights { Classic, Iupac2024 };

// The atomic mass text of an element symbol, exactly as it is pasted into the
// arithmetic text; "E" answers "E", the exponent marker of a number, and "D"
// the mass of deuterium in either table.
// Empty when the table does not hold the symbol.
std::u16string_view atomicMassOf(std::u16string_view symbol,
                                 AtomicWeights table = AtomicWeights::Classic);

// The atomic mass of an element symbol as a number, read once from its text;
// none for "E" and for symbols the table does not hold.
std::optional<double> atomicMassValueOf(std::u16string_view symbol,
                                        AtomicWeights table = AtomicWeights::Classic);

// Deuterium's mass text, that of the isotope [2H] in the isotope table.
std::u16string_view deuteriumMassText();

}  // namespace quorvane
