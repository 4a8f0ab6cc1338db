#include "solution/preparation.h"

#include <cmath>

namespace quorvane::solution {
namespace {

bool usable(double value) {
    return std::isfinite(value) && value > 0;
}

bool allUsable(const Preparation& p) {
    for (const std::optional<double>& value :
         {std::optional<double>(p.grams), std::optional<double>(p.moles), p.litres, p.molar,
          p.gramsPerLitre}) {
        if (value && !usable(*value)) return false;
    }
    return true;
}

PreparationOutcome failed(SolutionProblem problem) {
    return PreparationOutcome{std::nullopt, problem};
}

}  // namespace

std::u16string_view problemText(SolutionProblem problem) {
    switch (problem) {
        case SolutionProblem::None:
            return u"";
        case SolutionProblem::NoMolarMass:
            return u"M must be more than 0";
        case SolutionProblem::TooFew:
            return u"needs one more quantity";
        case SolutionProblem::TooMany:
            return u"one quantity too many";
        case SolutionProblem::MassAndAmount:
            return u"mass or amount, not both";
        case SolutionProblem::OutOfRange:
            break;
    }
    return u"out of range";
}

std::optional<double> Preparation::concentrationIn(const Unit& unit) const {
    const std::optional<double>& base = unit.byMass ? gramsPerLitre : molar;
    if (!base) return std::nullopt;
    return unit.fromBase(*base);
}

PreparationOutcome prepare(double molarMass, const PreparationGiven& given) {
    if (!usable(molarMass)) return failed(SolutionProblem::NoMolarMass);
    if (given.mass && given.amount) return failed(SolutionProblem::MassAndAmount);
    const std::optional<TypedQuantity>& substance = given.mass ? given.mass : given.amount;
    const int known = int(substance.has_value()) + int(given.volume.has_value()) +
                      int(given.concentration.has_value());
    if (known == 3) return failed(SolutionProblem::TooMany);
    if (known < 2 && !(known == 1 && substance)) return failed(SolutionProblem::TooFew);

    Preparation p;
    if (substance) {
        if (given.mass) {
            p.grams = given.mass->inBase();
            p.moles = p.grams / molarMass;
        } else {
            p.moles = given.amount->inBase();
            p.grams = p.moles * molarMass;
        }
    }
    if (given.concentration) {
        const double c = given.concentration->inBase();
        if (given.concentration->unit->byMass) {
            p.gramsPerLitre = c;
            p.molar = c / molarMass;
        } else {
            p.molar = c;
            p.gramsPerLitre = c * molarMass;
        }
    }
    if (substance && given.volume) {
        p.litres = given.volume->inBase();
        p.molar = p.moles / *p.litres;
        p.gramsPerLitre = p.grams / *p.litres;
    } else if (substance && given.concentration) {
        // Divide the quantity of the concentration's own kind: no rounding through M.
        p.litres =
            given.concentration->unit->byMass ? p.grams / *p.gramsPerLitre : p.moles / *p.molar;
    } else if (given.volume && given.concentration) {
        p.litres = given.volume->inBase();
        if (given.concentration->unit->byMass) {
            p.grams = *p.gramsPerLitre * *p.litres;
            p.moles = p.grams / molarMass;
        } else {
            p.moles = *p.molar * *p.litres;
            p.grams = p.moles * molarMass;
        }
    }
    if (!allUsable(p)) return failed(SolutionProblem::OutOfRange);
    return PreparationOutcome{p, SolutionProblem::None};
}

std::optional<double> neatLiquidLitres(double grams, double gramsPerMillilitre) {
    const double litres = grams / gramsPerMillilitre / 1000;
    if (!usable(litres)) return std::nullopt;
    return litres;
}

DilutionOutcome dilute(const DilutionGiven& given, double molarMass) {
    // One kind of concentration for both sides: their own, or mol/L through M.
    const bool sameKind = given.c1.unit->byMass == given.c2.unit->byMass;
    if (!sameKind && !usable(molarMass)) return {std::nullopt, SolutionProblem::NoMolarMass};
    auto toCommon = [&](const Unit& unit, double value) {
        const double base = unit.toBase(value);
        return !sameKind && unit.byMass ? base / molarMass : base;
    };
    auto fromCommon = [&](const Unit& unit, double common) {
        return unit.fromBase(!sameKind && unit.byMass ? common * molarMass : common);
    };
    double c1 = toCommon(*given.c1.unit, given.c1.value);
    double c2 = toCommon(*given.c2.unit, given.c2.value);
    double v1 = given.v1.inBase();
    double v2 = given.v2.inBase();
    double result = 0;
    switch (given.calculated) {
        case DilutionPart::C1:
            c1 = c2 * v2 / v1;
            result = fromCommon(*given.c1.unit, c1);
            break;
        case DilutionPart::V1:
            v1 = c2 * v2 / c1;
            result = given.v1.unit->fromBase(v1);
            break;
        case DilutionPart::C2:
            c2 = c1 * v1 / v2;
            result = fromCommon(*given.c2.unit, c2);
            break;
        case DilutionPart::V2:
            v2 = c1 * v1 / c2;
            result = given.v2.unit->fromBase(v2);
            break;
    }
    if (!usable(result)) return {std::nullopt, SolutionProblem::OutOfRange};
    return {result, SolutionProblem::None, c2 > c1};
}

}  // namespace quorvane::solution
