/*
 * Turns the arguments of the command line into Options, or into a request for help or the version,
 * or into a problem to print. A loop over getopt_long checks each value on its own and returns at
 * the first bad one. What depends on several options waits until the loop is over, since they may
 * come in any order: the effect of --thousands, the combinations that are refused, the ion of a
 * pattern and the solution quantities, which need the decimal separator. The small readers return
 * nothing for a bad value, and the caller words the refusal.
 */
#include "cli/command_line.h"

#include <getopt.h>

#include <charconv>
#include <string_view>
#include <vector>

#include <QLocale>

#include "files/line_reader.h"
#include "files/text_decoding.h"
#include "number_locale/locale_numbers.h"
#include "quorvane/version.h"
#include "solution/units.h"

namespace quorvane::cli {
namespace {

// getopt_long rather than QCommandLineParser: file names and entries stay the
// exact bytes given, which a round trip through QString does not promise for
// names that are not valid UTF-8.

// Long options with a short form answer as the short one; the others have
// values of their own, above every character.
enum LongOption {
    // Each value here needs a row in kLongOptions and a case in parseCommandLine. Without the case
    // the option would end in the default branch, which reports bad options with an empty problem.
    kFormat = 1000,
    kDecimals,
    kThousands,
    kDecimalSep,
    kRaw,
    kTsv,
    kVersion,
    kStrict,
    kFormulaUnits,
    kWeights,
    kComposition,
    kExact,
    kAdduct,
    kMass,
    kAmount,
    kVolume,
    kConcentration,
    kPattern,
    kFinePattern,
    kNotes
};

// The null third field makes getopt_long return the fourth, and the row of zeros ends the table.
// An optional_argument is taken only when glued on: "--pattern=0.9" has a coverage, while
// "--pattern 0.9" leaves 0.9 to be read as a FILE. getopt_long also accepts unambiguous beginnings
// of a name, so a new row can make a shortened form ambiguous: "--form" already fits both --format
// and --formula-units.
const option kLongOptions[] = {
    {"expr", required_argument, nullptr, 'e'},
    {"format", required_argument, nullptr, kFormat},
    {"decimals", required_argument, nullptr, kDecimals},
    {"thousands", no_argument, nullptr, kThousands},
    {"decimal-sep", required_argument, nullptr, kDecimalSep},
    {"raw", no_argument, nullptr, kRaw},
    {"tsv", no_argument, nullptr, kTsv},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"jobs", required_argument, nullptr, 'j'},
    {"strict", no_argument, nullptr, kStrict},
    {"formula-units", no_argument, nullptr, kFormulaUnits},
    {"weights", required_argument, nullptr, kWeights},
    {"composition", no_argument, nullptr, kComposition},
    {"exact", no_argument, nullptr, kExact},
    {"adduct", required_argument, nullptr, kAdduct},
    {"mass", required_argument, nullptr, kMass},
    {"amount", required_argument, nullptr, kAmount},
    {"volume", required_argument, nullptr, kVolume},
    {"concentration", required_argument, nullptr, kConcentration},
    {"pattern", optional_argument, nullptr, kPattern},
    {"fine-pattern", optional_argument, nullptr, kFinePattern},
    {"notes", no_argument, nullptr, kNotes},
    {nullptr, 0, nullptr, 0},
};

// The names must match exactly, case included; a shortened or capitalised one gives nothing.
std::optional<NumberFormat> readFormat(std::string_view text) {
    if (text == "automatic") return NumberFormat::Automatic;
    if (text == "general") return NumberFormat::General;
    if (text == "scientific") return NumberFormat::Scientific;
    return std::nullopt;
}

// The whole text as a number, or nothing: no blanks, no plus sign, nothing after it.
template <typename Number>
std::optional<Number> wholeTextAsNumber(std::string_view text) {
    Number value{};
    // from_chars ignores the locale and stops at the first character that does not fit. "2.5" read
    // as an int stops at the point, so `end` is not the end of the text and it is refused. An
    // empty text and a number too large for the type come back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> readDecimals(std::string_view text) {
    const std::optional<int> value = wholeTextAsNumber<int>(text);
    // A minus sign passes from_chars for an int, so "-1" is refused here by its range, as is "13".
    if (!value || *value < 0 || *value > 12) return std::nullopt;
    return value;
}

std::optional<unsigned> readJobs(std::string_view text) {
    // For an unsigned type from_chars takes no minus sign: "-1" fails to parse instead of wrapping
    // round to a huge number of threads. That leaves 0 as the one parsed value to refuse.
    const std::optional<unsigned> value = wholeTextAsNumber<unsigned>(text);
    if (!value || *value == 0) return std::nullopt;
    return value;
}

// A coverage is a fraction strictly between 0 and 1, written with a point.
std::optional<double> readCoverage(std::string_view text) {
    const std::optional<double> value = wholeTextAsNumber<double>(text);
    // The range test is written as a negation so that it refuses NaN too, which from_chars can
    // produce from "nan" and for which every comparison is false. "0" and "1" are refused, "1e-1"
    // is accepted.
    if (!value || !(*value > 0 && *value < 1)) return std::nullopt;
    return value;
}

CommandLine badOptions(std::string problem) {
    // Starts from a fresh CommandLine, so options and warnings gathered so far are dropped. An
    // empty problem means that the message is already on standard error.
    CommandLine result;
    result.action = CommandLine::Action::BadOptions;
    result.problem = std::move(problem);
    return result;
}

// What an option refused: "--jobs takes a whole number from 1 up, not '0'".
std::string refusedValue(std::string_view option, std::string_view takes, std::string_view value) {
    return std::string(option) + " takes " + std::string(takes) + ", not '" + std::string(value) +
           "'";
}

// The option that asked for the pattern, to name it in a message.
const char* patternOptionName(PatternView view) {
    return view == PatternView::Coarse ? "--pattern" : "--fine-pattern";
}

// `other` beside `table`, whose rows with --tsv are its own.
CommandLine printsItsOwnTable(std::string_view table, std::string_view other) {
    // For example: "--composition with --tsv prints a table of its own: it cannot be combined with
    // --exact or --adduct".
    return badOptions(std::string(table) +
                      " with --tsv prints a table of its own: it cannot be combined with " +
                      std::string(other));
}

// An ion by its name: the ASCII names ("[M+H]+", "[M]+.") or the window's.
const Ion* readIon(std::string_view text) {
    std::u16string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters where char is signed: a byte such as 0xE2 would be negative and pass
        // the test for ASCII below.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            // The bullet is the one character beyond ASCII that is accepted. Its three bytes
            // become one UTF-16 unit, and with the loop's own step `i` moves past all three. Near
            // the end substr returns fewer bytes, so a cut-off bullet compares unequal and the
            // name is refused.
            name.push_back(byte);
        } else if (text.substr(i, 3) == "\xE2\x80\xA2") {  // "•" in UTF-8
            name.push_back(u'\u2022');
            i += 2;
        } else {
            return nullptr;
        }
    }
    return findIon(name);
}

