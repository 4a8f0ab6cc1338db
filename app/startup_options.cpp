/*
 * Parses the command line and either picks an answer to print or rebuilds a uniform argument list
 * for Qt's application object. readStartupOptions() records the decision in StartupOptions;
 * answerWithoutWindow() turns it into output and an exit status, or into nothing when the window
 * is to open; ApplicationArguments then lends the list out as a changeable argc and argv. The
 * parser gives option names without their dashes, so the helpers go through the raw arguments
 * again to quote an option in a complaint as it was typed.
 */
#include "app/startup_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>
#include <QStringList>
#include <string_view>

#include "quorvane/version.h"

namespace quorvane {

namespace {

// The macro at the end has to expand to a string literal, since it is joined to its neighbours at
// compile time.
constexpr std::string_view kHelp =
    "Usage: quorvane [OPTION...]\n"
    "Quorvane, a calculator for chemists: type a chemical formula, arithmetic,\n"
    "or both, and the window shows the molar mass or the value.\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "  -v, --version   show the version and exit\n"
    "\n"
    "Qt's own options, such as -platform, -display, -style and -reverse, are\n"
    "accepted too. Without a display the window cannot open: the program then\n"
    "says so and exits with status 1 (xvfb-run gives it a virtual one).\n"
    "quorvane-cli calculates on the command line; see quorvane(1) and\n"
    "quorvane-cli(1).\n"
    "\n" QUORVANE_REPORT_BUGS_LINE "\n";

constexpr std::string_view kVersion =
    "quorvane " QUORVANE_VERSION "\nLicense: MIT\n" QUORVANE_COPYRIGHT_LINE
    "\n" QUORVANE_NO_WARRANTY_LINE "\n";

// The options QGuiApplication and QApplication take for themselves.
const QStringList kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",
    "style",    "stylesheet",         "session",       "display",
    "geometry", "qwindowgeometry",    "qwindowicon",   "qwindowtitle"};
const QStringList kQtOptionsAlone = {"reverse", "widgetcount"};
const QStringList kHelpNames = {"h", "help", "?"};
const QStringList kVersionNames = {"v", "version"};

// Qt reads "-style" and "--style" alike, and so does the parser here.
void addOptions(QCommandLineParser& parser) {
    // In the parser's default mode "-style" would be the five short options s, t, y, l and e. The
    // price is that short options cannot be bundled: "-hv" is one unknown option, "hv".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(kHelpNames));
    parser.addOption(QCommandLineOption(kVersionNames));
    for (const QString& name : kQtOptionsWithValue) {
        // Giving the value a name is what makes the parser expect a value after this option; the
        // options added without one are plain flags.
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    }
    for (const QString& name : kQtOptionsAlone) parser.addOption(QCommandLineOption(name));
}

// The option's name as the parser reads it: no dashes, nothing from "=" on.
QString optionName(const QString& argument) {
    // A lone "-" and a word without a dash are no options and give an empty name.
    if (argument.size() < 2 || !argument.startsWith('-')) return {};
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    // Without "=" indexOf() gives -1, and left(-1) returns the whole string; "--style=fusion"
    // gives "style".
    return name.left(name.indexOf('='));
}

// The options in front of "--", where the parser looks for them.
QStringList optionArguments(const QStringList& arguments) {
    // The search starts at 1 to skip the program's name. For "quorvane -reverse -- x" the "--" is
    // at 2, so one argument is taken from position 1; without "--" the length -1 takes all the
    // rest.
    const qsizetype end = arguments.indexOf(QStringLiteral("--"), 1);
    return arguments.mid(1, end < 0 ? -1 : end - 1);
}

// The argument, as typed, that the parser read as option `name`.
QString typedAs(const QStringList& arguments, const QString& name, bool withValue) {
    for (const QString& argument : optionArguments(arguments)) {
        if (optionName(argument) == name && (!withValue || argument.contains('='))) {
            return argument;
        }
    }
    return name;
}

// A Qt option given last, without the value it takes.
std::optional<QString> optionWithoutValue(const QCommandLineParser& parser,
                                          const QStringList& arguments) {
    for (const QString& name : kQtOptionsWithValue) {
        // optionNames() lists an option once for each time it was given, values() only the values
        // found. "-style fusion -style" gives two names but one value, so the last "-style" lacks
        // its own. An option that was not given compares 0 with 0 and passes.
        if (parser.values(name).size() < parser.optionNames().count(name)) {
            return typedAs(arguments, name, false);
        }
    }
    return std::nullopt;
}

// A Qt option that takes no value, given one: Qt would not know it.
QString optionGivenAValue(const QStringList& arguments) {
    for (const QString& argument : optionArguments(arguments)) {
        const QString name = optionName(argument);
        if (argument.contains('=') && (kQtOptionsAlone.contains(name) ||
                                       kHelpNames.contains(name) || kVersionNames.contains(name))) {
            return argument;
        }
    }
    return {};
}

StartupOptions refusal(const QString& complaint) {
    StartupOptions options;
    options.asked = StartupOptions::Asked::Refusal;
    options.complaint = complaint.toStdString();
    return options;
}

}  // namespace

