#include "app/startup_options.h"

#include <string_view>

#include "quorvane/version.h"

namespace quorvane {

namespace {

constexpr std::string_view kHelp =
    "Usage: quorvane [OPTION...]\n"
    "Quorvane, a calculator for chemists: type a chemical formula, arithmetic,\n"
    "or both, and the window shows the molar mass or the value.\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "  -v, --version   show the version and exit\n"
    "\n"
    "Qt's own options, such as -platform, -display, -style and -reverse, are\n"
    "accepted too. quorvane-cli calculates on the command line; see quorvane(1)\n"
    "and quorvane-cli(1).\n";

// Qt's options that take the next argument as their value.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",
                                                    "platformpluginpath",
                                                    "platformtheme",
                                                    "plugin",
                                                    "qwindowgeometry",
                                                    "geometry",
                                                    "qwindowicon",
                                                    "icon",
                                                    "qwindowtitle",
                                                    "title",
                                                    "name",
                                                    "display",
                                                    "style",
                                                    "stylesheet",
                                                    "session"};

bool takesValue(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') return false;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);  // Qt reads both forms
    for (std::string_view option : kQtOptionsWithValue) {
        if (argument == option) return true;
    }
    return false;
}

}  // namespace

std::optional<int> answerWithoutWindow(int argc, const char* const* argv, std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (argument == "-h" || argument == "--help" || argument == "-?") {
            out << kHelp;
            return 0;
        }
        if (argument == "-v" || argument == "--version") {
            out << "quorvane " QUORVANE_VERSION "\nLicense: MIT\n";
            return 0;
        }
        if (takesValue(argument)) ++i;
    }
    return std::nullopt;
}

std::optional<int> refuseLeftOverArguments(const QStringList& arguments, std::ostream& err) {
    if (arguments.isEmpty() || arguments == QStringList{QStringLiteral("--")}) return std::nullopt;
    // After "--" everything is an operand.
    const bool afterDashes = arguments.first() == QLatin1String("--");
    const QString first = arguments[afterDashes ? 1 : 0];
    const bool option = !afterDashes && first.startsWith(QLatin1Char('-')) && first.size() > 1;
    err << "quorvane: " << (option ? "unrecognized option '" : "extra operand '")
        << first.toStdString() << "'\n"
        << "Try 'quorvane --help' for more information.\n";
    return 2;
}

}  // namespace quorvane
