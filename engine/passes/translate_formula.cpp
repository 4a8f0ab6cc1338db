#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/elements/isotope_label.h"
#include "engine/numbers/char_classes.h"
#include "engine/passes/charge_suffix.h"
#include "engine/passes/engine.h"
#include "engine/passes/negated_operand.h"

namespace quorvane {
namespace {

constexpr char16_t kNone = 0;  // an empty prev or next

// "Is in" a set: an empty piece is in every set.
bool isInOperators(char16_t c) {  // "^*/+-"
    return c == kNone || c == u'^' || c == u'*' || c == u'/' || c == u'+' || c == u'-';
}
bool isInOpenOrOperators(char16_t c) {
    return isInOperators(c) || c == u'(';
}  // "(^*/+-"
bool isInSignContext(char16_t c) {  // "^/*+-(E><"
    return isInOpenOrOperators(c) || c == u'E' || isMarker(c);
}
bool isInMarkerOrOpen(char16_t c) {
    return c == kNone || isMarker(c) || c == u'(';
}  // "><("

// The display form of a piece written into the expression: a piece that ends
// with a function marker reads "ln" or "log" (with the factor put before it).
std::u16string_view shownPiece(std::u16string_view piece) {
    if (piece.empty()) return piece;
    if (piece.back() == u'<') return u"ln";
    if (piece.back() == u'>') return u"log";
    return piece;
}

}  // namespace

void Engine::translateFormulaCharByChar() {
    bool groupFlag = false;
    bool lettersFlag = false;
    workText.clear();
    passText.clear();

    // First pass: make the operations a formula leaves unwritten explicit.
    // `cur` is the character with whatever the rules put before it; it never
    // grows beyond a few characters, so it lives in a small fixed buffer.
    const std::size_t n = markedText.size();
    char16_t curBuffer[8];
    // Input positions after which a ")" closes a "(-1*" written for a negation.
    std::vector<std::size_t> closeAfter;
    // After the character at `i`: the ")" of each negation whose operand ends there.
    auto closeNegations = [&](std::size_t i) {
        if (closeAfter.empty()) return;
        const auto closed = std::remove(closeAfter.begin(), closeAfter.end(), i + 1);
        for (auto it = closed; it != closeAfter.end(); ++it) {
            workText.push_back(u')');
            if (!lettersFlag) passText.push_back(u')');
        }
        closeAfter.erase(closed, closeAfter.end());
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = markedText[i];
        const char16_t prev = workText.empty() ? kNone : workText.back();
        const char16_t next = i + 1 < n ? markedText[i + 1] : kNone;
        if (c == u'[') {
            if (const auto label = isotopeLabelAt(markedText, i)) {
                // An isotope label is joined and counted as an element symbol is
                // (decision 17); the second pass puts its isotope's mass in.
                lettersFlag = groupFlag = true;
                if (!isInOpenOrOperators(prev)) workText.push_back(u'+');
                workText.append(markedText, i, label->end - i);
                i = label->end - 1;
                closeNegations(i);
                continue;
            }
        }
        std::u16string_view op = u"+";
        std::size_t prefix = 0;  // characters written before c in curBuffer
        auto putBefore = [&](std::u16string_view text) {
            for (char16_t ch : text) curBuffer[prefix++] = ch;
        };
        std::u16string_view replacement;  // a whole new cur, for the minus rules

        if (isMarker(c)) {
            if (isDigit(prev)) {
                putBefore(u"*");
            } else if (prev == u'(' || i == 0) {
                putBefore(u"1*");
            }
        }

        const bool single = prefix == 0;
        if (single && isUpper(c)) lettersFlag = true;
        if (single && (isUpper(c) || c == u'(')) groupFlag = true;
        if (single && isInOperators(c)) groupFlag = false;

        if (groupFlag) {
            if (isInOpenOrOperators(prev)) op = {};
            if (single && isUpper(c)) {
                // "E" before anything but a lower-case letter is a number's exponent marker.
                const bool exponentMarker = c == u'E' && next != kNone && !isLower(next);
                if (!exponentMarker) putBefore(op);
            } else if (single && c == u'(') {
                if (isMarker(prev)) op = {};
                putBefore(op);
            } else if (single && isDigit(c) &&
                       !(isDigit(prev) || prev == u'E' || isMarker(prev) || prev == u',' ||
                         prev == u'.' || prev == u'(')) {
                putBefore(u"*");  // a count after a symbol or ")" is a factor
            }
        }

        if (single && c == u'-') {
            const bool negatedFactor = next == u'(' || isMarker(next);
            if (isInSignContext(prev)) {
                if ((prev == u'^' || prev == u'/') && negatedFactor) {
                    // "2^-(1+1)" is 2^(-1*(1+1)): a bare "-1*" would leave the
                    // power or the division with the -1 alone (decision 14).
                    replacement = u"(-1*";
                    closeAfter.push_back(
                        negatedOperandEnd(markedText, i + 1, decimalSep, prev == u'/'));
                } else {
                    replacement = isInMarkerOrOpen(next) ? u"-1*" : u"-";  // a sign
                }
            } else {
                // A subtraction. Before a bracket or a function the negation needs
                // its factor ("+-1*"), as a negated function at the start does; a
                // bare "+-" there would leave "-" in front of a marker (decision 13).
                // Before a power it keeps the sign off the base: "2-3^2" is 2-(3^2)
                // (decision 14).
                replacement = negatedFactor || powerFollowsOperand(markedText, i + 1, decimalSep)
                                  ? u"+-1*"
                                  : u"+-";
            }
        }

        std::u16string_view cur = replacement;
        if (cur.empty()) {
            curBuffer[prefix] = c;
            cur = std::u16string_view(curBuffer, prefix + 1);
        }
        workText += cur;
        if (!lettersFlag) passText += shownPiece(cur);
        closeNegations(i);
    }
    if (!lettersFlag) {
        appendElectronTerm(charge, decimalSep, workText);
        appendElectronTerm(charge, decimalSep, passText);
        return;
    }

    // Second pass: replace every element symbol by its atomic mass.
    markedText.swap(workText);  // the first pass's output is the second pass's input
    workText.clear();
    passText.clear();
    const std::size_t m = markedText.size();
    const std::u16string_view input(markedText);
    std::size_t i = 0;
    while (i < m) {
        const char16_t c = input[i];
        if (isUpper(c)) {
            const char16_t next = i + 1 < m ? input[i + 1] : kNone;
            symbolText.assign(1, c);
            if (isLower(next)) symbolText.push_back(next);
            findAtomicMass();
            if (!symbolOk) return;  // workText holds the message; nothing more is looked up
            workText += massText;
            passText += massText;
            ++i;
        } else if (isLower(c)) {
            ++i;  // the second letter of the symbol before it
        } else if (const auto label = c == u'[' ? isotopeLabelAt(input, i) : std::nullopt) {
            symbolText.assign(input.substr(i, label->end - i));
            findAtomicMass();  // the isotope's mass, or the message (decision 17)
            if (!symbolOk) return;
            workText += massText;
            passText += massText;
            i = label->end;
        } else if (isMarker(c)) {
            workText.push_back(c);
            passText += shownPiece(input.substr(i, 1));
            ++i;
        } else {
            // A run of digits and operators goes over unchanged, in one piece.
            std::size_t end = i + 1;
            while (end < m && !isUpper(input[end]) && !isLower(input[end]) &&
                   !isMarker(input[end]) && input[end] != u'[') {
                ++end;
            }
            workText += input.substr(i, end - i);
            passText += input.substr(i, end - i);
            i = end;
        }
    }
    // The charge's electrons (decision 17).
    appendElectronTerm(charge, decimalSep, workText);
    appendElectronTerm(charge, decimalSep, passText);
}

}  // namespace quorvane
