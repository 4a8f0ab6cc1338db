/*
 * Works out a solution's quantities from an entry's molar mass and the typed request, and appends
 * them as four columns or one readable line. Both forms go through the same preparation step and
 * differ in how they show a failure: the columns stay empty, the line states the problem.
 */
#include "cli/solution_records.h"

#include "files/text_decoding.h"
#include "solution/preparation.h"

namespace quorvane::cli {
namespace {

using solution::Preparation;
using solution::PreparationOutcome;
using solution::Quantity;
using solution::TypedQuantity;
using solution::Unit;

PreparationOutcome prepareFor(const SolutionRequest& request, double molarMass) {
    return solution::prepare(
        molarMass, solution::PreparationGiven{request.mass, request.amount, request.volume,
                                              request.concentration});
}

// "250 mL" as typed, or a calculated base value in the unit that suits it.
void appendQuantity(std::string& out, const std::optional<TypedQuantity>& typed, double baseValue,
                    Quantity quantity, char16_t decimalSep) {
    // A typed quantity keeps its own digits and unit, so rounding or a change of unit cannot alter
    // what the user gave.
    if (typed) {
        appendUtf8(typed->numberText, out);
        out.push_back(' ');
        appendUtf8(typed->unit->name, out);
        return;
    }
    // The unit is chosen from the base value before converting: 0.025 mol is shown as 25 mmol.
    const Unit& unit = solution::unitInRange(baseValue, quantity);
    appendUtf8(solution::sixDigitText(unit.fromBase(baseValue), decimalSep), out);
    out.push_back(' ');
    appendUtf8(unit.name, out);
}

}  // namespace

void SolutionRecords::appendColumns(std::string& out, std::optional<double> molarMass,
                                    char16_t decimalSep) const {
    std::optional<Preparation> p;
    if (molarMass) p = prepareFor(request_, *molarMass).preparation;
    if (!p) {
        // Four tabs make four empty columns, matching kHeaderColumns, both without a molar mass
        // and when the preparation fails.
        out.append(4, '\t');
        return;
    }
    // Litres and molar are optional: for a mass alone they are missing, and their columns keep the
    // tab without a number.
    for (const std::optional<double>& value :
         {std::optional<double>(p->grams), std::optional<double>(p->moles), p->litres, p->molar}) {
        out.push_back('\t');
        if (value) appendUtf8(solution::shortestText(*value, decimalSep), out);
    }
}

void SolutionRecords::appendLine(std::string& out, std::optional<double> molarMass,
                                 char16_t decimalSep, std::string_view lineEnd) const {
    if (!molarMass) return;
    const PreparationOutcome outcome = prepareFor(request_, *molarMass);
    out.append("  solution: ");
    if (!outcome.preparation) {
        appendUtf8(solution::problemText(outcome.problem), out);
        out.append(lineEnd);
        return;
    }
    const Preparation& p = *outcome.preparation;
    out.append("mass ");
    appendQuantity(out, request_.mass, p.grams, Quantity::Mass, decimalSep);
    out.append(", amount ");
    appendQuantity(out, request_.amount, p.moles, Quantity::Amount, decimalSep);
    // Volume and concentration appear together or not at all. With 250 mL and 0.1 M, 0.25 * 0.1
    // gives 0.025 mol, and a molar mass of 249.686 then gives 6.24215 g.
    if (p.litres && p.molar) {
        out.append(", volume ");
        appendQuantity(out, request_.volume, *p.litres, Quantity::Volume, decimalSep);
        out.append(", concentration ");
        appendQuantity(out, request_.concentration, *p.molar, Quantity::Concentration, decimalSep);
    }
    out.append(lineEnd);
}

}  // namespace quorvane::cli
