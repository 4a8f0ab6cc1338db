#pragma once

#include "engine/number_format.h"

namespace quorvane::cli {

// The decimal separator the engine works with and the separators results are
// shown with, as the program's start-up takes them from the user's locale.
struct LocaleNumbers {
    char16_t engineDecimalSep = u'.';
    Separators separators;
};

LocaleNumbers systemLocaleNumbers();

}  // namespace quorvane::cli
