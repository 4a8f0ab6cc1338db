#include <string_view>

#include "engine/engine.h"

namespace quorvane {
namespace {

constexpr char16_t kNone = 0;  // an empty prev or next

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool isLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool isMarker(char16_t c) { return c == u'<' || c == u'>'; }

// "Is in" a set: an empty piece is in every set.
bool isIn(char16_t c, std::u16string_view set) { return c == kNone || set.find(c) != set.npos; }

// The display form of a piece written into the expression: a piece that ends
// with a function marker reads "ln" or "log" (with the factor put before it).
std::u16string_view shownPiece(std::u16string_view piece) {
    if (piece.empty()) return piece;
    if (piece.back() == u'<') return u"ln";
    if (piece.back() == u'>') return u"log";
    return piece;
}

}  // namespace

void Engine::translateFormula() {
    bool groupFlag = false;
    bool lettersFlag = false;
    workText.clear();
    passText.clear();

    // First pass: make the operations a formula leaves unwritten explicit.
    const std::size_t n = markedText.size();
    std::u16string cur;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = markedText[i];
        const char16_t prev = workText.empty() ? kNone : workText.back();
        const char16_t next = i + 1 < n ? markedText[i + 1] : kNone;
        std::u16string_view op = u"+";
        cur.assign(1, c);

        if (isMarker(c)) {
            if (isDigit(prev)) {
                cur.insert(cur.begin(), u'*');
            } else if (prev == u'(' || i == 0) {
                cur.insert(0, u"1*");
            }
        }

        const bool single = cur.size() == 1;
        if (single && isUpper(c)) lettersFlag = true;
        if (single && (isUpper(c) || c == u'(')) groupFlag = true;
        if (single && isIn(c, u"^*/+-")) groupFlag = false;

        if (groupFlag) {
            if (isIn(prev, u"(^*/+-")) op = {};
            if (single && isUpper(c)) {
                // "E" before anything but a lower-case letter is a number's exponent marker.
                const bool exponentMarker = c == u'E' && next != kNone && !isLower(next);
                if (!exponentMarker) cur.insert(0, op);
            } else if (single && c == u'(') {
                if (isMarker(prev)) op = {};
                cur.insert(0, op);
            } else if (single && isDigit(c) && !(isDigit(prev) || prev == u'E' || isMarker(prev) ||
                                                 prev == u',' || prev == u'.' || prev == u'(')) {
                cur.insert(cur.begin(), u'*');  // a count after a symbol or ")" is a factor
            }
        }

        if (single && c == u'-') {
            if (isIn(prev, u"^/*+-(E><")) {
                cur = isIn(next, u"><(") ? u"-1*" : u"-";  // a sign
            } else {
                // A subtraction. Before a bracket or a function the negation needs
                // its factor ("+-1*"), as a negated function at the start does; a
                // bare "+-" there would leave "-" in front of a marker.
                cur = (next == u'(' || isMarker(next)) ? u"+-1*" : u"+-";
            }
        }

        workText += cur;
        if (!lettersFlag) passText += shownPiece(cur);
    }
    if (!lettersFlag) return;

    // Second pass: replace every element symbol by its atomic mass.
    markedText = workText;
    workText.clear();
    passText.clear();
    const std::size_t m = markedText.size();
    for (std::size_t i = 0; i < m; ++i) {
        const char16_t c = markedText[i];
        const char16_t next = i + 1 < m ? markedText[i + 1] : kNone;
        std::u16string_view piece(&markedText[i], 1);
        if (isUpper(c)) {
            symbolText.assign(1, c);
            if (isLower(next)) symbolText.push_back(next);
            findAtomicMass();
            if (!symbolOk) return;  // workText holds the message; nothing more is looked up
            piece = massText;
        } else if (isLower(c)) {
            continue;  // the second letter of the symbol before it
        }
        workText += piece;
        passText += shownPiece(piece);
    }
}

}  // namespace quorvane
