#include "engine/composition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/char_classes.h"
#include "engine/element_table.h"
#include "engine/engine.h"
#include "engine/isotope_label.h"
#include "engine/isotope_table.h"
#include "engine/number_format.h"
#include "engine/number_text.h"
#include "engine/plain_formula.h"

namespace quorvane {
namespace {

// A value of the arithmetic: a constant plus one coefficient per element.
struct Linear {
    double constant = 0;
    std::vector<double> coefficients;  // empty or all zero: a constant

    bool isConstant() const {
        return std::all_of(coefficients.begin(), coefficients.end(),
                           [](double c) { return c == 0; });
    }
};

// Values that carry elements stand in the text as one character each from the
// private use area, so that the operand scans see one operand where the
// evaluator sees the value's number text. Constants stay number texts.
constexpr char16_t kFirstSlot = u'\uE000';
constexpr char16_t kLastSlot = u'\uF8FF';

bool isSlot(char16_t c) {
    return c >= kFirstSlot && c <= kLastSlot;
}
bool hasMarker(std::u16string_view text) {
    return text.find_first_of(u"<>") != text.npos;
}

// The evaluator's arithmetic over the first-pass text, with values that carry
// elements. Any step at which the evaluator would stop with a message, or at
// which the value leaves the linear form, ends it with no composition.
class LinearEvaluator {
  public:
    LinearEvaluator(char16_t decimalSep, std::vector<double> masses)
        : decimalSep_(decimalSep), masses_(std::move(masses)) {
        for (std::size_t k = 0; k < masses_.size(); ++k) {
            Linear element;
            element.coefficients.assign(masses_.size(), 0);
            element.coefficients[k] = 1;
            slots_.push_back(std::move(element));
        }
    }

    // The bracket cycles: the innermost group first, its value in its place.
    std::optional<Linear> evaluate(std::u16string text) {
        while (true) {
            const std::size_t firstClose = text.find(u')');
            const std::size_t firstOpen = text.find(u'(');
            if (firstOpen != text.npos && (firstClose == text.npos || firstOpen > firstClose)) {
                return std::nullopt;
            }
            if (firstClose == text.npos) {
                if (!evaluateGroup(text)) return std::nullopt;
                return valueOf(text);
            }
            const std::size_t groupOpen = text.rfind(u'(', firstClose);
            if (groupOpen == text.npos) return std::nullopt;
            std::u16string group = text.substr(groupOpen + 1, firstClose - groupOpen - 1);
            if (!evaluateGroup(group)) return std::nullopt;
            text.replace(groupOpen, firstClose - groupOpen + 1, group);
        }
    }

  private:
    // The operator passes: "^", "/", "*", "+", each from left to right.
    bool evaluateGroup(std::u16string& group) {
        for (const char16_t op : {u'^', u'/', u'*', u'+'}) {
            while (true) {
                const std::size_t opPos = findOperation(group, op);
                if (opPos == group.npos) break;
                std::size_t leftStart = 0;
                for (std::size_t k = opPos; k-- > 0;) {
                    if (!isOperatorChar(group[k])) continue;
                    if (k == 0) return false;
                    if (group[k - 1] == u'^' || group[k - 1] == u'E') continue;
                    leftStart = k + 1;
                    break;
                }
                std::size_t rightEnd = group.size();
                for (std::size_t k = opPos + 1; k < group.size(); ++k) {
                    if (!isOperatorChar(group[k])) continue;
                    if (group[k - 1] == u'^' || group[k - 1] == u'E') continue;
                    rightEnd = k;
                    break;
                }
                const std::u16string_view view(group);
                const std::u16string_view left = view.substr(leftStart, opPos - leftStart);
                const std::u16string_view right = view.substr(opPos + 1, rightEnd - opPos - 1);

                // Logarithms on both operands, as the evaluator takes them.
                std::optional<Linear> a, b;
                if (hasMarker(left)) {
                    a = logarithmOf(left);
                    if (!a) return false;
                }
                if (right.size() > 1 && hasMarker(right)) {
                    b = logarithmOf(right);
                    if (!b) return false;
                }
                if (!a) a = valueOf(left);
                if (!a) return false;
                if (!b) b = valueOf(right);
                if (!b) return false;
                const std::optional<Linear> result = operate(op, *a, *b);
                if (!result) return false;
                const std::optional<std::u16string> written = write(*result);
                if (!written) return false;
                group.replace(leftStart, rightEnd - leftStart, *written);
            }
        }
        return true;
    }

