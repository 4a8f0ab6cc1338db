#include "isotopes/exact_mass_report.h"

#include "engine/chemistry/chemistry.h"
#include "engine/passes/passes.h"

namespace quorvane {

std::optional<ExactMassReport> ExactMassCalculator::reportOfLatest(
    const Engine& engine, std::span<const Ion* const> ions) {
    const std::optional<Composition> composition = compositionOfLatest(engine);
    if (!composition) return std::nullopt;
    ExactMassReport report;
    fillReport(*composition, engine.charge, ions, report);
    return report;
}

void ExactMassCalculator::fillReport(const Composition& composition, int charge,
                                     std::span<const Ion* const> ions, ExactMassReport& report) {
    isotopicFormulaOf(composition, charge, report.formula);
    fillReportOfFormula(ions, report);
}

void ExactMassCalculator::fillReportOfFormula(std::span<const Ion* const> ions,
                                              ExactMassReport& report) {
    const IsotopicFormula& formula = report.formula;
    report.nominal = nominalMass(formula);
    report.monoisotopic = monoisotopicMass(formula);
    report.mostAbundant = isotopologues_.massOf(formula);
    report.dbe = doubleBondEquivalents(formula);
    report.mz.reset();
    report.ions.clear();
    if (formula.charge != 0) {
        if (report.monoisotopic) report.mz = massToCharge(*report.monoisotopic, formula.charge);
        return;
    }
    for (const Ion* ion : ions) {
        report.ions.push_back({ion, report.monoisotopic
                                        ? ionMassToCharge(formula, *report.monoisotopic, *ion)
                                        : std::nullopt});
    }
}

std::vector<const Ion*> allIons() {
    std::vector<const Ion*> ions;
    for (const Ion& ion : ionList()) ions.push_back(&ion);
    return ions;
}

}  // namespace quorvane