// Listed for the refusal of --adduct, in the ASCII spelling that readIon also accepts.
std::string ionNames() {
    std::string names;
    for (const Ion& ion : ionList()) {
        if (!names.empty()) names += ", ";
        names.append(ion.asciiName.begin(), ion.asciiName.end());
    }
    return names;
}

// The solution options as given, read once the decimal separator is known.
struct SolutionTexts {
    // Kept as text because --decimal-sep may follow on the command line: in "--mass 1,5g
    // --decimal-sep ," the separator is not yet known when the mass is met. An option given twice
    // keeps its last text.
    std::optional<std::string> mass, amount, volume, concentration;
};

std::string utf8(std::u16string_view text) {
    std::string bytes;
    appendUtf8(text, bytes);
    return bytes;
}

// A quantity of the option `name`, or the problem with it.
std::optional<solution::TypedQuantity> readSolutionQuantity(const std::string& text,
                                                            solution::Quantity quantity,
                                                            char16_t decimalSep,
                                                            std::string_view name,
                                                            std::string& problem) {
    std::u16string decoded;
    // Bytes that are not valid UTF-8 are not decoded, and readQuantity gets an empty text. A
    // refusal still quotes the argument as it was given, since the message uses `text` and not
    // `decoded`.
    if (isValidUtf8(text)) decodeUtf8(text, decoded);
    if (auto typed = solution::readQuantity(decoded, quantity, decimalSep)) return typed;
    problem =
        refusedValue(name,
                     "a positive number and a unit of " + utf8(solution::quantityName(quantity)) +
                         " (" + utf8(solution::unitNames(quantity)) + ")",
                     text);
    return std::nullopt;
}