    // A "+" right after the first "E" is the sign of an exponent; with no "E",
    // a "+" at the very start is passed over as well.
    static std::size_t findOperation(const std::u16string& group, char16_t op) {
        const std::size_t p = group.find(op);
        if (op != u'+' || p == group.npos) return p;
        const std::size_t e = group.find(u'E');
        const bool exponentSign = e == group.npos ? p == 0 : p == e + 1;
        return exponentSign ? group.find(u'+', p + 1) : p;
    }

    // An operand: a number text, or a value with elements, alone or after one sign.
    std::optional<Linear> valueOf(std::u16string_view text) const {
        const std::size_t slot = std::find_if(text.begin(), text.end(), isSlot) - text.begin();
        if (slot == text.size()) {
            const std::optional<double> v = readNumberText(text, decimalSep_);
            if (!v) return std::nullopt;
            return Linear{*v, {}};
        }
        std::size_t begin = 0, end = text.size();
        while (begin < end && text[begin] == u' ') ++begin;
        while (end > begin && text[end - 1] == u' ') --end;
        const std::u16string_view core = text.substr(begin, end - begin);
        Linear value = slots_[text[slot] - kFirstSlot];
        if (core.size() == 1) return value;
        // A sign before a value glues to its number text: "-" before a negative
        // value is no number for the evaluator.
        if (core.size() != 2 || (core[0] != u'-' && core[0] != u'+') || realValue(value) < 0) {
            return std::nullopt;
        }
        if (core[0] == u'-') scale(value, -1);
        return value;
    }

    // The logarithm of an operand whose first character stands for the marker.
    std::optional<Linear> logarithmOf(std::u16string_view x) const {
        if (std::any_of(x.begin(), x.end(), isSlot)) return std::nullopt;
        if (x.size() > 1 && x[1] == u'-') return std::nullopt;
        const std::optional<double> v = readNumberText(x.substr(1), decimalSep_);
        if (!v || *v == 0) return std::nullopt;
        const bool natural = x.find(u'<') != x.npos;
        return Linear{natural ? std::log(*v) : std::log10(*v), {}};
    }

    std::optional<Linear> operate(char16_t op, Linear a, const Linear& b) const {
        const bool aConstant = a.isConstant();
        const bool bConstant = b.isConstant();
        switch (op) {
            case u'^':
                if (!aConstant || !bConstant) return std::nullopt;
                return Linear{std::pow(a.constant, b.constant), {}};
            case u'/':
                if (!bConstant || b.constant == 0) return std::nullopt;
                a.constant /= b.constant;
                for (double& c : a.coefficients) c /= b.constant;
                return a;
            case u'*':
                if (aConstant) {
                    Linear product = b;
                    scale(product, a.constant);
                    return product;
                }
                if (!bConstant) return std::nullopt;
                scale(a, b.constant);
                return a;
            default:
                a.constant += b.constant;
                if (a.coefficients.empty()) a.coefficients.assign(masses_.size(), 0);
                for (std::size_t k = 0; k < b.coefficients.size(); ++k) {
                    a.coefficients[k] += b.coefficients[k];
                }
                return a;
        }
    }

    // The text a value takes in the group: a constant as the evaluator writes
    // it, a value with elements as a slot character.
    std::optional<std::u16string> write(const Linear& value) {
        if (!std::isfinite(value.constant) || !std::isfinite(realValue(value))) return std::nullopt;
        if (!std::all_of(value.coefficients.begin(), value.coefficients.end(),
                         [](double c) { return std::isfinite(c); })) {
            return std::nullopt;
        }
        if (value.isConstant()) return resultText(value.constant, decimalSep_);
        if (slots_.size() > static_cast<std::size_t>(kLastSlot - kFirstSlot)) return std::nullopt;
        slots_.push_back(value);
        return std::u16string(1, static_cast<char16_t>(kFirstSlot + slots_.size() - 1));
    }

    static void scale(Linear& value, double factor) {
        value.constant *= factor;
        for (double& c : value.coefficients) c *= factor;
    }

