#include "isotope_pattern/pattern_of_entry.h"

#include <IsoSpec++/platform.h>
// platform.h first: element_tables.h uses its macros.
#include <IsoSpec++/element_tables.h>

#include <cmath>
#include <string>

#include "engine/composition.h"
#include "isotope_pattern/isotope_pattern.h"

namespace quorvane {

PatternSubject patternSubjectOfLatest(const Engine& engine) {
    PatternSubject subject;
    const std::optional<Composition> composition = compositionOfLatest(engine);
    if (!composition || composition->elements.empty()) {
        subject.problem = kNotAFormula;
        return subject;
    }
    PatternFormula formula;
    for (const ElementShare& share : composition->elements) {
        if (share.atoms != std::floor(share.atoms)) {
            subject.problem = kCountsNotWhole;
            return subject;
        }
        const std::string symbol(share.symbol.begin(), share.symbol.end());
        PatternAtoms kind;
        kind.count = int(share.atoms);
        int best = -1;
        for (std::size_t i = 0; i + 4 < IsoSpec::isospec_number_of_isotopic_entries; ++i) {
            if (symbol != IsoSpec::elem_table_symbol[i]) continue;
            kind.isotopes.push_back({int(IsoSpec::elem_table_massNo[i]),
                                     IsoSpec::elem_table_mass[i],
                                     IsoSpec::elem_table_probability[i]});
            if (best < 0 || kind.isotopes.back().abundance > kind.isotopes[best].abundance) {
                best = int(kind.isotopes.size()) - 1;
            }
        }
        if (kind.isotopes.empty()) {
            subject.problem = noIsotopeData(share.symbol);
            return subject;
        }
        formula.nominalMass += long(kind.count) * kind.isotopes[best].massNumber;
        subject.name += share.symbol;
        if (kind.count != 1) {
            const std::string count = std::to_string(kind.count);
            subject.name.append(count.begin(), count.end());
        }
        if (kind.count > 0) formula.atoms.push_back(std::move(kind));
    }
    subject.formula = std::move(formula);
    return subject;
}

}  // namespace quorvane
