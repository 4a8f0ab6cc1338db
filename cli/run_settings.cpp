/*
 * Translates the parsed options into the calculator and the record writer of a run. Both are built
 * from the same options, so that what one works out is what the other writes; a new kind of result
 * has to be passed to both.
 */
#include "cli/run_settings.h"

#include <QLocale>

#include "number_locale/locale_numbers.h"

namespace quorvane::cli {

LineCalculator makeCalculator(const Options& options) {
    const QLocale locale = QLocale::system();
    // This one value goes to the calculator and to the choice of display separators, so entries
    // and results agree on the decimal separator.
    const char16_t decimalSep = options.decimalSep.value_or(engineDecimalSeparator(locale));
    Display display;
    display.raw = options.raw;
    display.format = options.format;
    display.decimals = options.decimals;
    display.thousands = options.thousands;
    // An explicit separator brings the grouping that goes with it.
    display.separators = options.decimalSep ? Separators::forDecimal(decimalSep)
                                            : shownSeparators(locale, decimalSep);
    return LineCalculator(decimalSep, display, Notation{options.formulaUnits, options.weights},
                          options.composition, ExactMassesWanted{options.exact, options.adducts},
                          options.pattern, options.solution.wanted(), options.notes);
}

RecordWriter makeRecordWriter(OutputSink& sink, const Options& options, std::string_view lineEnd) {
    return RecordWriter(sink, options.tsv, lineEnd, options.composition,
                        ExactMassRecords{options.exact, options.adducts},
                        options.pattern.has_value(), options.solution, options.notes);
}

}  // namespace quorvane::cli
