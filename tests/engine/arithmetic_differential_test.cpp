#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/passes/engine.h"
#include "recording_entry.h"

// Random arithmetic entries, calculated by the engine and by a small evaluator
// of this test's own that reads the same entry by the calculator's conventions:
//   - a minus typed directly before a number belongs to it (-3^2 is 9), while a
//     minus before a bracket or a logarithm negates the power it heads;
//   - after "^" such a negated operand is the exponent alone (powers run from
//     left to right: 2^-3^2 is (2^-3)^2), after "/" it takes its powers along;
//   - a subtraction subtracts the whole term that follows (2-3^2 is -7);
//   - "^" binds before "/", "/" before "*", "*" before "+" and "-";
//   - a logarithm takes a number or a bracket and no power (ln2^2 is (ln 2)^2);
//   - every operation's result is carried as its 15-digit text.
namespace quorvane {
namespace {

using testing::RecordingEntry;
using testing::RecordingHistory;
using testing::showUnchanged;

struct Expression;

struct Operand {
    int minuses = 0;
    enum class Function { None, Ln, Log } function = Function::None;
    std::string number;                 // the number as typed, when there is no bracket
    std::shared_ptr<Expression> group;  // the bracket's content, otherwise
    char open = '(', close = ')';

    bool isPlainNumber() const { return !group && function == Function::None; }
};

struct Expression {
    std::vector<Operand> operands;
    std::vector<std::string> operators;  // between operand i and i + 1
};

class EntryGenerator {
  public:
    explicit EntryGenerator(unsigned seed) : random_(seed) {}

    Expression expression(int depth) {
        Expression e;
        const int count = pick(1, depth > 1 ? 3 : 5);
        for (int i = 0; i < count; ++i) {
            if (i > 0) e.operators.push_back(binaryOperator());
            e.operands.push_back(operand(depth));
        }
        return e;
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string binaryOperator() {
        static const char* const kOperators[] = {"+", "-", "*", "/", "^", "**", "-", "^"};
        return kOperators[pick(0, 7)];
    }

    std::string number() {
        static const char* const kNumbers[] = {
            "2",   "3",   "7",   "12", "0.5",    "2.25", "1.5", "3.",    ".5",  "10",
            "0.1", "0.2", "0.3", "4",  "1e+2",   "2e3",  "0",   "1.e+5", "25",  "1.5e-3",
            "9",   "100", "0.7", "1",  "2.5E-1", "6",    "81",  "0.001", "1.1", "57"};
        return kNumbers[pick(0, 29)];
    }

    Operand operand(int depth) {
        Operand o;
        const int signs = pick(0, 19);
        o.minuses = signs < 11 ? 0 : signs < 16 ? 1 : signs < 19 ? 2 : 3;
        const int kind = pick(0, 9);
        if (kind >= 8) o.function = kind == 8 ? Operand::Function::Ln : Operand::Function::Log;
        if (depth > 0 && pick(0, 3) == 0) {
            o.group = std::make_shared<Expression>(expression(depth - 1));
            static const char kOpen[] = "([{", kClose[] = ")]}";
            o.open = kOpen[pick(0, 2)];
            o.close = kClose[pick(0, 2)];
        } else {
            o.number = number();
        }
        return o;
    }

    std::mt19937 random_;
};

std::string render(const Expression& e);

std::string render(const Operand& o) {
    std::string text(static_cast<std::size_t>(o.minuses), '-');
    if (o.function == Operand::Function::Ln) text += "ln";
    if (o.function == Operand::Function::Log) text += "log";
    if (o.group) return text + o.open + render(*o.group) + o.close;
    return text + o.number;
}

std::string render(const Expression& e) {
    std::string text = render(e.operands[0]);
    for (std::size_t i = 0; i < e.operators.size(); ++i) {
        text += e.operators[i] + render(e.operands[i + 1]);
    }
    return text;
}

double asFifteenDigits(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", value);
    return std::strtod(text, nullptr);
}

// Reads an entry by the conventions above.
class ReferenceEvaluator {
  public:
    double evaluate(const Expression& e) {
        const Expression* saved = expression_;
        const std::size_t savedAt = at_;
        expression_ = &e;
        at_ = 0;
        double value = sum();
        expression_ = saved;
        at_ = savedAt;
        return value;
    }

