// The first two passes for the common entry, a formula typed as chemists
// write it: what the rules would do to such a text is known in advance, so it
// is done in one plain scan. Any other text goes through the rules character
// by character. A setting that changes what the rules do to a plain formula
// must turn these off.
#include <algorithm>
#include <string_view>

#include "engine/numbers/char_classes.h"
#include "engine/passes/engine.h"

namespace quorvane {
void Engine::normalizeEntry() {
    if (!normalizeEntryQuickly()) normalizeEntryCharByChar();
}

void Engine::translateFormula() {
    if (!translateFormulaQuickly()) translateFormulaCharByChar();
}

// An entry that the normalizer's rules leave exactly as it stands: letters in
// the case the symbol rules want, digits, the decimal separator, brackets and
// the operators "+", "*", "/", "^", with none of the sequences that the rules
// fold or drop. No minus, no function, no blank.
bool Engine::normalizeEntryQuickly() {
    const std::u16string_view entry(workText);
    const std::size_t n = entry.size();
    // A "+" at the end may be a charge («NH4^2+», «[NH4]+»: decision 17), which
    // the rules read; every other charge holds a "-", "^+" or "]".
    if (n > 0 && entry[n - 1] == u'+') return false;
    auto nextIs = [&](std::size_t i, char16_t c) { return i + 1 < n && entry[i + 1] == c; };
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = entry[i];
        if (isUpper(c)) {
            if (c == u'E' && nextIs(i, u'+')) return false;  // "1E+5" loses its plus
            continue;
        }
        if (isDigit(c) || c == decimalSep || c == u')') continue;
        if (isLower(c)) {
            // Kept only as the second letter of a symbol, so never the "l" of
            // "ln" or "lo" (whose second letter would follow a lower-case one).
            if (i == 0 || !isUpper(entry[i - 1])) return false;
            if (c == u'e' && nextIs(i, u'+')) return false;
            continue;
        }
        if (c == u'(' || c == u'*' || c == u'/' || c == u'^' || c == u'+') {
            if (nextIs(i, u'+')) return false;               // a plus after an operator is dropped
            if (c == u'*' && nextIs(i, u'*')) return false;  // "**" is "^"
            if (c == u'(' && nextIs(i, u')')) return false;  // an empty pair is dropped
            if (c == u'+' && i == 0) return false;           // a leading plus is dropped
            continue;
        }
        return false;
    }
    markedText = workText;
    passText = workText;
    charge = 0;
    return true;
}

// A formula of element symbols, counts and brackets, nothing else: the first
// pass joins symbols and brackets with "+" and counts with "*", the second puts
// the masses in. Lookups go through findAtomicMass as the rules have them; on
// a symbol the table does not hold everything is left to the rules, which meet
// it the same way.
bool Engine::translateFormulaQuickly() {
    if (!symbolOk || charge != 0) return false;  // a charge's term is the rules' (decision 17)
    const std::u16string_view formula(markedText);
    const std::size_t n = formula.size();

    // The first pass's text, in passText until it replaces markedText. Each
    // character gains at most one operator before it; written through a pointer
    // into room made beforehand, as character-by-character appends cost more.
    // The shape is checked on the way (passText and workText are the rules' to
    // set again when it is not this one).
    std::u16string& joined = passText;
    joined.resize(2 * n);
    char16_t* out = joined.data();
    bool anySymbol = false;
    bool inGroup = false;  // from the first symbol or bracket on: counts multiply
    char16_t prev = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = formula[i];
        if (isUpper(c)) {
            // A bare "E" is a number's exponent marker; "Es", "Er", "Eu" are elements.
            if (c == u'E' && !(i + 1 < n && isLower(formula[i + 1]))) return false;
            anySymbol = inGroup = true;
            if (prev != 0 && prev != u'(') *out++ = u'+';
        } else if (c == u'(') {
            inGroup = true;
            if (prev != 0 && prev != u'(') *out++ = u'+';
        } else if (isDigit(c)) {
            if (inGroup && !isDigit(prev) && prev != u'(') *out++ = u'*';
        } else if (isLower(c)) {
            if (!isUpper(prev)) return false;  // only the second letter of a symbol
        } else if (c != u')') {
            return false;
        }
        *out++ = c;
        prev = c;
    }
    if (!anySymbol) return false;
    joined.resize(static_cast<std::size_t>(out - joined.data()));

    // A character of the first pass becomes one, or a symbol its mass: room
    // for masses of a few characters, made larger when they are longer.
    const std::size_t m = joined.size();
    workText.resize(4 * m + 16);
    char16_t* masses = workText.data();
    for (std::size_t i = 0; i < m; ++i) {
        const char16_t c = joined[i];
        if (!isUpper(c)) {
            *masses++ = c;
            continue;
        }
        symbolText.assign(1, c);
        if (i + 1 < m && isLower(joined[i + 1])) symbolText.push_back(joined[++i]);
        findAtomicMass();
        if (!symbolOk) {
            symbolOk = true;  // the rules look it up again and stop there
            return false;
        }
        const auto used = static_cast<std::size_t>(masses - workText.data());
        if (workText.size() - used < massText.size() + m) {  // longer masses than thought
            workText.resize(2 * workText.size() + massText.size() + m);
            masses = workText.data() + used;
        }
        masses = std::copy(massText.begin(), massText.end(), masses);
    }
    workText.resize(static_cast<std::size_t>(masses - workText.data()));
    markedText.swap(joined);
    passText = workText;  // no function markers, so the display form is the same
    return true;
}

}  // namespace quorvane
