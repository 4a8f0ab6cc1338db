#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/chemistry/chemistry.h"
#include "isotopes/exact_mass_report.h"

namespace quorvane::cli {

// What follows the usual record: the exact masses (--exact) and the m/z of ions
// (--adduct), as lines after the history line or as columns after the others.
// An entry without a report (no composition) has no lines and empty columns.
struct ExactMassRecords {
    bool report = false;
    std::vector<const Ion*> adducts;

    bool wanted() const { return report || !adducts.empty(); }

    // The header's columns: formula, nominal_mass, monoisotopic_mass,
    // most_abundant_mass, dbe and mz, then mz_ION per ion; each after a tab.
    void appendHeaderColumns(std::string& out) const;
    // Those columns of one entry: masses with six decimals, the nominal mass
    // and DBE as result texts, mz for a charged entry only.
    void appendColumns(std::string& out, const ExactMassReport* report, char16_t decimalSep) const;
    // "  exact: C8H10N4O2 nominal 194 monoisotopic 194.080376 most-abundant
    // 194.080376 dbe 6" (and " m/z X" for an ion), then "  [M+H]+ 195.087652"
    // per ion; "–" where there is none.
    void appendLines(std::string& out, const ExactMassReport* report, char16_t decimalSep,
                     std::string_view lineEnd) const;
};

}  // namespace quorvane::cli
