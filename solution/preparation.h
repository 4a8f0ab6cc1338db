#pragma once

#include <optional>
#include <string_view>

#include "solution/quantity_text.h"

namespace quorvane::solution {

// Why the quantities of a solution cannot be calculated.
enum class SolutionProblem {
    None,
    NoMolarMass,    // M is not a positive number
    TooFew,         // nothing determines the rest
    TooMany,        // a mass or amount, a volume and a concentration all given
    MassAndAmount,  // both given: one follows from the other
    OutOfRange,     // a result beyond what a double holds, or too small for one
};

// A few words for the mark beside the field: "out of range".
std::u16string_view problemText(SolutionProblem problem);

// The quantities given for a solution of a substance of molar mass M, each in
// its unit. Any two of the substance (a mass or an amount), the volume and the
// concentration determine the third; a mass or an amount alone gives the other.
struct PreparationGiven {
    std::optional<TypedQuantity> mass;
    std::optional<TypedQuantity> amount;
    std::optional<TypedQuantity> volume;
    std::optional<TypedQuantity> concentration;
};

// Every quantity in its base unit; the volume and concentrations are known
// unless the substance was given alone.
struct Preparation {
    double grams = 0;
    double moles = 0;
    std::optional<double> litres;
    std::optional<double> molar;          // mol/L
    std::optional<double> gramsPerLitre;  // the concentration by mass

    // The concentration in `unit`, which may be by amount or by mass.
    std::optional<double> concentrationIn(const Unit& unit) const;
};

struct PreparationOutcome {
    std::optional<Preparation> preparation;
    SolutionProblem problem = SolutionProblem::None;
};

// amount = mass / M, concentration = amount / volume, and the same read the
// other ways; a concentration by mass is mass / volume.
PreparationOutcome prepare(double molarMass, const PreparationGiven& given);

// The volume in litres that `grams` of a liquid of density `gramsPerMillilitre`
// take; nothing when it is out of range.
std::optional<double> neatLiquidLitres(double grams, double gramsPerMillilitre);

// C1·V1 = C2·V2: three parts given, the fourth calculated.
enum class DilutionPart { C1, V1, C2, V2 };

struct DilutionGiven {
    // The calculated part's value is not read; its unit is the result's.
    TypedQuantity c1, v1, c2, v2;
    DilutionPart calculated = DilutionPart::V1;
};

struct DilutionOutcome {
    std::optional<double> value;  // in the calculated part's unit
    SolutionProblem problem = SolutionProblem::None;
    // C2 comes out above C1: the stock would be diluted into a stronger solution.
    bool concentrates = false;
};

// Concentrations of the same kind (both by amount or both by mass) need no M;
// one of each kind is converted through `molarMass`.
DilutionOutcome dilute(const DilutionGiven& given, double molarMass);

}  // namespace quorvane::solution
