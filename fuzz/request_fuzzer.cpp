// Every input must end without a crash, a sanitizer report or a slow run, and
// leave a number text, one of the messages, or a text the evaluator hands back
// as it found it.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/chemistry/chemistry.h"
#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"

namespace {

using namespace quorvane;

class FuzzEntry : public EntryField {
  public:
    explicit FuzzEntry(std::u16string text, int caret) : text_(std::move(text)), caret_(caret) {}
    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override { text_ = text; }
    int caretPosition() const override { return caret_; }
    void setCaretPosition(int position) override { caret_ = position; }
    void setSelectionLength(int length) override {
        if (caret_ < 0 ||
            static_cast<std::size_t>(caret_) + static_cast<std::size_t>(length) > text_.size())
            std::abort();
    }
    void setToolTip(const std::u16string&) override {}
    void giveFocus() override {}
    void repaintNow() override {}

  private:
    std::u16string text_;
    int caret_;
};

class NoHistory : public History {
  public:
    void append(const std::u16string&, const std::u16string&) override {}
};

bool isMessage(const std::u16string& text) {
    static const std::array<std::u16string, 6> messages = {
        u"Missing right bracket ')' !",     u"Missing left bracket '(' !",
        u"Logarithm of a negative number!", u"Logarithm of a zero!",
        u"Cannot divide by zero!",          u"Syntax error!"};
    for (const auto& m : messages) {
        if (text == m) return true;
    }
    return text.ends_with(u" isn't chemical symbol!") ||
           text.ends_with(u" isn't in the isotope table!");
}

// Characters the engine gives meaning to, so that short inputs reach deep paths.
constexpr char16_t kAlphabet[] =
    u"0123456789.,+-*/^()[]{}<>=EelnogHCONaSsPKFMgXo$ \u00A3\u00E9\u00B7\u2022D";

// Bytes from 0xF0 up stand for pieces of isotope labels and charges.
constexpr std::u16string_view kPieces[] = {
    u"[13C]", u"[2H]", u"[14C]", u"[37Cl]", u"^+",    u"^2-", u"]2-", u"]+",
    u"[",     u"D",    u"[13c]", u"^3+ ",   u"[SO4]", u"Tc",  u"Br6", u"99999"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool commaSep = data[0] & 1;
    const bool rawUtf16 = data[0] & 2;
    std::u16string entry;
    for (std::size_t i = 1; i < size; ++i) {
        if (rawUtf16 && i + 1 < size) {
            entry.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
            ++i;
        } else if (data[i] >= 0xF0) {
            entry += kPieces[data[i] - 0xF0];
        } else {
            entry.push_back(kAlphabet[data[i] % (std::size(kAlphabet) - 1)]);
        }
    }
    const std::clock_t start = std::clock();
    Engine engine(commaSep ? u',' : u'.');
    engine.formulasAsUnits = data[0] & 4;
    engine.atomicWeights = (data[0] & 8) ? AtomicWeights::Iupac2024 : AtomicWeights::Classic;
    FuzzEntry field(entry, static_cast<int>(data[0] >> 4) % (static_cast<int>(entry.size()) + 1));
    NoHistory history;
    std::u16string shown;
    engine.request(
        field,
        [&](const std::u16string& workText) {
            shown = formatResult(workText, NumberFormat::Scientific, 3, false, engine.decimalSep,
                                 Separators::forDecimal(engine.decimalSep))
                        .text;
            return shown;
        },
        history);
    const std::u16string result = engine.workText;
    // A composition adds up to the result, from positive shares only.
    if (const auto composition = compositionOfLatest(engine)) {
        if (engine.workText != result || composition->elements.empty()) std::abort();
        double percents = 0;
        for (const ElementShare& share : composition->elements) {
            if (!(share.atoms > 0)) std::abort();
            percents += share.percent;
        }
        if (std::abs(percents - 100) > 1e-9) std::abort();
        // Its isotopic formula has the same atoms, and its masses are finite.
        const IsotopicFormula formula = isotopicFormulaOf(*composition, engine.charge);
        if (formula.atoms.size() != composition->elements.size()) std::abort();
        hillFormula(formula, engine.decimalSep);
        for (const auto& mass :
             {nominalMass(formula), monoisotopicMass(formula), doubleBondEquivalents(formula)}) {
            if (mass && !std::isfinite(*mass)) std::abort();
        }
        for (const Ion& ion : ionList()) {
            if (const auto ionAtoms = ionFormula(formula, ion)) {
                if (ionAtoms->charge != ion.charge || formula.charge != 0) std::abort();
            }
        }
    } else if (isotopicFormulaOfLatest(engine)) {
        std::abort();
    }
    if (!isMessage(result) && !isNumberText(result, engine.decimalSep)) {
        // Handed back as found: no brackets, no function marker or hydrate dot
        // left unworked, and evaluating it again changes nothing.
        if (result.find_first_of(u"()<>\u00B7\u2022\u2219\u22C5") != std::u16string::npos)
            std::abort();
        engine.workText = result;
        engine.calculateText();
        if (engine.workText != result) std::abort();
    }
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    if (seconds > 0.1) std::abort();  // no input may take longer than 100 ms
    return 0;
}