    double realValue(const Linear& value) const {
        double sum = value.constant;
        for (std::size_t k = 0; k < value.coefficients.size(); ++k) {
            sum += value.coefficients[k] * masses_[k];
        }
        return sum;
    }

    char16_t decimalSep_;
    std::vector<double> masses_;
    std::vector<Linear> slots_;
};

// The element a row belongs to: "C" for "C" and "[13C]", "H" for "D".
std::u16string_view elementOfRow(std::u16string_view symbol) {
    if (const ElementRow* row = isotopeRowOf(symbol)) return row->isotopeElement;
    if (const auto label = isotopeLabelAt(symbol, 0)) return label->element;
    return symbol;
}

// Each element's rows together where the element first appears: its natural
// row first, then its labelled isotopes (decision 17), each in the order of
// first appearance.
void putLabelsAfterTheirElements(std::vector<ElementShare>& rows) {
    const bool labelled = std::any_of(rows.begin(), rows.end(), [](const ElementShare& row) {
        return row.symbol.front() == u'[' || isotopeRowOf(row.symbol) != nullptr;
    });
    if (!labelled) return;
    std::vector<ElementShare> ordered;
    ordered.reserve(rows.size());
    std::vector<bool> placed(rows.size(), false);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (placed[k]) continue;
        const std::u16string element(elementOfRow(rows[k].symbol));  // rows[k] moves below
        for (const bool natural : {true, false}) {
            for (std::size_t j = k; j < rows.size(); ++j) {
                if (placed[j] || elementOfRow(rows[j].symbol) != element) continue;
                if ((rows[j].symbol == element) != natural) continue;
                ordered.push_back(std::move(rows[j]));
                placed[j] = true;
            }
        }
    }
    rows.swap(ordered);
}

// The composition of element counts, the coefficients of the elements in the
// order of their first appearance, judged against the engine's result; false
// for none.
bool compositionOfCounts(std::span<const std::u16string_view> symbols,
                         std::span<const double> masses, std::span<const double> counts,
                         double engineResult, Composition& composition) {
    // The rows are written over those of the composition before, so that their
    // symbols' room is used again.
    std::vector<ElementShare>& rows = composition.elements;
    std::size_t used = 0;
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        const double atoms = k < counts.size() ? counts[k] : 0;
        if (atoms < 0) return false;
        if (atoms == 0) continue;
        if (rows.size() == used) rows.emplace_back();
        ElementShare& share = rows[used++];
        share.symbol.assign(symbols[k]);
        share.atoms = atoms;
        share.mass = atoms * masses[k];
    }
    rows.resize(used);
    if (rows.empty()) return false;
    // Summed apart from the symbols' copies: across their calls the running
    // total would go through memory at every row.
    composition.total = 0;
    for (const ElementShare& share : rows) composition.total += share.mass;
    putLabelsAfterTheirElements(composition.elements);
    if (!totalIsResult(composition.total, engineResult)) return false;
    for (ElementShare& share : composition.elements) {
        share.percent = share.mass / composition.total * 100;
    }
    return true;
}

}  // namespace

std::optional<double> resultOfTheAtoms(std::u16string_view result, char16_t decimalSep,
                                       int charge) {
    std::optional<double> value = readNumberText(result, decimalSep);
    // The part before a charge: the result with the electrons given back (decision 17).
    if (value) *value += charge * kElectronMass;
    return value;
}

bool totalIsResult(double total, double resultOfTheAtoms) {
    return !(std::abs(total - resultOfTheAtoms) > 1e-12 * std::abs(resultOfTheAtoms));
}