// Reads the solution options and checks that they determine the rest: any two
// of the substance (--mass or --amount), --volume and --concentration, or
// --mass or --amount alone. An empty text when all is well.
std::string readSolutionRequest(const SolutionTexts& texts, char16_t decimalSep,
                                SolutionRequest& request) {
    using solution::Quantity;
    // Holds the first problem found. Once it is set, `read` skips the remaining quantities, so the
    // one reported is the first in the order of the calls below, whatever the order on the command
    // line. An option that was not given leaves its part of the request empty.
    std::string problem;
    auto read = [&](const std::optional<std::string>& text, Quantity quantity,
                    std::string_view name, std::optional<solution::TypedQuantity>& into) {
        if (text && problem.empty()) {
            into = readSolutionQuantity(*text, quantity, decimalSep, name, problem);
        }
    };
    read(texts.mass, Quantity::Mass, "--mass", request.mass);
    read(texts.amount, Quantity::Amount, "--amount", request.amount);
    read(texts.volume, Quantity::Volume, "--volume", request.volume);
    read(texts.concentration, Quantity::Concentration, "--concentration", request.concentration);
    if (!problem.empty()) return problem;
    // This comes before the tests below, which count mass and amount as one substance: after it at
    // most one of the two is set, and substanceName names the right one.
    if (request.mass && request.amount) {
        return "--mass and --amount cannot be combined: the one follows from the other with M";
    }
    const bool substance = request.mass || request.amount;
    const std::string substanceName = request.mass ? "--mass" : "--amount";
    // Three quantities are one too many even if they agree; the request is not tested for
    // consistency.
    if (substance && request.volume && request.concentration) {
        return substanceName +
               ", --volume and --concentration cannot all be given: any two of them determine "
               "the third";
    }
    // Without a substance, volume and concentration must come together, so exactly one of them is
    // an error: --volume alone is told that it needs --mass, --amount or --concentration. Both
    // pass, and so does a substance alone or with one of them. Neither of them without a substance
    // would pass as well, but the function is called only when some solution option was given.
    if (!substance && request.volume.has_value() != request.concentration.has_value()) {
        return std::string(request.volume ? "--volume" : "--concentration") +
               " needs --mass, --amount or " + (request.volume ? "--concentration" : "--volume") +
               " beside it: two of them determine the third";
    }
    return {};
}

// The first solution option given, to name it in a message.
std::string firstSolutionOption(const SolutionTexts& texts) {
    // The order is fixed and not that of the command line. The last return stands without a test,
    // so the function may be called only when at least one of the four was given.
    if (texts.mass) return "--mass";
    if (texts.amount) return "--amount";
    if (texts.volume) return "--volume";
    return "--concentration";
}

}  // namespace

