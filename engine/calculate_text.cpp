#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/char_classes.h"
#include "engine/chemist_notation.h"
#include "engine/engine.h"
#include "engine/evaluator_buffers.h"
#include "engine/number_text.h"
#include "engine/splice_text.h"

namespace quorvane {
namespace {

constexpr std::u16string_view kMissingRight = u"Missing right bracket ')' !";
constexpr std::u16string_view kMissingLeft = u"Missing left bracket '(' !";
constexpr std::u16string_view kLogNegative = u"Logarithm of a negative number!";
constexpr std::u16string_view kLogZero = u"Logarithm of a zero!";
constexpr std::u16string_view kDivideByZero = u"Cannot divide by zero!";
constexpr std::u16string_view kSyntaxError = u"Syntax error!";

constexpr std::size_t npos = SpliceText::npos;

// Either a value or the message that ends the evaluation.
struct Operand {
    double value = 0;
    std::u16string_view message;  // empty while the operand is good
};

// Applies the logarithm of an operand whose first character stands for the marker.
Operand applyLogarithm(std::u16string_view x, char16_t decimalSep) {
    if (x.size() > 1 && x[1] == u'-') return {0, kLogNegative};
    const std::optional<double> v = readNumberText(x.substr(1), decimalSep);
    if (!v) return {0, kSyntaxError};
    if (*v == 0) return {0, kLogZero};
    const bool natural = x.find(u'<') != x.npos;
    // log10 itself: ln(v)/ln(10) misses whole powers of ten (1000 gives 2.9999999999999996;
    // decision 14).
    return {natural ? std::log(*v) : std::log10(*v), {}};
}

Operand readOperand(std::u16string_view text, char16_t decimalSep) {
    const std::optional<double> v = readNumberText(text, decimalSep);
    if (!v) return {0, kSyntaxError};  // not a number, empty, or beyond the double range
    return {*v, {}};
}

// Rewrites one bracket-free group operation by operation: "^", then "/", then
// "*", then "+", each from left to right. Returns the message that ended it, or
// an empty view when the group now holds its value.
class GroupEvaluator {
  public:
    GroupEvaluator(SpliceText& group, char16_t decimalSep, std::u16string& partialResult,
                   std::u16string& left, std::u16string& right)
        : group_(group),
          decimalSep_(decimalSep),
          partialResult_(partialResult),
          left_(left),
          right_(right) {}

    std::u16string_view run() {
        // One look at the group tells which passes have anything to do; an
        // operation's result never holds "^", "/" or "*".
        constexpr std::u16string_view kPasses = u"^/*+";  // in the order they run
        bool present[kPasses.size()] = {};
        bool markOrDot = false;
        for (std::size_t i = 0; i < group_.size(); ++i) {
            markOrDot = markOrDot || isMarker(group_[i]) || isHydrateDot(group_[i]);
            const std::size_t pass = kPasses.find(group_[i]);
            if (pass != std::u16string_view::npos) present[pass] = true;
        }
        for (std::size_t pass = 0; pass < kPasses.size(); ++pass) {
            const char16_t op = kPasses[pass];
            // "+" can come from a result ("1E+20"), so that pass always looks.
            if (!present[pass] && op != u'+') continue;
            const std::u16string_view message = runPass(op);
            if (!message.empty()) return message;
        }
        // A marker that no operation took found no operand ("Clog" is "12.0107>"),
        // and a dot left in the text joined nothing: neither is a number nor a
        // message, so the group is no value (decision 16). An operation's result
        // holds neither, so the group holds one only when it did from the start.
        // This also rules the final group, so no result holds one.
        if (markOrDot && holdsMarkerOrDot()) return kSyntaxError;
        return {};
    }

  private:
    bool holdsMarkerOrDot() const {
        for (std::size_t i = 0; i < group_.size(); ++i) {
            if (isMarker(group_[i]) || isHydrateDot(group_[i])) return true;
        }
        return false;
    }