bool compositionOf(std::u16string_view firstPassText, std::u16string_view result,
                   char16_t decimalSep, AtomicWeights table, int charge, Composition& out) {
    const std::optional<double> engineResult = resultOfTheAtoms(result, decimalSep, charge);
    if (!engineResult) return false;  // a message, or arithmetic that failed
    PlainCounts plain;
    if (countPlainFormula(firstPassText, table, plain)) {
        std::array<std::u16string_view, kMostPlainElements> symbols;
        for (std::size_t k = 0; k < plain.size; ++k) symbols[k] = plain.symbol(k);
        return compositionOfCounts(std::span(symbols.data(), plain.size),
                                   std::span(plain.masses.data(), plain.size),
                                   std::span(plain.counts.data(), plain.size), *engineResult, out);
    }
    if (std::any_of(firstPassText.begin(), firstPassText.end(), isSlot)) return false;
    std::vector<std::u16string> symbols;
    std::vector<double> masses;

    // The second pass's symbol replacement, with a slot character for each element.
    std::u16string text;
    for (std::size_t i = 0; i < firstPassText.size(); ++i) {
        const char16_t c = firstPassText[i];
        if (isLower(c)) continue;  // the second letter of the symbol before it
        std::u16string symbol;
        std::optional<double> mass;
        std::u16string_view massText;
        if (const auto label = c == u'[' ? isotopeLabelAt(firstPassText, i) : std::nullopt) {
            // A labelled isotope is a row of its own; [2H] is the row of D (decision 17).
            const Isotope* isotope = isotopeOf(label->element, label->massNumber);
            if (isotope == nullptr) return false;
            const std::u16string_view named = isotopeSymbolOf(label->element, label->massNumber);
            symbol = named.empty() ? firstPassText.substr(i, label->end - i) : named;
            mass = isotope->mass;
            i = label->end - 1;
        } else if (!isUpper(c)) {
            text.push_back(c);
            continue;
        } else {
            symbol.assign(1, c);
            if (i + 1 < firstPassText.size() && isLower(firstPassText[i + 1])) {
                symbol.push_back(firstPassText[i + 1]);
            }
            massText = atomicMassOf(symbol, table);
            if (massText.empty()) return false;
            mass = readNumberText(massText, u'.');  // as the table has it
        }
        if (!mass) {
            // The exponent marker. Glued to a symbol or a ")" it turns the mass
            // or the bracket's value into a mantissa.
            const char16_t before = i > 0 ? firstPassText[i - 1] : 0;
            if (isUpper(before) || isLower(before) || before == u')') return false;
            text += massText;
            continue;
        }
        const auto known = std::find(symbols.begin(), symbols.end(), symbol);
        const std::size_t index = known - symbols.begin();
        if (known == symbols.end()) {
            if (symbols.size() > static_cast<std::size_t>(kLastSlot - kFirstSlot)) {
                return false;
            }
            symbols.push_back(symbol);
            masses.push_back(*mass);
        }
        text.push_back(static_cast<char16_t>(kFirstSlot + index));
    }
    if (symbols.empty()) return false;

    LinearEvaluator evaluator(decimalSep, masses);
    const std::optional<Linear> value = evaluator.evaluate(std::move(text));
    if (!value || value->constant != 0 || value->coefficients.empty()) return false;
    const std::vector<std::u16string_view> symbolViews(symbols.begin(), symbols.end());
    return compositionOfCounts(symbolViews, masses, value->coefficients, *engineResult, out);
}

std::optional<Composition> compositionOf(std::u16string_view firstPassText,
                                         std::u16string_view result, char16_t decimalSep,
                                         AtomicWeights table, int charge) {
    Composition composition;
    if (!compositionOf(firstPassText, result, decimalSep, table, charge, composition)) {
        return std::nullopt;
    }
    return composition;
}

std::optional<Composition> compositionOfLatest(const Engine& engine) {
    return compositionOf(engine.markedText, engine.workText, engine.decimalSep,
                         engine.atomicWeights, engine.charge);
}

bool compositionOfLatest(const Engine& engine, Composition& out) {
    return compositionOf(engine.markedText, engine.workText, engine.decimalSep,
                         engine.atomicWeights, engine.charge, out);
}

std::u16string percentText(double percent, char16_t decimalSep) {
    return formatResult(resultText(percent, decimalSep), NumberFormat::General, 4, false,
                        decimalSep, Separators::forDecimal(decimalSep))
        .text;
}

std::vector<CompositionRow> compositionRows(const Composition& composition, char16_t decimalSep) {
    std::vector<CompositionRow> rows;
    rows.reserve(composition.elements.size());
    for (const ElementShare& share : composition.elements) {
        rows.push_back({share.symbol, resultText(share.atoms, decimalSep),
                        resultText(share.mass, decimalSep),
                        percentText(share.percent, decimalSep)});
    }
    return rows;
}

}  // namespace quorvane
