#include "engine/exact_mass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/isotope_table.h"
#include "engine/number_format.h"
#include "engine/number_text.h"
#include "engine/powers_of_ten.h"

namespace quorvane {
namespace {

// The isotope a kind of atom counts with: its own for a labelled atom, the
// most abundant one otherwise. nullptr when the table lacks it.
const Isotope* countedIsotope(const AtomKind& kind) {
    if (kind.isLabelled()) return isotopeOf(kind.element, kind.massNumber);
    const ElementIsotopes* element = isotopesOf(kind.element);
    return element == nullptr ? nullptr : &element->mostAbundant();
}

template <typename Mass>
std::optional<double> sumOver(const IsotopicFormula& formula, Mass massOf) {
    double sum = 0;
    for (const AtomCount& atom : formula.atoms) {
        const Isotope* isotope = countedIsotope(atom.kind);
        if (isotope == nullptr) return std::nullopt;
        sum += atom.count * massOf(*isotope);
    }
    return sum;
}

// The two digits of 0 to 99.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Appends a whole number, with leading zeros up to `minimumDigits`. `Text` is
// std::u16string or std::string (ASCII).
template <typename Text>
void appendWhole(std::uint64_t whole, std::size_t minimumDigits, Text& out) {
    using Char = typename Text::value_type;
    Char digits[24];
    Char* first = std::end(digits);
    while (whole >= 100) {
        const std::size_t pair = 2 * (whole % 100);
        whole /= 100;
        *--first = static_cast<Char>(kDigitPairs[pair + 1]);
        *--first = static_cast<Char>(kDigitPairs[pair]);
    }
    if (whole >= 10) {
        *--first = static_cast<Char>(kDigitPairs[2 * whole + 1]);
        *--first = static_cast<Char>(kDigitPairs[2 * whole]);
    } else {
        *--first = static_cast<Char>('0' + whole);
    }
    while (static_cast<std::size_t>(std::end(digits) - first) < minimumDigits) {
        *--first = static_cast<Char>('0');
    }
    out.append(first, std::end(digits));
}

// The display's rounding of the 15-digit result text to `decimals` places,
// halves away from zero, done on the double where that cannot differ: unless
// the value lies so near a half that the 15-digit rounding might tip it.
// False where the general way must decide.
template <typename Text>
bool fixedDecimalsQuickly(double value, int decimals, char16_t decimalSep, Text& out) {
    using Char = typename Text::value_type;
    if (decimals < 1 || decimals > 9) return false;
    const double size = std::abs(value);
    const double scaled = size * kPowersOfTen[decimals];
    if (!(scaled < 1e15)) return false;  // also NaN
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The result text moves the value by at most half its 15th digit.
    const double margin = scaled * 1e-14 + 1e-9;
    if (std::abs(fraction - 0.5) <= margin) return false;
    const auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    const auto unit = static_cast<std::uint64_t>(kPowersOfTen[decimals]);
    if (value < 0) out.push_back(static_cast<Char>('-'));  // as the display: -0.001 shows -0.00
    appendWhole(rounded / unit, 1, out);
    out.push_back(static_cast<Char>(decimalSep));
    appendWhole(rounded % unit, static_cast<std::size_t>(decimals), out);
    return true;
}

// A text of the general way; its characters are ASCII.
template <typename Text>
void appendText(std::u16string_view text, Text& out) {
    using Char = typename Text::value_type;
    for (const char16_t c : text) out.push_back(static_cast<Char>(c));
}

// A count as a result text; whole counts, the usual ones, without the general way.
template <typename Text>
void appendCount(double count, char16_t decimalSep, Text& out) {
    using Char = typename Text::value_type;
    const double size = std::abs(count);
    if (size < 1e15 && size == std::floor(size)) {
        if (count < 0) out.push_back(static_cast<Char>('-'));
        appendWhole(static_cast<std::uint64_t>(size), 1, out);
    } else {
        appendText(resultText(count, decimalSep), out);
    }
}

template <typename Text>
void appendFixed(double value, int decimals, char16_t decimalSep, Text& out) {
    if (fixedDecimalsQuickly(value, decimals, decimalSep, out)) return;
    appendText(formatResult(resultText(value, decimalSep), NumberFormat::General, decimals, false,
                            decimalSep, Separators::forDecimal(decimalSep))
                   .text,
               out);
}

}  // namespace

std::optional<double> nominalMass(const IsotopicFormula& formula) {
    return sumOver(formula, [](const Isotope& isotope) { return double(isotope.massNumber); });
}

std::optional<double> monoisotopicMass(const IsotopicFormula& formula) {
    const std::optional<double> atoms =
        sumOver(formula, [](const Isotope& isotope) { return isotope.mass; });
    if (!atoms) return std::nullopt;
    return *atoms - formula.charge * kElectronMass;
}

std::optional<double> massToCharge(double ionMass, int charge) {
    if (charge == 0) return std::nullopt;
    return ionMass / std::abs(charge);
}

std::optional<double> doubleBondEquivalents(const IsotopicFormula& formula) {
    // Each element's weight in 1 + C + Si - (H + D + halogens)/2 + (N + P)/2;
    // O and S weigh nothing, and any other element leaves no value.
    double dbe = 1;
    for (const AtomCount& atom : formula.atoms) {
        const std::u16string& e = atom.kind.element;
        double weight = 0;
        if (e == u"C" || e == u"Si") {
            weight = 1;
        } else if (e == u"H" || e == u"F" || e == u"Cl" || e == u"Br" || e == u"I") {
            weight = -0.5;  // labelled hydrogen, D, among them
        } else if (e == u"N" || e == u"P") {
            weight = 0.5;
        } else if (e != u"O" && e != u"S") {
            return std::nullopt;
        }
        dbe += weight * atom.count;
    }
    return dbe;
}

std::u16string chargeText(int charge) {
    if (charge == 0) return {};
    std::u16string text;
    const int size = std::abs(charge);
    if (size != 1) {
        for (const char c : std::to_string(size)) text.push_back(static_cast<char16_t>(c));
    }
    text.push_back(charge > 0 ? u'+' : u'-');
    return text;
}

std::u16string hillFormula(const IsotopicFormula& formula, char16_t decimalSep) {
    std::u16string text;
    appendHillFormula(formula, decimalSep, text);
    return text;
}

void appendHillFormula(const IsotopicFormula& formula, char16_t decimalSep, std::u16string& out) {
    const bool carbon =
        std::any_of(formula.atoms.begin(), formula.atoms.end(),
                    [](const AtomCount& atom) { return atom.kind.element == u"C"; });
    // Hill order as one number per kind of atom: C first and H second where
    // there is carbon, then the symbols by their letters; an element's natural
    // atoms (mass number 0) before its isotopes by mass number.
    auto keyOf = [&](const AtomKind& kind) {
        const std::u16string& e = kind.element;
        const std::uint64_t rank = carbon && e == u"C" ? 0 : carbon && e == u"H" ? 1 : 2;
        const std::uint64_t first = e.empty() ? 0 : e[0];
        const std::uint64_t second = e.size() > 1 ? e[1] : 0;
        return rank << 56 | first << 40 | second << 24 |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(kind.massNumber));
    };
    struct Placed {
        std::uint64_t key;
        const AtomCount* atom;
    };
    // Formulas hold a few kinds of atom: sorted in place where they fit.
    constexpr std::size_t kFew = 16;
    std::array<Placed, kFew> few;
    std::vector<Placed> many;
    std::span<Placed> order;
    if (formula.atoms.size() <= kFew) {
        order = std::span(few.data(), formula.atoms.size());
    } else {
        many.resize(formula.atoms.size());
        order = many;
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = {keyOf(formula.atoms[k].kind), &formula.atoms[k]};
    }
    // A few kinds: insertion sort beats the general one.
    for (std::size_t k = 1; k < order.size(); ++k) {
        const Placed placed = order[k];
        std::size_t j = k;
        for (; j > 0 && order[j - 1].key > placed.key; --j) order[j] = order[j - 1];
        order[j] = placed;
    }
    for (const Placed& placed : order) {
        appendAtomText(placed.atom->kind, out);
        if (placed.atom->count != 1) appendCount(placed.atom->count, decimalSep, out);
    }
    if (formula.charge != 0) {
        out.push_back(u' ');
        out += chargeText(formula.charge);
    }
}

std::u16string fixedDecimalsText(double value, int decimals, char16_t decimalSep) {
    std::u16string text;
    appendFixedDecimals(value, decimals, decimalSep, text);
    return text;
}

void appendFixedDecimals(double value, int decimals, char16_t decimalSep, std::u16string& out) {
    appendFixed(value, decimals, decimalSep, out);
}

void appendFixedDecimals(double value, int decimals, char16_t decimalSep, std::string& ascii) {
    appendFixed(value, decimals, decimalSep, ascii);
}

void appendNumberText(double value, char16_t decimalSep, std::u16string& out) {
    appendCount(value, decimalSep, out);
}

void appendNumberText(double value, char16_t decimalSep, std::string& ascii) {
    appendCount(value, decimalSep, ascii);
}

}  // namespace quorvane
