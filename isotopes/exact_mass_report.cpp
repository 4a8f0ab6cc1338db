#include "isotopes/exact_mass_report.h"

#include "engine/engine.h"
#include "engine/exact_mass.h"
#include "engine/number_text.h"

namespace quorvane {

std::optional<ExactMassReport> ExactMassCalculator::reportOfLatest(
    const Engine& engine, std::span<const Ion* const> ions) {
    const std::optional<IsotopicFormula> formula = isotopicFormulaOfLatest(engine);
    if (!formula) return std::nullopt;
    const std::optional<double> average = readNumberText(engine.workText, engine.decimalSep);
    if (!average) return std::nullopt;
    return reportOf(*formula, *average, engine.decimalSep, ions);
}

ExactMassReport ExactMassCalculator::reportOf(const IsotopicFormula& formula, double average,
                                              char16_t decimalSep,
                                              std::span<const Ion* const> ions) {
    ExactMassReport report;
    report.formula = formula;
    report.hillFormula = hillFormula(formula, decimalSep);
    report.nominal = nominalMass(formula);
    report.monoisotopic = monoisotopicMass(formula);
    report.mostAbundant = isotopologues_.massOf(formula);
    report.average = average;
    report.dbe = doubleBondEquivalents(formula);
    if (formula.charge != 0) {
        if (report.monoisotopic) report.mz = massToCharge(*report.monoisotopic, formula.charge);
        return report;
    }
    report.ions.reserve(ions.size());
    for (const Ion* ion : ions) {
        IonMass ionMass{ion, ionFormula(formula, *ion), std::nullopt};
        if (ionMass.formula) {
            if (const auto mass = monoisotopicMass(*ionMass.formula)) {
                ionMass.mz = massToCharge(*mass, ion->charge);
            }
        }
        report.ions.push_back(std::move(ionMass));
    }
    return report;
}

std::vector<const Ion*> allIons() {
    std::vector<const Ion*> ions;
    for (const Ion& ion : ionList()) ions.push_back(&ion);
    return ions;
}

}  // namespace quorvane
