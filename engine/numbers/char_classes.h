#pragma once

namespace quorvane {

// ASCII digits and letters only: element symbols and numbers are written in
// them, whatever else the locale counts as a digit or a letter.
constexpr bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
constexpr bool isUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
constexpr bool isLower(char16_t c) {
    return c >= u'a' && c <= u'z';
}

// The operators an entry is written with ("-" among them).
constexpr bool isOperator(char16_t c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^';
}
// The evaluator's operator characters: a minus is always part of a number.
constexpr bool isOperatorChar(char16_t c) {
    return c == u'^' || c == u'*' || c == u'/' || c == u'+';
}
// The function markers the normalizer writes for "ln" and "log".
constexpr bool isMarker(char16_t c) {
    return c == u'<' || c == u'>';
}

}  // namespace quorvane