std::string usageText() {
    // A raw string prints as it stands, so "\t" in it shows as a backslash and a t, and a closing
    // parenthesis directly followed by a double quote would end it. The text is split once to
    // insert kLongestLineText. QUORVANE_REPORT_BUGS_LINE is joined by the compiler to the literals
    // on either side, so it has to be a string literal itself.
    return R"(Usage: quorvane-cli [OPTIONS] [FILE...]
Calculates molar masses and arithmetic, one entry per line, and prints one
history line "entry = result" for each.

Reads the lines of each FILE, or standard input when no FILE or "-" is given.
Each line is cut before its first "=", so a history file reads back as a task
file; a line whose first character other than a blank or a tab is "#" is a
comment, and skipped. Files are UTF-8; a file that is not valid UTF-8 is read as Windows-1252,
one that starts with a UTF-16 byte order mark as UTF-16. A line ends at CR LF,
LF or a lone CR. A line longer than )" +
           std::string(kLongestLineText) + R"( ends the run with an error (exit status 1).
A hydrate dot joins the parts of an adduct: CuSO4·5H2O is CuSO4+5*(H2O)
(also written with U+2022, U+2219 or U+22C5; 0xB7 or 0x95 in Windows-1252).

Typed alone in a terminal (no -e, FILE, -o or --tsv), it is an interactive
calculator: a prompt "> ", each line answered "= RESULT" as the options say,
line editing and recall, Tab completion of element symbols; "help" tells more.

Options:
  -e, --expr ENTRY       calculate ENTRY instead of reading files (repeatable)
      --format FORMAT    automatic (default), general or scientific
      --decimals N       decimals for general and scientific, 0 to 12 (default 2)
      --thousands        general with digit grouping and two decimals (implies
                         --format general; other formats refuse it)
      --decimal-sep SEP  decimal separator, "." or "," (default: the locale's)
      --raw              results as calculated, without a number format
      --tsv              tab-separated columns after a header line: entry,
                         normalized entry, translation, result, unrecognised
                         symbol (tabs, CRs and backslashes in a field are
                         written \t, \r and \\)
  -o, --output FILE      write the history lines to FILE with CR LF line ends,
                         only once every input was read: a failed run leaves
                         FILE as it was; a regular FILE (or the file a link
                         points to) is replaced and keeps its mode and owner,
                         a FIFO, device or socket is written in place; a FILE
                         the program already writes to (/dev/stdout,
                         /dev/fd/N, or the file >> appends to) is written
                         through that descriptor, where it stands
  -j, --jobs N           calculate a task file on N threads, N from 1 up
                         (default: every core the program may use); the
                         output is the same for every N
      --strict           exit with status 3 when a result is neither a number
                         nor empty (a message of the calculation)
      --formula-units    every formula is one operand: 2H2O is 2*(H2O), and
                         NaCl*2 is (NaCl)*2
      --weights TABLE    atomic weights: classic (default) or 2024, today's
                         IUPAC standard atomic weights
      --composition      after each history line, the mass percent by element:
                         symbol, atoms, mass and percent; with --tsv only the
                         table entry, element, atoms, mass, mass_percent
      --exact            after each history line of a formula, its exact masses
                         from the IsoSpec 2.2.1 isotope table: formula (Hill
                         order), nominal, monoisotopic and most abundant
                         isotopologue mass, double bond equivalents, and m/z
                         for a charged entry ("NH4^+", "[SO4]2-"); with --tsv
                         the columns formula, nominal_mass, monoisotopic_mass,
                         most_abundant_mass, dbe, mz
      --adduct ION       the m/z of the formula's ion ION (repeatable): [M]+.,
                         [M+H]+, [M+Na]+, [M+K]+, [M+NH4]+, [M+2H]2+, [M+3H]3+,
                         [M-H]-, [M+Cl]-, [M+HCOO]-, [M+CH3COO]-, [M-2H]2-,
                         [M]-.; with --tsv a column mz_ION each
      --pattern[=COVERAGE]
                         after each history line, the isotope pattern by
                         nominal mass, one line per group: "M+k mass relative%
                         probability"; the most probable groups until together
                         they reach COVERAGE, a fraction between 0 and 1
                         (default 0.999), listed by mass; with one --adduct,
                         that ion's (m/z); with --tsv only the table entry,
                         mass, relative_percent, probability
      --fine-pattern[=COVERAGE]
                         the same for the isotopologues themselves (the
                         smallest set that reaches COVERAGE, by IsoSpec)
      --mass MASS        after each history line of a formula, its solution:
      --amount AMOUNT    any two of the substance (--mass or --amount),
      --volume VOLUME    --volume and --concentration give the third, and
      --concentration CONCENTRATION
                         --mass or --amount alone gives the other, from the
                         formula's molar mass; a value is a number and its
                         unit, glued or after a blank ("0.1M", "250 mL"):
                         g, mg, µg, kg; mol, mmol, µmol, nmol; L, mL, µL;
                         M, mM, µM, nM, g/L, mg/mL, µg/mL, %w/v (µ also as μ
                         or u); with --tsv the columns mass_g, amount_mol,
                         volume_L, concentration_M
      --notes            after each history line whose number rests on a
                         reading the chemist may not have meant, a line
                         "  note: ..." that names it and gives the other
                         reading's result (co2 is read as Co2, cobalt; CO2
                         gives 44.0095); with --tsv a last column note
  -h, --help             show this help and exit
      --version          show the version and exit

