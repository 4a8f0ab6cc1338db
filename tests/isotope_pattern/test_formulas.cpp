/*
 * Turns the short formula texts of the tests into the input of the pattern calculations. The text
 * is first read into atoms, then each atom gets its isotopes from the engine's table, and the
 * nominal mass is summed along the way. Bad text or an unknown isotope throws, so a mistyped test
 * formula can't pass as an empty one.
 */
#include "test_formulas.h"

#include <cctype>
#include <stdexcept>

#include "engine/elements/isotope_table.h"

namespace quorvane::testing {
namespace {

// Moves `at` past the digits it reads. -1 means there were none, which keeps a missing count apart
// from a written 0.
int readNumber(std::string_view text, std::size_t& at) {
    int value = 0;
    bool any = false;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at++] - '0');
        any = true;
    }
    return any ? value : -1;
}

// Takes at most one lowercase letter, so «Cl» is one symbol and «CO» is two. Throwing on anything
// else also guarantees that the loop in testFormula moves forward or ends.
std::string readSymbol(std::string_view text, std::size_t& at) {
    if (at >= text.size() || !std::isupper(static_cast<unsigned char>(text[at]))) {
        throw std::invalid_argument("no element symbol in " + std::string(text));
    }
    std::string symbol(1, text[at++]);
    if (at < text.size() && std::islower(static_cast<unsigned char>(text[at]))) {
        symbol += text[at++];
    }
    return symbol;
}

}  // namespace

TestFormula testFormula(std::string_view text, int charge) {
    TestFormula formula;
    formula.charge = charge;
    std::size_t at = 0;
    while (at < text.size()) {
        TestAtom atom;
        if (text[at] == '[') {
            ++at;
            atom.massNumber = readNumber(text, at);
            atom.symbol = readSymbol(text, at);
            if (at >= text.size() || text[at] != ']') throw std::invalid_argument("no ]");
            ++at;
        } else {
            atom.symbol = readSymbol(text, at);
        }
        const int count = readNumber(text, at);
        atom.count = count < 0 ? 1 : count;
        formula.atoms.push_back(atom);
    }
    return formula;
}

std::vector<PatternIsotope> tableIsotopes(const std::string& symbol, int massNumber) {
    std::vector<PatternIsotope> isotopes;
    // Widening char by char is enough because readSymbol lets through letters only.
    const ElementIsotopes* element = isotopesOf(std::u16string(symbol.begin(), symbol.end()));
    if (element == nullptr) throw std::invalid_argument("no isotopes for " + symbol);
    for (const Isotope& isotope : element->isotopes) {
        if (massNumber != 0 && isotope.massNumber != massNumber) continue;
        // A labelled atom is certain to be its isotope, so the natural abundance is replaced by 1.
        // The table's order is kept, and independentGroups depends on it.
        isotopes.push_back(
            {isotope.massNumber, isotope.mass, massNumber != 0 ? 1.0 : isotope.abundance});
    }
    if (isotopes.empty()) throw std::invalid_argument("no such isotope of " + symbol);
    return isotopes;
}

PatternFormula patternFormulaOf(const TestFormula& formula) {
    PatternFormula pattern;
    pattern.charge = formula.charge;
    for (const TestAtom& atom : formula.atoms) {
        PatternAtoms kind{tableIsotopes(atom.symbol, atom.massNumber), atom.count};
        const PatternIsotope* mostAbundant = &kind.isotopes.front();
        for (const PatternIsotope& isotope : kind.isotopes) {
            // With equal abundances the earlier isotope stays.
            if (isotope.abundance > mostAbundant->abundance) mostAbundant = &isotope;
        }
        // `mostAbundant` points into `kind`, so it is read before `kind` is moved. C6H12O6 gives
        // 6*12 + 12*1 + 6*16 = 180.
        pattern.nominalMass += long(atom.count) * mostAbundant->massNumber;
        pattern.atoms.push_back(std::move(kind));
    }
    return pattern;
}

}  // namespace quorvane::testing
