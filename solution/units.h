#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quorvane::solution {

// What a field of a solution holds.
enum class Quantity { Mass, Amount, Volume, Concentration };

// A unit of one quantity. Its size is a power of ten of the quantity's base
// unit (g, mol, L; mol/L, or g/L for a concentration by mass), so that moving
// between units multiplies or divides by a power of ten that a double holds
// exactly: "250 mL" is 0.25 L to the last bit.
struct Unit {
    std::u16string_view name;  // as shown: "mg", "µM", "% w/v"
    Quantity quantity;
    int decade;           // one of it is 10^decade base units
    bool byMass = false;  // a concentration by mass: g/L, mg/mL, µg/mL, % w/v

    double toBase(double value) const;
    double fromBase(double baseValue) const;
};

// The units of `quantity` in the order the selectors list them; the first is
// the base unit.
std::span<const Unit> unitsOf(Quantity quantity);

// The unit of `quantity` named `name`: as shown, with µ also written as U+03BC
// (Greek mu) or "u", "% w/v" also without its blank, and a litre also as
// "l" ("ml", "mg/ml"). nullptr for none.
const Unit* findUnit(Quantity quantity, std::u16string_view name);

// The names of `quantity`'s units, as a list for messages: "g, mg, µg, kg".
std::u16string unitNames(Quantity quantity);

// "mass", "amount", "volume", "concentration".
std::u16string_view quantityName(Quantity quantity);

}  // namespace quorvane::solution
