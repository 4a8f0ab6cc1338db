/*
 * Holds the fixed unit tables and converts, looks up and lists units from them. Lookups start at
 * unitsOf, which picks one table by quantity; findUnit first brings the typed name to the tables'
 * spelling, so a new unit must be entered in that spelling to be found. The tables are constants
 * with static storage, so spans and pointers into them stay valid for the whole run.
 */
#include "solution/units.h"

#include <array>

#include "engine/numbers/numbers.h"

namespace quorvane::solution {
namespace {

constexpr std::array kMassUnits = {
    Unit{u"g", Quantity::Mass, 0},
    Unit{u"mg", Quantity::Mass, -3},
    Unit{u"\u00B5g", Quantity::Mass, -6},
    Unit{u"kg", Quantity::Mass, 3},
};
constexpr std::array kAmountUnits = {
    Unit{u"mol", Quantity::Amount, 0},
    Unit{u"mmol", Quantity::Amount, -3},
    Unit{u"\u00B5mol", Quantity::Amount, -6},
    Unit{u"nmol", Quantity::Amount, -9},
};
constexpr std::array kVolumeUnits = {
    Unit{u"L", Quantity::Volume, 0},
    Unit{u"mL", Quantity::Volume, -3},
    Unit{u"\u00B5L", Quantity::Volume, -6},
};
// Units by amount and by mass share this table, each with decades relative to its own base, so
// byMass must be checked before comparing decades.
constexpr std::array kConcentrationUnits = {
    Unit{u"M", Quantity::Concentration, 0},
    Unit{u"mM", Quantity::Concentration, -3},
    Unit{u"\u00B5M", Quantity::Concentration, -6},
    Unit{u"nM", Quantity::Concentration, -9},
    Unit{u"g/L", Quantity::Concentration, 0, true},
    Unit{u"mg/mL", Quantity::Concentration, 0, true},
    Unit{u"\u00B5g/mL", Quantity::Concentration, -3, true},
    // grams per 100 mL: 10 g/L
    Unit{u"% w/v", Quantity::Concentration, 1, true},
};

constexpr char16_t kMicroSign = u'\u00B5';
constexpr char16_t kGreekMu = u'\u03BC';

// The name with µ written as the micro sign, "% w/v" with its blank and a
// litre as "L" ("ml" is the mL many labs write).
std::u16string canonicalName(Quantity quantity, std::u16string_view name) {
    std::u16string canonical;
    // A leading "u" or Greek mu becomes the micro sign: "ul" turns into "µl" here and "µL" below.
    if (!name.empty() && (name.front() == kGreekMu || name.front() == u'u')) {
        canonical.push_back(kMicroSign);
        name.remove_prefix(1);
    }
    canonical.append(name);
    if (canonical == u"%w/v") return u"% w/v";
    // Amounts are left out because "mol" ends in the same letter; "mmol" would turn into "mmoL"
    // and match nothing.
    const bool litres = quantity == Quantity::Volume || quantity == Quantity::Concentration;
    if (litres && !canonical.empty() && canonical.back() == u'l') canonical.back() = u'L';
    return canonical;
}

}  // namespace

double Unit::toBase(double value) const {
    // Negative decades divide by the positive power, since 0.001 has no exact double while 1000
    // has: 250 mL is 250 / 1000 = 0.25 L, and 2 % w/v is 2 * 10 = 20 g/L.
    return decade >= 0 ? value * kPowersOfTen[decade] : value / kPowersOfTen[-decade];
}

double Unit::fromBase(double baseValue) const {
    return decade >= 0 ? baseValue / kPowersOfTen[decade] : baseValue * kPowersOfTen[-decade];
}

std::span<const Unit> unitsOf(Quantity quantity) {
    switch (quantity) {
        case Quantity::Mass:
            return kMassUnits;
        case Quantity::Amount:
            return kAmountUnits;
        case Quantity::Volume:
            return kVolumeUnits;
        case Quantity::Concentration:
            break;
    }
    return kConcentrationUnits;
}

const Unit* findUnit(Quantity quantity, std::u16string_view name) {
    const std::u16string canonical = canonicalName(quantity, name);
    for (const Unit& unit : unitsOf(quantity)) {
        // Case counts here: "mm" is not found as "mM".
        if (unit.name == canonical) return &unit;
    }
    return nullptr;
}

std::u16string unitNames(Quantity quantity) {
    std::u16string names;
    for (const Unit& unit : unitsOf(quantity)) {
        if (!names.empty()) names += u", ";
        names += unit.name;
    }
    return names;
}

std::u16string_view quantityName(Quantity quantity) {
    switch (quantity) {
        case Quantity::Mass:
            return u"mass";
        case Quantity::Amount:
            return u"amount";
        case Quantity::Volume:
            return u"volume";
        case Quantity::Concentration:
            break;
    }
    return u"concentration";
}

}  // namespace quorvane::solution
