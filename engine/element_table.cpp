#include "engine/element_table.h"

#include <array>
#include <cmath>

#include "engine/atomic_weights_2024.h"
#include "engine/engine.h"
#include "engine/isotope_label.h"
#include "engine/isotope_table.h"
#include "engine/number_text.h"

namespace quorvane {
namespace {

// Elements 1 to 109 in the order of their atomic numbers, then "E".
// clang-format off
constexpr ElementMass kElements[] = {
    {u"H", u"1.00794"},     {u"He", u"4.002602"},   {u"Li", u"6.941"},      {u"Be", u"9.012182"},
    {u"B", u"10.811"},      {u"C", u"12.0107"},     {u"N", u"14.00674"},    {u"O", u"15.9994"},
    {u"F", u"18.9984032"},  {u"Ne", u"20.1797"},    {u"Na", u"22.98977"},   {u"Mg", u"24.305"},
    {u"Al", u"26.981538"},  {u"Si", u"28.0855"},    {u"P", u"30.973761"},   {u"S", u"32.066"},
    {u"Cl", u"35.4527"},    {u"Ar", u"39.948"},     {u"K", u"39.0983"},     {u"Ca", u"40.078"},
    {u"Sc", u"44.95591"},   {u"Ti", u"47.867"},     {u"V", u"50.9415"},     {u"Cr", u"51.9961"},
    {u"Mn", u"54.938049"},  {u"Fe", u"55.845"},     {u"Co", u"58.9332"},    {u"Ni", u"58.6934"},
    {u"Cu", u"63.546"},     {u"Zn", u"65.39"},      {u"Ga", u"69.723"},     {u"Ge", u"72.61"},
    {u"As", u"74.9216"},    {u"Se", u"78.96"},      {u"Br", u"79.904"},     {u"Kr", u"83.8"},
    {u"Rb", u"85.4678"},    {u"Sr", u"87.62"},      {u"Y", u"88.90585"},    {u"Zr", u"91.224"},
    {u"Nb", u"92.90638"},   {u"Mo", u"95.94"},      {u"Tc", u"98"},         {u"Ru", u"101.07"},
    {u"Rh", u"102.9055"},   {u"Pd", u"106.42"},     {u"Ag", u"107.8682"},   {u"Cd", u"112.411"},
    {u"In", u"114.818"},    {u"Sn", u"118.71"},     {u"Sb", u"121.76"},     {u"Te", u"127.6"},
    {u"I", u"126.90447"},   {u"Xe", u"131.29"},     {u"Cs", u"132.90545"},  {u"Ba", u"137.327"},
    {u"La", u"138.9055"},   {u"Ce", u"140.116"},    {u"Pr", u"140.90765"},  {u"Nd", u"144.24"},
    {u"Pm", u"145"},        {u"Sm", u"150.36"},     {u"Eu", u"151.964"},    {u"Gd", u"157.25"},
    {u"Tb", u"158.92534"},  {u"Dy", u"162.5"},      {u"Ho", u"164.93032"},  {u"Er", u"167.26"},
    {u"Tm", u"168.93421"},  {u"Yb", u"173.04"},     {u"Lu", u"174.967"},    {u"Hf", u"178.49"},
    {u"Ta", u"180.9479"},   {u"W", u"183.84"},      {u"Re", u"186.207"},    {u"Os", u"190.23"},
    {u"Ir", u"192.217"},    {u"Pt", u"195.078"},    {u"Au", u"196.96655"},  {u"Hg", u"200.59"},
    {u"Tl", u"204.3833"},   {u"Pb", u"207.2"},      {u"Bi", u"208.98038"},  {u"Po", u"209"},
    {u"At", u"210"},        {u"Rn", u"222"},        {u"Fr", u"223"},        {u"Ra", u"226"},
    {u"Ac", u"227"},        {u"Th", u"232.0381"},   {u"Pa", u"231.03588"},  {u"U", u"238.0289"},
    {u"Np", u"237"},        {u"Pu", u"244"},        {u"Am", u"243"},        {u"Cm", u"247"},
    {u"Bk", u"247"},        {u"Cf", u"251"},        {u"Es", u"252"},        {u"Fm", u"257"},
    {u"Md", u"258"},        {u"No", u"259"},        {u"Lr", u"262"},        {u"Rf", u"261"},
    {u"Db", u"262"},        {u"Sg", u"263"},        {u"Bh", u"262"},        {u"Hs", u"265"},
    {u"Mt", u"266"},        {u"E", u"E"},
};
// clang-format on

// Symbols are one upper-case letter and at most one lower-case letter, so a
// 26 x 27 grid indexed by the two letters finds any of them in one step.
constexpr int kNoSecondLetter = 26;

constexpr int slotOf(char16_t first, char16_t second) {
    return (first - u'A') * 27 + (second == 0 ? kNoSecondLetter : second - u'a');
}

// The slot grid below serves both tables, so they must list the same symbols in
// the same order.
constexpr bool sameSymbols() {
    if (std::size(kElements) != std::size(kAtomicWeights2024)) return false;
    for (std::size_t i = 0; i < std::size(kElements); ++i) {
        if (kElements[i].symbol != kAtomicWeights2024[i].symbol) return false;
    }
    return true;
}
static_assert(sameSymbols());

constexpr auto kSlots = [] {
    std::array<signed char, 26 * 27> slots{};
    for (auto& s : slots) s = -1;
    for (int i = 0; i < static_cast<int>(std::size(kElements)); ++i) {
        const auto& symbol = kElements[i].symbol;
        slots[slotOf(symbol[0], symbol.size() > 1 ? symbol[1] : 0)] = static_cast<signed char>(i);
    }
    return slots;
}();

// Deuterium's row, after the table's.
constexpr int kDeuteriumSlot = static_cast<int>(std::size(kElements));

// The row of a symbol, or -1.
int indexOf(std::u16string_view symbol) {
    if (symbol.empty() || symbol.size() > 2) return -1;
    const char16_t first = symbol[0];
    const char16_t second = symbol.size() > 1 ? symbol[1] : 0;
    if (first == u'D' && second == 0) return kDeuteriumSlot;
    if (first < u'A' || first > u'Z') return -1;
    if (second != 0 && (second < u'a' || second > u'z')) return -1;
    return kSlots[slotOf(first, second)];
}

}  // namespace

std::optional<double> atomicMassValueOf(std::u16string_view symbol, AtomicWeights table) {
    // Both tables as numbers, read once; NaN for "E".
    struct Values {
        std::array<double, std::size(kElements) + 1> classic, today;
    };
    static const Values values = [] {
        Values v{};
        for (std::size_t i = 0; i < std::size(kElements); ++i) {
            v.classic[i] = readNumberText(kElements[i].mass, u'.').value_or(std::nan(""));
            v.today[i] = readNumberText(kAtomicWeights2024[i].mass, u'.').value_or(std::nan(""));
        }
        v.classic.back() = v.today.back() = *readNumberText(deuteriumMassText(), u'.');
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
    if (index < 0) return {};
    // D is deuterium, the isotope [2H], whichever weights are chosen (decision 17).
    if (index == kDeuteriumSlot) return deuteriumMassText();
    return table == AtomicWeights::Iupac2024 ? kAtomicWeights2024[index].mass
                                             : kElements[index].mass;
}

std::u16string_view deuteriumMassText() {
    return isotopeOf(u"H", 2)->massText;
}

void Engine::findAtomicMass() {
    if (!symbolText.empty() && symbolText[0] == u'[') {
        // An isotope label stands for its isotope's mass (decision 17).
        const auto label = isotopeLabelAt(symbolText, 0);
        const Isotope* isotope = label ? isotopeOf(label->element, label->massNumber) : nullptr;
        if (isotope == nullptr) {
            workText = symbolText;
            workText += u" isn't in the isotope table!";
            symbolOk = false;
        } else {
            massText.assign(isotope->massText);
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
