#pragma once

#include <vector>

namespace quorvane {

// One isotope as a pattern needs it.
struct PatternIsotope {
    int massNumber = 0;
    double mass = 0;       // in u
    double abundance = 0;  // a fraction of 1, above 0
};

// The atoms of one kind: an element with its natural isotopes, or a labelled
// atom («[13C]», D), which is one isotope of abundance 1.
struct PatternAtoms {
    std::vector<PatternIsotope> isotopes;  // lightest first
    int count = 0;                         // above 0
};

// A formula resolved into isotopes: what both views of a pattern are computed
// from. Masses of an ion are m/z: its charge's electrons taken off (or added)
// and the mass divided by the size of the charge.
struct PatternFormula {
    std::vector<PatternAtoms> atoms;
    int charge = 0;
    // The formula's nominal mass (each kind's most abundant isotope's mass
    // number times its count): the M of the groups' names M+k.
    long nominalMass = 0;

    long atomTotal() const {
        long total = 0;
        for (const PatternAtoms& kind : atoms) total += kind.count;
        return total;
    }
};

}  // namespace quorvane