    // An operation on the way had no real result (NaN can vanish later: pow(NaN, 0) is 1).
    bool noRealNumber = false;
    // A power of a negative base whose exponent was computed: its being a whole
    // number may hang on the rounding of one digit.
    bool fragile = false;

  private:
    double keepFinite(double value) {
        if (!std::isfinite(value)) noRealNumber = true;
        return value;
    }
    double checked(double value) {
        if (!std::isfinite(value)) noRealNumber = true;
        return asFifteenDigits(value);
    }

    // The operator after the operand read last, if any.
    const std::string* nextOperator() const {
        return at_ > 0 && at_ - 1 < expression_->operators.size() ? &expression_->operators[at_ - 1]
                                                                  : nullptr;
    }
    bool nextIs(std::initializer_list<const char*> ops) const {
        const std::string* op = nextOperator();
        return op && std::any_of(ops.begin(), ops.end(), [&](const char* o) { return *op == o; });
    }

    double sum() {
        double value = term();
        while (nextIs({"+", "-"})) {
            const bool minus = *nextOperator() == "-";
            const double right = term();
            value = checked(minus ? value - right : value + right);
        }
        return value;
    }
    double term() {
        double value = quotient();
        while (nextIs({"*"})) value = checked(value * quotient());
        return value;
    }
    double quotient() {
        double value = power();
        while (nextIs({"/"})) value = checked(value / power());
        return value;
    }
    double power() {
        const Operand& base = expression_->operands[at_++];
        double value = signedValue(base);
        while (nextIs({"^", "**"})) {
            const Operand& exponent = expression_->operands[at_++];
            double e = signedValue(exponent);
            if (negations(exponent) % 2) e = asFifteenDigits(-e);
            if (value < 0 && !exponent.isPlainNumber()) fragile = true;
            value = checked(std::pow(value, e));
        }
        if (negations(base) % 2) value = asFifteenDigits(-value);
        return value;
    }

    // The minuses that act as a factor -1 rather than as the number's sign.
    static int negations(const Operand& o) {
        return o.isPlainNumber() ? std::max(o.minuses - 1, 0) : o.minuses;
    }

    double signedValue(const Operand& o) {
        double value =
            o.group ? asFifteenDigits(evaluate(*o.group)) : std::strtod(o.number.c_str(), nullptr);
        if (o.function == Operand::Function::Ln) value = keepFinite(std::log(value));
        if (o.function == Operand::Function::Log) value = keepFinite(std::log10(value));
        if (o.isPlainNumber() && o.minuses > 0) value = -value;
        return value;
    }

    const Expression* expression_ = nullptr;
    std::size_t at_ = 0;
};

std::u16string widen(const std::string& text, char16_t decimalSep) {
    std::u16string out;
    for (char c : text) out.push_back(c == '.' ? decimalSep : static_cast<char16_t>(c));
    return out;
}

std::optional<double> readResult(const std::u16string& result) {
    std::string text;
    for (char16_t c : result) {
        if (c > 127) return std::nullopt;
        text.push_back(c == u',' ? '.' : static_cast<char>(c));
    }
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return value;
}

TEST(ArithmeticDifferentialTest, AgreesWithAnIndependentReadingOfRandomEntries) {
    EntryGenerator generator(20261222);
    Engine point(u'.');
    Engine comma(u',');
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const Expression expression = generator.expression(3);
        const std::string entryText = render(expression);
        ReferenceEvaluator reference;
        const double expected = asFifteenDigits(reference.evaluate(expression));
        if (reference.noRealNumber || reference.fragile) continue;
        Engine& engine = i % 2 ? comma : point;
        RecordingEntry entry(widen(entryText, engine.decimalSep));
        RecordingHistory history;
        engine.request(entry, showUnchanged, history);
        const std::u16string& result = history.pairs.at(0).second;
        const std::optional<double> actual = readResult(result);
        ASSERT_TRUE(actual.has_value())
            << entryText << " gave " << ::testing::PrintToString(result) << " for " << expected;
        const double scale = std::max(std::fabs(expected), std::fabs(*actual));
        EXPECT_LE(std::fabs(*actual - expected), 1e-9 * scale + 1e-300)
            << entryText << " gave " << ::testing::PrintToString(result) << " for " << expected;
        ++compared;
    }
    // Most random entries give a real number; the comparison must not thin out.
    EXPECT_GT(compared, 8000);
}

}  // namespace
}  // namespace quorvane
