#include "app/startup_options.h"

#include <string>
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
    "accepted too. Without a display the window cannot open: the program then\n"
    "says so and exits with status 1 (xvfb-run gives it a virtual one).\n"
    "quorvane-cli calculates on the command line; see quorvane(1) and\n"
    "quorvane-cli(1).\n"
    "\n" QUORVANE_REPORT_BUGS_LINE "\n";

// The options QGuiApplication and QApplication take for themselves.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",
    "style",    "stylesheet",         "session",       "display",
    "geometry", "qwindowgeometry",    "qwindowicon",   "qwindowtitle"};
constexpr std::string_view kQtOptionsAlone[] = {"reverse", "widgetcount"};
// QApplication also reads these two with their value joined by "=".
constexpr std::string_view kQtOptionsWithJoinedValue[] = {"style=", "stylesheet="};

enum class QtOption { None, Alone, WithValue };

// The option's name without its dashes: Qt reads "-style" and "--style" alike.
std::string_view optionName(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

QtOption qtOption(std::string_view argument) {
    const std::string_view name = optionName(argument);
    if (name.empty()) return QtOption::None;
    for (std::string_view option : kQtOptionsWithValue) {
        if (name == option) return QtOption::WithValue;
    }
    for (std::string_view option : kQtOptionsAlone) {
        if (name == option) return QtOption::Alone;
    }
    for (std::string_view option : kQtOptionsWithJoinedValue) {
        if (name.starts_with(option)) return QtOption::Alone;
    }
    return QtOption::None;
}

int refuse(std::ostream& err, const std::string& what) {
    err << "quorvane: " << what << "\n"
        << "Try 'quorvane --help' for more information.\n";
    return 2;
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
            out << "quorvane " QUORVANE_VERSION "\nLicense: MIT\n" QUORVANE_COPYRIGHT_LINE
                   "\n" QUORVANE_NO_WARRANTY_LINE "\n";
            return 0;
        }
        if (qtOption(argument) == QtOption::WithValue) ++i;
    }
    return std::nullopt;
}

std::optional<int> refuseOtherArguments(int argc, const char* const* argv, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            // After "--" everything is an operand.
            if (i + 1 < argc)
                return refuse(err, "extra operand '" + std::string(argv[i + 1]) + "'");
            return std::nullopt;
        }
        switch (qtOption(argument)) {
            case QtOption::WithValue:
                if (i + 1 == argc)
                    return refuse(err, "option '" + argument + "' requires an argument");
                ++i;
                break;
            case QtOption::Alone:
                break;
            case QtOption::None:
                if (argument.size() > 1 && argument[0] == '-') {
                    return refuse(err, "unrecognized option '" + argument + "'");
                }
                return refuse(err, "extra operand '" + argument + "'");
        }
    }
    return std::nullopt;
}

}  // namespace quorvane
