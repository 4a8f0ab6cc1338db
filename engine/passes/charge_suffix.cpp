/*
 * Recognises an ionic charge at the end of an entry, decides whether the formula before it can
 * carry one, and writes the electron mass the charge adds or removes. The first step reads the
 * text as typed and hands back positions in it; the check reads the calculation form, where an
 * opening "[" may already be "(", and depends on the first step's afterBracket to know which
 * bracket rule applies. The charge itself passes on as a signed number.
 */
#include "engine/passes/charge_suffix.h"

#include "engine/elements/isotope_label.h"
#include "engine/elements/isotope_table.h"
#include "engine/numbers/char_classes.h"
#include "engine/passes/chemist_notation.h"

namespace quorvane {
namespace {

constexpr bool isBlank(char16_t c) {
    return c <= u' ';
}

// More than this many digits is no charge a chemist writes.
constexpr std::size_t kLongestChargeNumber = 4;

}  // namespace

std::optional<ChargeSuffix> findChargeSuffix(std::u16string_view typed) {
    std::size_t end = typed.size();
    while (end > 0 && isBlank(typed[end - 1])) --end;
    if (end < 2 || (typed[end - 1] != u'+' && typed[end - 1] != u'-')) return std::nullopt;
    const bool positive = typed[end - 1] == u'+';
    const std::size_t digitsEnd = end - 1;
    std::size_t digits = digitsEnd;
    while (digits > 0 && isDigit(typed[digits - 1])) --digits;
    int size = 1;
    if (digits < digitsEnd) {
        // The length is tested before the number is built, so size stays at 9999 or below and
        // cannot overflow. A leading zero rejects both "^0+" and "^02+".
        if (digitsEnd - digits > kLongestChargeNumber || typed[digits] == u'0') {
            return std::nullopt;
        }
        size = 0;
        for (std::size_t i = digits; i < digitsEnd; ++i) size = size * 10 + (typed[i] - u'0');
    }
    // Also guards the index below: in "12+" the digits reach the start and nothing precedes them.
    if (digits == 0) return std::nullopt;
    const int charge = positive ? size : -size;
    const char16_t before = typed[digits - 1];
    // «SO4^2-» has digits at 4 and "^" at 3, giving formulaEnd 3, end 6 and charge -2. In «NH4+»
    // the 4 is taken as digits, "H" precedes it, and no charge is found.
    if (before == u'^') return ChargeSuffix{digits - 1, end, charge, false};
    if (before != u']') return std::nullopt;
    std::size_t start = 0;
    while (start < typed.size() && isBlank(typed[start])) ++start;
    if (start >= typed.size() || typed[start] != u'[') return std::nullopt;
    return ChargeSuffix{digits, end, charge, true};
}

bool isChargedFormula(std::u16string_view marked, char16_t decimalSep, bool afterBracket) {
    const std::size_t n = marked.size();
    if (n == 0) return false;
    if (!(isUpper(marked[0]) || marked[0] == u'[' || marked[0] == u'(')) return false;
    if (afterBracket) {
        if (marked[0] == u'[') {
            const auto label = isotopeLabelAt(marked, 0);
            if (!label || label->end != n) return false;
        } else if (marked[0] != u'(' || marked[n - 1] != u')') {
            return false;
        }
    }
    int depth = 0;
    bool anySymbol = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = marked[i];
        const char16_t prev = i > 0 ? marked[i - 1] : 0;
        if (isUpper(c)) {
            const bool secondLetter = i + 1 < n && isLower(marked[i + 1]);
            if (c == u'E' && !secondLetter) return false;  // an exponent, not a symbol
            if (secondLetter) ++i;
            anySymbol = true;
        } else if (c == u'[') {
            const auto label = isotopeLabelAt(marked, i);
            if (!label) return false;
            // One short of the label's end, because the loop's ++i steps past it.
            i = label->end - 1;
            anySymbol = true;
        } else if (isDigit(c) || c == decimalSep) {
            if (prev == 0 || prev == u'(') return false;  // a number added, not a count
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // Failing as soon as the depth drops below 0 rejects "A)(B", whose brackets balance in
            // number but not in order.
            if (--depth < 0) return false;
            // In the "]" form the first bracket closes last, and only there.
            if (afterBracket && depth == 0 && marked[0] == u'(' && i + 1 != n) return false;
        } else if (isHydrateDot(c)) {
            // Inside brackets only: «CuSO4·5H2O^2+» would charge the water alone.
            if (depth == 0 ||
                hydratePartStart(marked, i, decimalSep) == std::u16string_view::npos) {
                return false;
            }
        } else {
            return false;
        }
    }
    return depth == 0 && anySymbol;
}

void appendElectronTerm(int charge, char16_t decimalSep, std::u16string& out) {
    if (charge == 0) return;
    // The term is minus the charge times the electron's mass.
    out += charge > 0 ? u"+-" : u"+";
    const int size = charge > 0 ? charge : -charge;
    if (size != 1) {
        const std::size_t digits = out.size();
        // Digits come out lowest first and each goes in at the same place, so 12 is written "2",
        // then "12".
        for (int rest = size; rest > 0; rest /= 10) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(digits),
                       static_cast<char16_t>(u'0' + rest % 10));
        }
        out += u'*';
    }
    const std::size_t at = out.size();
    out += kElectronMassText;
    // Relies on the mass text having one digit before its point.
    if (decimalSep != u'.') out[at + 1] = decimalSep;
}

}  // namespace quorvane