StartupOptions readStartupOptions(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // The parser takes the first entry for the program's name, so the list needs one even when
    // argc is 0.
    if (arguments.isEmpty()) arguments << QStringLiteral("quorvane");
    QCommandLineParser parser;
    addOptions(parser);
    // parse() only reports failure, whereas process() would print a message and end the program
    // itself. The result is looked at later, after help, version and the more exact complaints
    // have had their turn.
    const bool parsed = parser.parse(arguments);

    StartupOptions options;
    // The names come in the order typed, and this loop runs before the checks for errors, so
    // "--bogus -v --help" shows the version.
    for (const QString& name : parser.optionNames()) {
        if (kHelpNames.contains(name) || kVersionNames.contains(name)) {
            options.asked = kHelpNames.contains(name) ? StartupOptions::Asked::Help
                                                      : StartupOptions::Asked::Version;
            return options;
        }
    }
    if (!parser.unknownOptionNames().isEmpty()) {
        return refusal(QStringLiteral("unrecognized option '%1'")
                           .arg(typedAs(arguments, parser.unknownOptionNames().first(), false)));
    }
    if (const std::optional<QString> option = optionWithoutValue(parser, arguments)) {
        return refusal(QStringLiteral("option '%1' requires an argument").arg(*option));
    }
    // Unknown options and missing values are dealt with above, so what can still have failed is a
    // flag joined to a value, such as "-reverse=1".
    if (!parsed) {
        return refusal(
            QStringLiteral("unrecognized option '%1'").arg(optionGivenAValue(arguments)));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refusal(
            QStringLiteral("extra operand '%1'").arg(parser.positionalArguments().first()));
    }

    options.qtArguments.push_back(argc > 0 ? argv[0] : "quorvane");
    // Counts the values already used for each option, so that a repeated option gets its own:
    // "-style=a --style b" becomes "-style", "a", "-style", "b". The index stays in range because
    // an option short of a value was refused above.
    QHash<QString, qsizetype> valuesTaken;
    for (const QString& name : parser.optionNames()) {
        options.qtArguments.push_back(QStringLiteral("-%1").arg(name).toLocal8Bit().toStdString());
        if (kQtOptionsWithValue.contains(name)) {
            const qsizetype index = valuesTaken[name]++;
            options.qtArguments.push_back(
                parser.values(name).at(index).toLocal8Bit().toStdString());
        }
    }
    return options;
}

std::optional<int> answerWithoutWindow(const StartupOptions& options, std::ostream& out,
                                       std::ostream& err) {
    switch (options.asked) {
        case StartupOptions::Asked::Window:
            return std::nullopt;
        case StartupOptions::Asked::Help:
            out << kHelp;
            return 0;
        case StartupOptions::Asked::Version:
            out << kVersion;
            return 0;
        case StartupOptions::Asked::Refusal:
            err << "quorvane: " << options.complaint << "\n"
                << "Try 'quorvane --help' for more information.\n";
            return 2;
    }
    // Reached only if the field holds none of the named values, since each case above returns.
    return std::nullopt;
}

// The count is taken from the member, which is declared first and so already filled, not from the
// moved-from parameter. The pointers lead into the strings' own buffers, so arguments_ must not be
// changed or moved afterwards. Two arguments give an argc of 2 and three pointers.
ApplicationArguments::ApplicationArguments(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)), argc_(int(arguments_.size())) {
    for (std::string& argument : arguments_) pointers_.push_back(argument.data());
    // As for main(): argv[argc] is a null pointer.
    pointers_.push_back(nullptr);
}

}  // namespace quorvane