An error message of a calculation is a result. Exit status:
  0  all went well
  1  a file cannot be read or written (wins over 3)
  2  bad options
  3  with --strict: a result is neither a number nor empty

)" QUORVANE_REPORT_BUGS_LINE "\n";
}

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine result;
    Options& options = result.options;
    // getopt_long reports an unknown option or a missing value itself, named by
    // argv[0]: the program's name rather than the path it was started by.
    std::vector<char*> arguments(argv, argv + argc);
    // An array and not a literal, because getopt_long takes pointers to char that is not const.
    static char programName[] = "quorvane-cli";
    if (argc > 0) arguments[0] = programName;
    // getopt_long moves arguments that are not options to the end of the array. In "a.txt --raw"
    // it still finds --raw, and a.txt is left at optind for the FILE loop below. Both work on this
    // copy, so the order of the caller's argv does not change.
    argv = arguments.data();
    opterr = 1;
    // getopt_long keeps its position in this global; setting it back makes a second call in the
    // same process start from the first argument again.
    optind = 1;
    bool formatGiven = false;
    SolutionTexts solutionTexts;
    for (;;) {
        const int choice = getopt_long(argc, argv, "e:o:hj:", kLongOptions, nullptr);
        if (choice == -1) break;
        // optarg is null for an option without a value. The empty view hides that difference, so
        // the pattern options, whose value may be left out, ask optarg itself.
        const std::string_view value = optarg != nullptr ? optarg : "";
        switch (choice) {
            case 'e':
                options.entries.emplace_back(value);
                break;
            case 'o':
                options.outputPath = std::string(value);
                break;
            case 'h':
                // Help and version return at once, and nothing after them is read or checked.
                // "--help --decimals 99" shows the help, but "--decimals 99 --help" has already
                // failed at the 99.
                result.action = CommandLine::Action::ShowHelp;
                return result;
            case kVersion:
                result.action = CommandLine::Action::ShowVersion;
                return result;
            case kFormat:
                if (auto format = readFormat(value)) {
                    options.format = *format;
                    // Remembers that a format was asked for, which the value alone does not show:
                    // an explicit "automatic" conflicts with --thousands, a format left out does
                    // not.
                    formatGiven = true;
                } else {
                    return badOptions(
                        refusedValue("--format", "automatic, general or scientific", value));
                }
                break;
            case kDecimals:
                if (auto decimals = readDecimals(value)) {
                    options.decimals = *decimals;
                } else {
                    return badOptions(
                        refusedValue("--decimals", "a whole number from 0 to 12", value));
                }
                break;
            case kThousands:
                options.thousands = true;
                break;
            case kDecimalSep:
                // Past this test the value is exactly one ASCII character, so taking its first
                // char as a char16_t loses nothing.
                if (value != "." && value != ",") {
                    return badOptions(refusedValue("--decimal-sep", "\".\" or \",\"", value));
                }
                options.decimalSep = static_cast<char16_t>(value[0]);
                break;
            case kRaw:
                options.raw = true;
                break;
            case kTsv:
                options.tsv = true;
                break;
            case kComposition:
                options.composition = true;
                break;
            case kExact:
                options.exact = true;
                break;
            case kAdduct:
                if (const Ion* ion = readIon(value)) {
                    // Ions are kept in the order given and repeats are not removed. The options
                    // hold pointers and not copies, so the ions must outlive them.
                    options.adducts.push_back(ion);
                } else {
                    return badOptions(refusedValue("--adduct", "one of " + ionNames(), value));
                }
                break;
            case kMass:
                solutionTexts.mass = std::string(value);
                break;
            case kAmount:
                solutionTexts.amount = std::string(value);
                break;
            case kVolume:
                solutionTexts.volume = std::string(value);
                break;
            case kConcentration:
                solutionTexts.concentration = std::string(value);
                break;
            case kPattern:
            case kFinePattern: {
                // Only one pattern can be held, so a second pattern option ends the parsing,
                // whichever of the two it is.
                if (options.pattern) {
                    return badOptions("--pattern and --fine-pattern cannot be combined");
                }
                PatternOption pattern;
                pattern.view = choice == kPattern ? PatternView::Coarse : PatternView::Fine;
                // "--pattern" alone has a null optarg and keeps the coverage that PatternOption
                // starts with. "--pattern=" has an empty one, which readCoverage refuses.
                if (optarg != nullptr) {
                    const std::optional<double> coverage = readCoverage(value);
                    if (!coverage) {
                        return badOptions(refusedValue(patternOptionName(pattern.view),
                                                       "a coverage between 0 and 1, such as 0.999",
                                                       value));
                    }
                    pattern.coverage = *coverage;
                }
                // The ion is not set yet, as --adduct may still follow; it is filled in after the
                // loop.
                options.pattern = pattern;
                break;
            }
            case kNotes:
                options.notes = true;
                break;
            case kFormulaUnits:
                options.formulaUnits = true;
                break;
            case kWeights:
                if (value == "classic") {
                    options.weights = AtomicWeights::Classic;
                } else if (value == "2024") {
                    options.weights = AtomicWeights::Iupac2024;
                } else {
                    return badOptions(refusedValue("--weights", "classic or 2024", value));
                }
                break;
            case 'j':
                if (auto jobs = readJobs(value)) {
                    options.jobs = *jobs;
                } else {
                    return badOptions(refusedValue("--jobs", "a whole number from 1 up", value));
                }
                break;
            case kStrict:
                options.strict = true;
                break;
            default:
                return badOptions({});  // getopt_long has said what is wrong
        }
    }
    // The separator box of the window: General with grouping and two decimals.
    if (options.thousands) {
        // Only a format that was named can conflict: "--format scientific --thousands" is refused,
        // while --thousands alone switches to General by itself.
        if (formatGiven && options.format != NumberFormat::General) {
            return badOptions("--thousands goes with --format general only");
        }
        options.format = NumberFormat::General;
        // Another number of decimals is overruled with a warning and does not end the run:
        // "--thousands --decimals 4" goes on with 2. An explicit "--decimals 2" gives no warning.
        if (options.decimals != 2) {
            result.warning =
                "--thousands holds the decimals at 2, not " + std::to_string(options.decimals);
            options.decimals = 2;
        }
    }
    // A lone "-" is not an option to getopt_long, so it arrives here as a file name, and runBatch
    // takes it for standard input.
    for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[i]);
    // The combinations are tested from here on, when every option is known, so the answer does not
    // depend on their order. The first conflict found is the one reported.
    if (!options.entries.empty() && !options.files.empty()) {
        return badOptions("-e and FILE arguments cannot be combined");
    }
    if (options.tsv && options.outputPath) {
        return badOptions("--tsv and -o cannot be combined: a history file holds history lines");
    }
    if (options.composition && options.outputPath) {
        return badOptions(
            "--composition and -o cannot be combined: a history file must read back as a task "
            "file");
    }
    // --adduct alone counts as well, since its m/z is printed with the formula's masses. Both can
    // stand beside --composition in the plain output; only with --tsv do the two tables exclude
    // each other.
    const bool exactMasses = options.exact || !options.adducts.empty();
    if (exactMasses && options.outputPath) {
        return badOptions(
            "--exact and --adduct cannot be combined with -o: a history file must read back as a "
            "task file");
    }
    if (exactMasses && options.composition && options.tsv) {
        return printsItsOwnTable("--composition", "--exact or --adduct");
    }
    if (options.pattern) {
        const std::string name = patternOptionName(options.pattern->view);
        // Unlike the other conflicts over tables, this one holds without --tsv too.
        if (options.composition) return badOptions(name + " and --composition cannot be combined");
        if (options.outputPath) {
            return badOptions(name +
                              " and -o cannot be combined: a history file must read back as a "
                              "task file");
        }
        // The rows of --tsv are the pattern's peaks; the exact masses are columns of
        // other rows.
        if (options.tsv && options.exact) return printsItsOwnTable(name, "--exact");
        // A pattern belongs to one ion. The count is of the options given, so the same ion named
        // twice is refused too.
        if (options.adducts.size() > 1) {
            return badOptions(name + " takes the ion of one --adduct, not of " +
                              std::to_string(options.adducts.size()));
        }
        // With no --adduct the pattern's ion keeps its initial value. The ion also stays in
        // options.adducts.
        if (options.adducts.size() == 1) options.pattern->ion = options.adducts.front();
    }
    const bool solutionGiven = solutionTexts.mass || solutionTexts.amount || solutionTexts.volume ||
                               solutionTexts.concentration;
    if (solutionGiven) {
        // Conflicts are reported under one name even when several solution options were given:
        // with --volume and --mass the message speaks of --mass.
        const std::string name = firstSolutionOption(solutionTexts);
        if (options.outputPath) {
            return badOptions(name +
                              " cannot be combined with -o: a history file must read back as a "
                              "task file");
        }
        if (options.composition && options.tsv) return printsItsOwnTable("--composition", name);
        if (options.pattern && options.tsv) {
            return printsItsOwnTable(patternOptionName(options.pattern->view), name);
        }
        // The numbers are read with the separator of the results: "," with
        // --decimal-sep , (or such a locale), and "." always.
        const char16_t decimalSep =
            options.decimalSep.value_or(engineDecimalSeparator(QLocale::system()));
        // Comes after the conflicts above, so a forbidden combination is reported before a
        // malformed quantity. On a problem the request may be half filled, which does no harm
        // because badOptions starts a new result.
        std::string problem = readSolutionRequest(solutionTexts, decimalSep, options.solution);
        if (!problem.empty()) return badOptions(std::move(problem));
    }
    if (options.notes && options.outputPath) {
        return badOptions(
            "--notes and -o cannot be combined: note lines would read back as entries");
    }
    // The rows of --tsv are then the pattern's peaks; a note belongs to an entry.
    if (options.notes && options.pattern && options.tsv) {
        return printsItsOwnTable("--pattern", "--notes");
    }
    // Here the action still has the value that CommandLine starts with, and a warning from
    // --thousands may stand beside the finished options.
    return result;
}

}  // namespace quorvane::cli
