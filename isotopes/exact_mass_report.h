#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/chemistry/chemistry.h"
#include "isotopes/most_abundant_isotopologue.h"

namespace quorvane {

class Engine;
struct Composition;

// One ion of a neutral entry's ion list.
struct IonMass {
    const Ion* ion = nullptr;
    std::optional<double> mz;  // none when the ion cannot form
};

// What the Exact Mass panel and `quorvane-cli --exact` show for an entry with a
// composition, beside its average mass (the entry's result). A value is missing
// ("–") where there is none: an element without isotopes in the table, counts
// that are not whole, and so on.
// The formula's texts are made where they are shown: its Hill formula
// («C8H10N4O2», «O4S 2-») by hillFormula(formula, decimalSep).
struct ExactMassReport {
    IsotopicFormula formula;
    std::optional<double> nominal;
    std::optional<double> monoisotopic;  // of the ion for a charged entry
    std::optional<double> mostAbundant;  // likewise
    std::optional<double> mz;            // charged entries only
    std::optional<double> dbe;
    std::vector<IonMass> ions;  // neutral entries only: the ions asked for
};

// Builds reports, and keeps the isotopologue cache from one entry to the next.
// One object per thread.
class ExactMassCalculator {
  public:
    // The report of the engine's latest request, with the m/z of `ions` for a
    // neutral entry; none when the entry has no composition.
    std::optional<ExactMassReport> reportOfLatest(const Engine& engine,
                                                  std::span<const Ion* const> ions);
    // The report of an entry with that composition and charge, written into
    // `report` so that its room is used again.
    void fillReport(const Composition& composition, int charge, std::span<const Ion* const> ions,
                    ExactMassReport& report);
    // The same for the formula already in `report.formula`.
    void fillReportOfFormula(std::span<const Ion* const> ions, ExactMassReport& report);

  private:
    MostAbundantIsotopologue isotopologues_;
};

// Every ion of the list, for the panel.
std::vector<const Ion*> allIons();

}  // namespace quorvane
