#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/pattern_option.h"
#include "cli/solution_records.h"
#include "engine/chemistry/chemistry.h"
#include "engine/elements/elements.h"
#include "engine/numbers/numbers.h"

namespace quorvane::cli {

struct Options {
    std::vector<std::string> entries;  // -e, as given (bytes)
    std::vector<std::string> files;    // "-" is standard input
    NumberFormat format = NumberFormat::Automatic;
    int decimals = 2;
    bool thousands = false;
    std::optional<char16_t> decimalSep;  // empty: the locale's
    bool raw = false;
    bool tsv = false;
    std::optional<std::string> outputPath;
    unsigned jobs = 0;    // threads for a task file; 0: every core the process may use
    bool strict = false;  // exit status 3 when a result is a message
    // The chemist's notation: formulas as units, and which atomic weights.
    bool formulaUnits = false;
    AtomicWeights weights = AtomicWeights::Classic;
    bool composition = false;              // --composition: the mass percent by element
    bool exact = false;                    // --exact: the formula's exact masses
    std::vector<const Ion*> adducts;       // --adduct, in the order given
    std::optional<PatternOption> pattern;  // the isotope pattern after each history line
    // --mass, --amount, --volume, --concentration: the solution of each formula.
    SolutionRequest solution;
    bool notes = false;  // --notes: a reading note after each line that has one
};

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, BadOptions };
    Action action = Action::Run;
    Options options;
    std::string problem;  // what was wrong, for BadOptions; empty when getopt said it
    std::string warning;  // an option that was overruled, for Run
};

CommandLine parseCommandLine(int argc, char** argv);

std::string usageText();

}  // namespace quorvane::cli
