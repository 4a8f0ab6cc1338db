#include "cli/run_settings.h"

#include "cli/locale_numbers.h"

namespace quorvane::cli {

LineCalculator makeCalculator(const Options& options) {
    LocaleNumbers numbers = systemLocaleNumbers();
    if (options.decimalSep) {
        numbers.engineDecimalSep = *options.decimalSep;
        numbers.separators = Separators::forDecimal(*options.decimalSep);
    }
    Display display;
    display.raw = options.raw;
    display.format = options.format;
    display.decimals = options.decimals;
    display.thousands = options.thousands;
    display.separators = numbers.separators;
    return LineCalculator(numbers.engineDecimalSep, display,
                          Notation{options.formulaUnits, options.weights});
}

}  // namespace quorvane::cli
