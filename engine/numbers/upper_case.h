#pragma once

namespace quorvane {

// Upper case as the Western 8-bit code page (Windows-1252) has it: "a"-"z",
// the accented lower-case letters "à"-"þ" except "÷", and "š", "œ", "ž", "ÿ".
// "ß", "µ" and every other character stay as they are, so the engine's
// case rules do not depend on the C++ or Qt locale (decision 11).
constexpr char16_t toUpperWestern(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
    switch (c) {
        case 0x0161:
            return 0x0160;  // š
        case 0x0153:
            return 0x0152;  // œ
        case 0x017E:
            return 0x017D;  // ž
        case 0x00FF:
            return 0x0178;  // ÿ
        default:
            return c;
    }
}

}  // namespace quorvane
