#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The number format options of the result display, in the order of their buttons.
enum class NumberFormat { General = 0, Scientific = 1, Automatic = 2 };

// The separators a format writes: the user's locale, or those that go with an
// explicitly chosen decimal separator.
struct Separators {
    char16_t decimal = u'.';
    char16_t grouping = u',';
    std::u16string minus = u"-";

    // "," groups with ".", and "." groups with ",".
    static Separators forDecimal(char16_t decimalSep);
};

struct FormattedResult {
    std::u16string text;
    bool isNumber = false;  // numbers are shown in the larger type
};

// Shows the engine's final text in a number format. A text that is not a number
// (a message, an empty text, a number beyond the double range) comes back unchanged.
// `decimals` runs from 0 to 12; with `thousands` under General it is "Standard"
// (grouped, exactly two decimals). `decimalSep` is the separator the engine wrote.
FormattedResult formatResult(std::u16string_view workText, NumberFormat format, int decimals,
                             bool thousands, char16_t decimalSep, const Separators& separators);

// The decimals text box read as a whole number: its leading number, rounded half
// away from zero ("2.5" gives 3; decision 5). Empty for a text that holds no
// number, or a negative one; callers clamp values above 12 to 12 (decision 12).
std::optional<int> readDecimalsText(std::u16string_view text);

}  // namespace quorvane
