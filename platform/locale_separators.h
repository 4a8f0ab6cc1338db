#pragma once

#include <QLocale>

#include "engine/number_format.h"

namespace quorvane {

// The engine's decimal separator: "." when the locale writes one half with a
// full stop, otherwise ",".
char16_t decimalSeparator(const QLocale& locale);

// The separators the result formats write in `locale`, for an engine that
// writes `decimalSep`. The decimal separator is the engine's, and the minus
// sign a plain "-" where the locale's is a typographic minus, so that a result
// copied into the entry reads back as a number.
Separators resultSeparators(const QLocale& locale, char16_t decimalSep);

}  // namespace quorvane
