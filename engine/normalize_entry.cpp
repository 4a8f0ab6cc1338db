#include <string_view>

#include "engine/engine.h"
#include "engine/upper_case.h"

namespace quorvane {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isUpperAscii(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool isCurrencySign(char16_t c) { return c == u'$' || c == u'\u00A5' || c == u'\u00A3'; }
bool isColonToAt(char16_t c) { return c >= u':' && c <= u'@'; }
bool isOperatorOrOpen(char16_t c) {
    return c == u'(' || c == u'/' || c == u'*' || c == u'^' || c == u'+' || c == u'-';
}

// The calculation form of a character as written into markedText, and the
// form shown to the user in the entry field.
std::u16string_view displayForm(std::u16string_view marked) {
    if (marked == u"<") return u"ln";
    if (marked == u"*<") return u"*ln";
    if (marked == u">") return u"log";
    if (marked == u"*>") return u"*log";
    if (marked == u"1*-") return u" -";
    return marked;
}

}  // namespace

void Engine::normalizeEntry() {
    passText.clear();
    markedText.clear();
    const std::size_t n = workText.size();
    std::u16string piece;  // c of the rules: one character, a short text or nothing
    for (std::size_t i = 0; i < n; ++i) {
        char16_t c = workText[i];
        if (c < 36) continue;
        if (isCurrencySign(c)) {
            passText.push_back(c);
            continue;
        }
        if (isColonToAt(c)) continue;  // "<", ">" and "=" typed by the user never reach the engine
        if (isDigit(c)) {
            markedText.push_back(c);
            passText.push_back(c);
            continue;
        }
        if (c == u',' || c == u'.') {
            markedText.push_back(decimalSep);
            passText.push_back(decimalSep);
            continue;
        }
        if (c == u']' || c == u'}') {
            markedText.push_back(u')');
            passText.push_back(u')');
            continue;
        }

        if (c == u'{' || c == u'[') c = u'(';
        const char16_t prev = markedText.empty() ? 0 : markedText.back();
        const char16_t next = i + 1 < n ? workText[i + 1] : 0;
        piece.assign(1, c);
        bool caseRules = true;
        if (isOperatorOrOpen(c) && next == u'+') {
            ++i;  // a plus after an operator or "(" disappears
            caseRules = false;
        } else if (c == u'*' && next == u'*') {
            piece = u"^";
            ++i;
        } else if (c == u'(' && next == u')') {
            piece.clear();
            ++i;
        } else if (isDigit(prev) && next == u'+' && (c == u'E' || c == u'e')) {
            piece = u"E";
            ++i;
        } else if (c == u'-' && prev == u'-') {
            piece = u"1*-";
        } else if (c == u'l' && next == u'n') {
            piece = u"<";
            ++i;
        } else if (c == u'l' && next == u'o') {
            piece = u">";
            i += 2;  // "lo" takes the character after it too, whatever it is
        }

        if (caseRules) {
            // The first character that reaches markedText is treated as standing at
            // the start, also when blanks or other dropped characters came before it:
            // " h2o" must give H2O, not a wrong mass for "h2O".
            if (markedText.empty()) {
                if (piece == u"+") piece.clear();
                for (auto& ch : piece) ch = toUpperWestern(ch);
            } else if ((piece == u"<" || piece == u">") && (isDigit(prev) || prev == u')')) {
                piece.insert(piece.begin(), u'*');
            } else if (!isUpperAscii(prev)) {
                for (auto& ch : piece) ch = toUpperWestern(ch);
            }
            // After an upper-case letter the character keeps its case: a lower-case
            // letter there is the second letter of a two-letter symbol.
        }

        markedText += piece;
        passText += displayForm(piece);
    }
}

}  // namespace quorvane
