#include "engine/element_table.h"

#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/isotope_label.h"
#include "engine/isotope_table.h"
#include "engine/number_text.h"
#include "engine/symbol_grid.h"

namespace quorvane {
namespace {

// The one element table: each symbol with its classic mass text and its
// standard atomic weight of today (IUPAC/CIAAW 2021 with the 2024 revisions of
// Zr, Gd and Lu; conventional values for the elements given as intervals; the
// classic mass numbers for elements without a standard weight). The second
// column is tests/data/atomic_weights_2024.tsv, which a test compares row by
// row.
// clang-format off
constexpr ElementRow kElementTable[] = {
    // symbol  classic        2024
    {u"H",   u"1.00794",    u"1.008"},
    {u"He",  u"4.002602",   u"4.002602"},
    {u"Li",  u"6.941",      u"6.94"},
    {u"Be",  u"9.012182",   u"9.0121831"},
    {u"B",   u"10.811",     u"10.81"},
    {u"C",   u"12.0107",    u"12.011"},
    {u"N",   u"14.00674",   u"14.007"},
    {u"O",   u"15.9994",    u"15.999"},
    {u"F",   u"18.9984032", u"18.998403162"},
    {u"Ne",  u"20.1797",    u"20.1797"},
    {u"Na",  u"22.98977",   u"22.98976928"},
    {u"Mg",  u"24.305",     u"24.305"},
    {u"Al",  u"26.981538",  u"26.9815384"},
    {u"Si",  u"28.0855",    u"28.085"},
    {u"P",   u"30.973761",  u"30.973761998"},
    {u"S",   u"32.066",     u"32.06"},
    {u"Cl",  u"35.4527",    u"35.45"},
    {u"Ar",  u"39.948",     u"39.95"},
    {u"K",   u"39.0983",    u"39.0983"},
    {u"Ca",  u"40.078",     u"40.078"},
    {u"Sc",  u"44.95591",   u"44.955907"},
    {u"Ti",  u"47.867",     u"47.867"},
    {u"V",   u"50.9415",    u"50.9415"},
    {u"Cr",  u"51.9961",    u"51.9961"},
    {u"Mn",  u"54.938049",  u"54.938043"},
    {u"Fe",  u"55.845",     u"55.845"},
    {u"Co",  u"58.9332",    u"58.933194"},
    {u"Ni",  u"58.6934",    u"58.6934"},
    {u"Cu",  u"63.546",     u"63.546"},
    {u"Zn",  u"65.39",      u"65.38"},
    {u"Ga",  u"69.723",     u"69.723"},
    {u"Ge",  u"72.61",      u"72.63"},
    {u"As",  u"74.9216",    u"74.921595"},
    {u"Se",  u"78.96",      u"78.971"},
    {u"Br",  u"79.904",     u"79.904"},
    {u"Kr",  u"83.8",       u"83.798"},
    {u"Rb",  u"85.4678",    u"85.4678"},
    {u"Sr",  u"87.62",      u"87.62"},
    {u"Y",   u"88.90585",   u"88.905838"},
    {u"Zr",  u"91.224",     u"91.222"},
    {u"Nb",  u"92.90638",   u"92.90637"},
    {u"Mo",  u"95.94",      u"95.95"},
    {u"Tc",  u"98",         u"98"},
    {u"Ru",  u"101.07",     u"101.07"},
    {u"Rh",  u"102.9055",   u"102.90549"},
    {u"Pd",  u"106.42",     u"106.42"},
    {u"Ag",  u"107.8682",   u"107.8682"},
    {u"Cd",  u"112.411",    u"112.414"},
    {u"In",  u"114.818",    u"114.818"},
    {u"Sn",  u"118.71",     u"118.71"},
    {u"Sb",  u"121.76",     u"121.76"},
    {u"Te",  u"127.6",      u"127.6"},
    {u"I",   u"126.90447",  u"126.90447"},
    {u"Xe",  u"131.29",     u"131.293"},
    {u"Cs",  u"132.90545",  u"132.90545196"},
    {u"Ba",  u"137.327",    u"137.327"},
    {u"La",  u"138.9055",   u"138.90547"},
    {u"Ce",  u"140.116",    u"140.116"},
    {u"Pr",  u"140.90765",  u"140.90766"},
    {u"Nd",  u"144.24",     u"144.242"},
    {u"Pm",  u"145",        u"145"},
    {u"Sm",  u"150.36",     u"150.36"},
    {u"Eu",  u"151.964",    u"151.964"},
    {u"Gd",  u"157.25",     u"157.249"},
    {u"Tb",  u"158.92534",  u"158.925354"},
    {u"Dy",  u"162.5",      u"162.5"},
    {u"Ho",  u"164.93032",  u"164.930329"},
    {u"Er",  u"167.26",     u"167.259"},
    {u"Tm",  u"168.93421",  u"168.934219"},
    {u"Yb",  u"173.04",     u"173.045"},
    {u"Lu",  u"174.967",    u"174.96669"},
    {u"Hf",  u"178.49",     u"178.486"},
    {u"Ta",  u"180.9479",   u"180.94788"},
    {u"W",   u"183.84",     u"183.84"},
    {u"Re",  u"186.207",    u"186.207"},
    {u"Os",  u"190.23",     u"190.23"},
    {u"Ir",  u"192.217",    u"192.217"},
    {u"Pt",  u"195.078",    u"195.084"},
    {u"Au",  u"196.96655",  u"196.96657"},
    {u"Hg",  u"200.59",     u"200.592"},
    {u"Tl",  u"204.3833",   u"204.38"},
    {u"Pb",  u"207.2",      u"207.2"},
    {u"Bi",  u"208.98038",  u"208.9804"},
    {u"Po",  u"209",        u"209"},
    {u"At",  u"210",        u"210"},
    {u"Rn",  u"222",        u"222"},
    {u"Fr",  u"223",        u"223"},
    {u"Ra",  u"226",        u"226"},
    {u"Ac",  u"227",        u"227"},
    {u"Th",  u"232.0381",   u"232.0377"},
    {u"Pa",  u"231.03588",  u"231.03588"},
    {u"U",   u"238.0289",   u"238.02891"},
    {u"Np",  u"237",        u"237"},
    {u"Pu",  u"244",        u"244"},
    {u"Am",  u"243",        u"243"},
    {u"Cm",  u"247",        u"247"},
    {u"Bk",  u"247",        u"247"},
    {u"Cf",  u"251",        u"251"},
    {u"Es",  u"252",        u"252"},
    {u"Fm",  u"257",        u"257"},
    {u"Md",  u"258",        u"258"},
    {u"No",  u"259",        u"259"},
    {u"Lr",  u"262",        u"262"},
    {u"Rf",  u"261",        u"261"},
    {u"Db",  u"262",        u"262"},
    {u"Sg",  u"263",        u"263"},
    {u"Bh",  u"262",        u"262"},
    {u"Hs",  u"265",        u"265"},
    {u"Mt",  u"266",        u"266"},
    // Deuterium is hydrogen 2 in either weights (decision 17).
    {u"D",   {},            {},             u"H", 2},
    // The exponent marker of a number is written back unchanged.
    {u"E",   u"E",          u"E"},
};
// clang-format on

constexpr std::size_t kElementCount = 109;

static_assert(std::size(kElementTable) <= 127);
constexpr SymbolGrid kSymbolGrid = symbolGridOf(kElementTable);

// Each row has a symbol of the lookup's shape, no symbol stands twice, the
// elements come first and only isotope rows lack mass texts.
constexpr bool wellFormed() {
    for (std::size_t i = 0; i < std::size(kElementTable); ++i) {
        const ElementRow& row = kElementTable[i];
        if (!isSymbolShape(row.symbol)) return false;
        if (kSymbolGrid[symbolCellOf(row.symbol)] != static_cast<int>(i))
            return false;  // a second row
        if (row.isIsotope() != (row.classicMass.empty() || row.mass2024.empty())) return false;
        if (i < kElementCount && (row.isIsotope() || row.symbol == u"E")) return false;
    }
    return std::size(kElementTable) > kElementCount;
}
static_assert(wellFormed());

// The row index of a symbol, or -1.
int indexOf(std::u16string_view symbol) {
    return rowIndexIn(kSymbolGrid, symbol);
}

// The mass text of one isotope, from the isotope table: what a label and a row
// of an isotope stand for. Empty when the table lacks the isotope.
std::u16string_view isotopeMassText(std::u16string_view element, int massNumber) {
    const Isotope* isotope = isotopeOf(element, massNumber);
    return isotope == nullptr ? std::u16string_view() : isotope->massText;
}

std::u16string_view massTextOf(const ElementRow& row, AtomicWeights table) {
    if (row.isIsotope()) return isotopeMassText(row.isotopeElement, row.isotopeMassNumber);
    return table == AtomicWeights::Iupac2024 ? row.mass2024 : row.classicMass;
}

}  // namespace

std::span<const ElementRow> elementTable() {
    return kElementTable;
}

const ElementRow* elementRowOf(std::u16string_view symbol) {
    const int index = indexOf(symbol);
    return index < 0 ? nullptr : &kElementTable[index];
}

const ElementRow* isotopeRowOf(std::u16string_view symbol) {
    const ElementRow* row = elementRowOf(symbol);
    return row != nullptr && row->isIsotope() ? row : nullptr;
}

std::u16string_view isotopeSymbolOf(std::u16string_view element, int massNumber) {
    for (const ElementRow& row : std::span(kElementTable).subspan(kElementCount)) {
        if (row.isotopeMassNumber == massNumber && row.isotopeElement == element) {
            return row.symbol;
        }
    }
    return {};
}

bool elementTableHolds(std::u16string_view symbol) {
    return indexOf(symbol) >= 0;
}

bool isElementSymbol(std::u16string_view symbol) {
    const int index = indexOf(symbol);
    return index >= 0 && index < static_cast<int>(kElementCount);
}

std::optional<double> atomicMassValueOf(std::u16string_view symbol, AtomicWeights table) {
    // Both weights as numbers, read once; NaN for "E".
    struct Values {
        std::array<double, std::size(kElementTable)> classic, today;
    };
    static const Values values = [] {
        Values v{};
        for (std::size_t i = 0; i < std::size(kElementTable); ++i) {
            const ElementRow& row = kElementTable[i];
            v.classic[i] = readNumberText(massTextOf(row, AtomicWeights::Classic), u'.')
                               .value_or(std::nan(""));
            v.today[i] = readNumberText(massTextOf(row, AtomicWeights::Iupac2024), u'.')
                             .value_or(std::nan(""));
        }
        return v;
    }();
    const int index = indexOf(symbol);
    if (index < 0) return std::nullopt;
    const double mass = (table == AtomicWeights::Iupac2024 ? values.today : values.classic)[index];
    if (std::isnan(mass)) return std::nullopt;
    return mass;
}

std::u16string_view atomicMassOf(std::u16string_view symbol, AtomicWeights table) {
    const int index = indexOf(symbol);
    return index < 0 ? std::u16string_view() : massTextOf(kElementTable[index], table);
}

void Engine::findAtomicMass() {
    if (!symbolText.empty() && symbolText[0] == u'[') {
        // An isotope label stands for its isotope's mass (decision 17).
        const auto label = isotopeLabelAt(symbolText, 0);
        const std::u16string_view mass =
            label ? isotopeMassText(label->element, label->massNumber) : std::u16string_view();
        if (mass.empty()) {
            workText = symbolText;
            workText += u" isn't in the isotope table!";
            symbolOk = false;
        } else {
            massText.assign(mass);
        }
    } else if (const std::u16string_view mass = atomicMassOf(symbolText, atomicWeights);
               mass.empty()) {
        workText = symbolText;
        workText += u" isn't chemical symbol!";
        symbolOk = false;
    } else {
        massText.assign(mass);
    }
    // The point of a mass becomes the user's separator. After a miss massText
    // still holds the previous mass, which already carries it.
    if (decimalSep == u',') {
        const auto point = massText.find(u'.');
        if (point != std::u16string::npos) massText[point] = decimalSep;
    }
}

}  // namespace quorvane
