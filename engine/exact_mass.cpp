#include "engine/exact_mass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/append_buffer.h"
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

// Formulas hold a few kinds of atom: what is worked out for each kind goes
// into room on the stack where it fits, into the heap otherwise.
constexpr std::size_t kFewKinds = 16;

template <typename T>
class RoomPerKind {
  public:
    explicit RoomPerKind(std::size_t kinds) {
        if (kinds <= kFewKinds) {
            room_ = std::span(few_.data(), kinds);
        } else {
            many_.resize(kinds);
            room_ = many_;
        }
    }
    RoomPerKind(const RoomPerKind&) = delete;
    RoomPerKind& operator=(const RoomPerKind&) = delete;

    std::span<T> span() { return room_; }

  private:
    std::array<T, kFewKinds> few_;
    std::vector<T> many_;
    std::span<T> room_;
};

template <typename Mass>
std::optional<double> sumOver(const IsotopicFormula& formula, Mass massOf) {
    // Every isotope is looked up before the first addition: across a call the
    // running sum would go through memory at every atom.
    RoomPerKind<const Isotope*> room(formula.atoms.size());
    const std::span<const Isotope*> isotopes = room.span();
    for (std::size_t k = 0; k < isotopes.size(); ++k) {
        isotopes[k] = countedIsotope(formula.atoms[k].kind);
        if (isotopes[k] == nullptr) return std::nullopt;
    }
    double sum = 0;
    for (std::size_t k = 0; k < isotopes.size(); ++k) {
        sum += formula.atoms[k].count * massOf(*isotopes[k]);
    }
    return sum;
}