    std::u16string_view runPass(char16_t op) {
        FirstOccurrence firstOp(group_, op);
        if (firstOp.position() == npos) return {};
        // Only the "+" pass asks where the first "E" stands.
        std::optional<FirstOccurrence> firstE;
        if (op == u'+') firstE.emplace(group_, u'E');
        while (true) {
            const std::size_t opPos = findOperation(op, firstOp, firstE);
            if (opPos == npos) return {};

            // Left operand: back to an operator character that is not part of a
            // number ("^" or "E" before it makes it a sign of the operand).
            std::size_t leftStart = 0;
            bool leftMarker = false;
            for (std::size_t k = opPos; k-- > 0;) {
                const char16_t c = group_[k];
                if (!isOperatorChar(c)) {
                    leftMarker = leftMarker || c == u'<' || c == u'>';
                    continue;
                }
                if (k == 0) return kSyntaxError;  // nothing before it to look at
                const char16_t before = group_[k - 1];
                if (before == u'^' || before == u'E') continue;
                leftStart = k + 1;
                break;
            }
            // Right operand, with the same test; directly after "^" a sign belongs to it.
            std::size_t rightEnd = group_.size();
            bool rightMarker = false;
            for (std::size_t k = opPos + 1; k < group_.size(); ++k) {
                const char16_t c = group_[k];
                if (!isOperatorChar(c)) {
                    rightMarker = rightMarker || c == u'<' || c == u'>';
                    continue;
                }
                const char16_t before = group_[k - 1];
                if (before == u'^' || before == u'E') continue;
                rightEnd = k;
                break;
            }
            const std::u16string_view left = group_.view(leftStart, opPos - leftStart, left_);
            const std::u16string_view right = group_.view(opPos + 1, rightEnd - opPos - 1, right_);

            // Logarithms first, the left one before the right one ("ln2/ln3"
            // takes both), so that their messages win over an operand that is
            // no number; only then are the other operands read (decision 14).
            std::optional<Operand> leftValue, rightValue;
            if (leftMarker) {
                leftValue = applyLogarithm(left, decimalSep_);
                if (!leftValue->message.empty()) return leftValue->message;
            }
            if (right.size() > 1 && rightMarker) {
                rightValue = applyLogarithm(right, decimalSep_);
                if (!rightValue->message.empty()) return rightValue->message;
            }
            if (!leftValue) leftValue = readOperand(left);
            if (!leftValue->message.empty()) return leftValue->message;
            if (!rightValue) rightValue = readOperand(right);
            if (!rightValue->message.empty()) return rightValue->message;

            const double a = leftValue->value;
            const double b = rightValue->value;
            double result = 0;
            switch (op) {
                case u'^':
                    result = std::pow(a, b);
                    break;
                case u'/':
                    if (b == 0) return kDivideByZero;
                    result = a / b;
                    break;
                case u'*':
                    result = a * b;
                    break;
                default:
                    result = a + b;
                    break;
            }
            // Out of range, or a root of a negative number: the evaluation fails; an
            // underflow is 0 (decision 6).
            if (!std::isfinite(result)) return kSyntaxError;
            partialResultValue_ = writeResultText(result, decimalSep_, partialResult_);

            const std::size_t removed = rightEnd - leftStart;
            group_.replace(leftStart, removed, partialResult_);
            if (group_.size() > kLongestEvaluatedText) return kSyntaxError;  // decision 3
            firstOp.afterReplace(leftStart, removed, partialResult_);
            if (firstE) firstE->afterReplace(leftStart, removed, partialResult_);
        }
    }

    // An operand is often the result just written, whose value is known already.
    Operand readOperand(std::u16string_view text) const {
        if (!std::isnan(partialResultValue_) && text == std::u16string_view(partialResult_)) {
            return {partialResultValue_, {}};
        }
        return quorvane::readOperand(text, decimalSep_);
    }

    std::size_t findOperation(char16_t op, const FirstOccurrence& firstOp,
                              const std::optional<FirstOccurrence>& firstE) const {
        const std::size_t p = firstOp.position();
        if (op != u'+' || p == npos) return p;
        // A "+" right after the first "E" is taken for the sign of an exponent
        // ("1E+5+2"). With no "E" at all, a "+" at the very start is skipped too.
        const std::size_t e = firstE->position();
        const bool exponentSign = e == npos ? p == 0 : p == e + 1;
        return exponentSign ? group_.find(u'+', p + 1) : p;
    }

    SpliceText& group_;
    char16_t decimalSep_;
    std::u16string& partialResult_;
    std::u16string& left_;
    std::u16string& right_;
    // The value of partialResult_ when known; NaN until an operation writes one.
    double partialResultValue_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace

void Engine::calculateTextStepByStep() {
    SpliceText& text = buffers_->text;
    SpliceText& group = buffers_->group;
    std::u16string& groupText = buffers_->groupText;
    const auto evaluateGroup = [&] {
        return GroupEvaluator(group, decimalSep, passText, buffers_->left, buffers_->right).run();
    };
    // Without brackets the whole text is the one group: no copy into the bracket text.
    if (std::none_of(workText.begin(), workText.end(),
                     [](char16_t c) { return c == u'(' || c == u')'; })) {
        if (workText.size() > kLongestEvaluatedText) {
            workText = kSyntaxError;
            return;
        }
        group.assign(workText);
        const std::u16string_view message = evaluateGroup();
        if (message.empty()) {
            group.copy(0, group.size(), workText);
        } else {
            workText = message;
        }
        return;
    }

    text.assign(workText);
    std::size_t noCloseBefore = 0;  // no ")" stands before this position
    std::size_t noOpenBefore = 0;   // no "(" stands before this position
    while (true) {
        if (text.size() > kLongestEvaluatedText) {
            workText = kSyntaxError;
            return;
        }
        const std::size_t firstClose = text.find(u')', noCloseBefore);
        const std::size_t firstOpen = text.find(u'(', noOpenBefore);
        if (firstOpen != npos && (firstClose == npos || firstOpen > firstClose)) {
            workText = kMissingRight;
            return;
        }
        std::size_t groupOpen = 0;
        std::size_t groupEnd = text.size();
        if (firstClose != npos) {
            groupOpen = text.findBefore(u'(', firstClose);
            if (groupOpen == npos) {
                workText = kMissingLeft;
                return;
            }
            text.copy(groupOpen + 1, firstClose - groupOpen - 1, groupText);
            groupEnd = firstClose + 1;
        } else {
            text.copy(0, text.size(), groupText);
        }

        group.assign(groupText);
        const std::u16string_view message = evaluateGroup();
        if (!message.empty()) {
            workText = message;
            return;
        }
        group.copy(0, group.size(), groupText);
        if (firstClose == npos) {
            workText = groupText;
            return;
        }
        text.replace(groupOpen, groupEnd - groupOpen, groupText);
        // The text before the group is unchanged and the group's value holds no bracket.
        noCloseBefore = groupOpen;
        noOpenBefore = firstOpen;
    }
}

}  // namespace quorvane
