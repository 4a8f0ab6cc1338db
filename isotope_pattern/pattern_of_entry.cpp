/*
 * Turns an entry's isotopic formula, or an ion made from it, into the isotope lists and counts
 * that the patterns are calculated from. The checks run in order, and the first that fails puts
 * its reason in `problem` and returns without a formula. The name is set before the counts are
 * checked, so a subject refused for its counts or for lack of isotope data still has one.
 */
#include "isotope_pattern/pattern_of_entry.h"

#include "engine/chemistry/chemistry.h"
#include "engine/elements/elements.h"
#include "engine/passes/passes.h"
#include "isotope_pattern/isotope_pattern.h"

namespace quorvane {
namespace {

// The isotopes of one kind of atom: its element's, or for a labelled atom its
// own alone, with abundance 1.
std::optional<PatternAtoms> atomsOf(const AtomCount& atom) {
    // Nothing is returned when the element has no isotope data or the labelled mass number is not
    // among its isotopes; the caller reports both with the element's symbol.
    const ElementIsotopes* element = isotopesOf(atom.kind.element);
    if (element == nullptr) return std::nullopt;
    PatternAtoms kind;
    // The conversion would cut off a fraction, so the caller checks for whole counts and the limit
    // on atoms first.
    kind.count = int(atom.count);
    if (atom.kind.isLabelled()) {
        const Isotope* isotope = element->withMassNumber(atom.kind.massNumber);
        if (isotope == nullptr) return std::nullopt;
        kind.isotopes.push_back({isotope->massNumber, isotope->mass, 1.0});
        return kind;
    }
    for (const Isotope& isotope : element->isotopes) {
        kind.isotopes.push_back({isotope.massNumber, isotope.mass, isotope.abundance});
    }
    return kind;
}

}  // namespace

PatternSubject patternSubjectOf(const std::optional<IsotopicFormula>& molecule, const Ion* ion,
                                char16_t decimalSep) {
    PatternSubject subject;
    if (!molecule || molecule->atoms.empty()) {
        subject.problem = kNotAFormula;
        return subject;
    }
    std::optional<IsotopicFormula> ionOfMolecule;
    if (ion != nullptr) {
        ionOfMolecule = ionFormula(*molecule, *ion);
        if (!ionOfMolecule) {
            subject.problem = molecule->charge != 0 ? kChargedEntryHasNoIons : kIonCannotForm;
            return subject;
        }
    }
    // The reference points into `molecule` or the local `ionOfMolecule`, which is declared outside
    // the `if` so that it lives as long as the reference.
    const IsotopicFormula& formula = ionOfMolecule ? *ionOfMolecule : *molecule;
    subject.name = hillFormula(formula, decimalSep);
    if (ion != nullptr) subject.name = std::u16string(ion->name) + u" " + subject.name;
    if (!formula.hasWholeCounts()) {
        subject.problem = kCountsNotWhole;
        return subject;
    }
    if (formula.atomTotal() > double(kMostPatternAtoms)) {
        subject.problem = kTooManyAtoms;
        return subject;
    }
    PatternFormula pattern;
    pattern.charge = formula.charge;
    for (const AtomCount& atom : formula.atoms) {
        std::optional<PatternAtoms> kind = atomsOf(atom);
        if (!kind) {
            subject.problem = noIsotopeData(atom.kind.element);
            return subject;
        }
        // A kind with a count of zero is left out, as `PatternAtoms` requires counts above 0.
        if (kind->count > 0) pattern.atoms.push_back(std::move(*kind));
    }
    pattern.nominalMass = long(nominalMass(formula).value_or(0));
    subject.formula = std::move(pattern);
    return subject;
}

PatternSubject patternSubjectOfLatest(const Engine& engine, const Ion* ion) {
    return patternSubjectOf(isotopicFormulaOfLatest(engine), ion, engine.decimalSep);
}

}  // namespace quorvane