// An element symbol's one or two letters as one number, so that a symbol is
// told by a switch or one comparison; 0 for a longer or empty text.
constexpr std::uint32_t lettersOf(std::u16string_view symbol) {
    if (symbol.empty() || symbol.size() > 2) return 0;
    return static_cast<std::uint32_t>(symbol[0]) << 16 | (symbol.size() > 1 ? symbol[1] : 0);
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

// The number of decimal digits of a whole number.
constexpr std::size_t digitCount(std::uint64_t whole) {
    std::size_t digits = 1;
    for (std::uint64_t bound = 10; whole >= bound && digits < 20; bound *= 10) ++digits;
    return digits;
}

// Writes exactly `digits` digits of a whole number (leading zeros where it has
// fewer) from `first` on, and returns their end. Numbers are written in place
// into an AppendBuffer: each append to a string would cost more than the
// digits themselves.
template <typename Char>
Char* writeDigits(std::uint64_t whole, std::size_t digits, Char* first) {
    Char* const end = first + digits;
    Char* at = end;
    while (at - first >= 2) {
        const std::size_t pair = 2 * (whole % 100);
        whole /= 100;
        *--at = static_cast<Char>(kDigitPairs[pair + 1]);
        *--at = static_cast<Char>(kDigitPairs[pair]);
    }
    if (at != first) *--at = static_cast<Char>('0' + whole % 10);
    return end;
}

// Room for a sign, the 20 digits of the largest whole number, a separator and
// nine decimals.
constexpr std::size_t kNumberRoom = 32;

// The display's rounding of the 15-digit result text to `decimals` places,
// halves away from zero, done on the double where that cannot differ: unless
// the value lies so near a half that the 15-digit rounding might tip it.
// False where the general way must decide.
template <typename Text>
bool fixedDecimalsQuickly(double value, int decimals, char16_t decimalSep,
                          AppendBuffer<Text>& out) {
    using Char = typename Text::value_type;
    if (decimals < 1 || decimals > 9) return false;
    const double size = std::abs(value);
    const double scaled = size * kPowersOfTen[decimals];
    if (!(scaled < 1e15)) return false;  // also NaN
    // Below 1e15 the cast is exact and rounds down, as floor does, only cheaper.
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    // The result text moves the value by at most half its 15th digit.
    const double margin = scaled * 1e-14 + 1e-9;
    if (std::abs(fraction - 0.5) <= margin) return false;
    const std::uint64_t rounded = whole + (fraction > 0.5 ? 1 : 0);
    const std::uint64_t unit = kWholePowersOfTen[decimals];
    const std::uint64_t integer = rounded / unit;
    Char* at = out.room(kNumberRoom);
    if (value < 0) *at++ = static_cast<Char>('-');  // as the display: -0.001 shows -0.00
    at = writeDigits(integer, digitCount(integer), at);
    *at++ = static_cast<Char>(decimalSep);
    at = writeDigits(rounded % unit, static_cast<std::size_t>(decimals), at);
    out.wrote(at);
    return true;
}

// A count as a result text; whole counts, the usual ones, without the general way.
template <typename Text>
void appendCount(double count, char16_t decimalSep, AppendBuffer<Text>& out) {
    using Char = typename Text::value_type;
    const double size = std::abs(count);
    const auto whole = size < 1e15 ? static_cast<std::uint64_t>(size) : 0;  // not for NaN
    if (size < 1e15 && static_cast<double>(whole) == size) {
        Char* at = out.room(kNumberRoom);
        if (count < 0) *at++ = static_cast<Char>('-');
        out.wrote(writeDigits(whole, digitCount(whole), at));
    } else {
        out.put(std::u16string_view(resultText(count, decimalSep)));  // ASCII
    }
}

template <typename Text>
void appendFixed(double value, int decimals, char16_t decimalSep, AppendBuffer<Text>& out) {
    if (fixedDecimalsQuickly(value, decimals, decimalSep, out)) return;
    out.put(std::u16string_view(formatResult(resultText(value, decimalSep), NumberFormat::General,
                                             decimals, false, decimalSep,
                                             Separators::forDecimal(decimalSep))
                                    .text));  // ASCII
}

template <typename Text>
void appendHill(const IsotopicFormula& formula, char16_t decimalSep, AppendBuffer<Text>& out) {
    constexpr std::uint32_t kCarbon = lettersOf(u"C");
    constexpr std::uint32_t kHydrogen = lettersOf(u"H");
    const bool carbon =
        std::any_of(formula.atoms.begin(), formula.atoms.end(),
                    [](const AtomCount& atom) { return lettersOf(atom.kind.element) == kCarbon; });
    // Hill order as one number per kind of atom: C first and H second where
    // there is carbon, then the symbols by their letters; an element's natural
    // atoms (mass number 0) before its isotopes by mass number.
    auto keyOf = [&](const AtomKind& kind) {
        const std::uint32_t letters = lettersOf(kind.element);
        const std::uint64_t rank = carbon && letters == kCarbon     ? 0
                                   : carbon && letters == kHydrogen ? 1
                                                                    : 2;
        return rank << 56 | std::uint64_t{letters} << 24 |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(kind.massNumber));
    };
    struct Placed {
        std::uint64_t key;
        const AtomCount* atom;
    };
    // Sorted in place where they fit.
    RoomPerKind<Placed> room(formula.atoms.size());
    const std::span<Placed> order = room.span();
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
        const AtomKind& kind = placed.atom->kind;
        if (kind.isLabelled()) {
            out.put(std::u16string_view(atomText(kind)));  // «[13C]», «D»
        } else {
            out.put(std::u16string_view(kind.element));
        }
        if (placed.atom->count != 1) appendCount(placed.atom->count, decimalSep, out);
    }
    if (formula.charge != 0) {
        out.put(' ');
        out.put(std::u16string_view(chargeText(formula.charge)));
    }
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
        double weight = 0;
        switch (lettersOf(atom.kind.element)) {
            case lettersOf(u"C"):
            case lettersOf(u"Si"):
                weight = 1;
                break;
            case lettersOf(u"H"):  // labelled hydrogen, D, among them
            case lettersOf(u"F"):
            case lettersOf(u"Cl"):
            case lettersOf(u"Br"):
            case lettersOf(u"I"):
                weight = -0.5;
                break;
            case lettersOf(u"N"):
            case lettersOf(u"P"):
                weight = 0.5;
                break;
            case lettersOf(u"O"):
            case lettersOf(u"S"):
                break;
            default:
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
    AppendBuffer buffer(out);
    appendHill(formula, decimalSep, buffer);
}

void appendHillFormula(const IsotopicFormula& formula, char16_t decimalSep,
                       AppendBuffer<std::string>& ascii) {
    appendHill(formula, decimalSep, ascii);
}

std::u16string fixedDecimalsText(double value, int decimals, char16_t decimalSep) {
    std::u16string text;
    appendFixedDecimals(value, decimals, decimalSep, text);
    return text;
}

void appendFixedDecimals(double value, int decimals, char16_t decimalSep, std::u16string& out) {
    AppendBuffer buffer(out);
    appendFixed(value, decimals, decimalSep, buffer);
}

void appendFixedDecimals(double value, int decimals, char16_t decimalSep, std::string& ascii) {
    AppendBuffer buffer(ascii);
    appendFixed(value, decimals, decimalSep, buffer);
}

void appendFixedDecimals(double value, int decimals, char16_t decimalSep,
                         AppendBuffer<std::string>& ascii) {
    appendFixed(value, decimals, decimalSep, ascii);
}

void appendNumberText(double value, char16_t decimalSep, std::u16string& out) {
    AppendBuffer buffer(out);
    appendCount(value, decimalSep, buffer);
}

void appendNumberText(double value, char16_t decimalSep, std::string& ascii) {
    AppendBuffer buffer(ascii);
    appendCount(value, decimalSep, buffer);
}

void appendNumberText(double value, char16_t decimalSep, AppendBuffer<std::string>& ascii) {
    appendCount(value, decimalSep, ascii);
}

}  // namespace quorvane
