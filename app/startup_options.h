#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane {

// What the window program's command line asks for. It is read with Qt's
// command-line parser before the application object exists, so that --help,
// --version and a refusal need no display.
struct StartupOptions {
    enum class Asked { Window, Help, Version, Refusal };
    Asked asked = Asked::Window;
    // For a refusal: what is wrong, GNU style ("unrecognized option '--bogus'").
    std::string complaint;
    // For the window: the program's name, then Qt's own options as they were
    // read, each value as an argument of its own after its option, for the
    // application object.
    std::vector<std::string> qtArguments;
};

// The window takes no files and no options of its own but --help and
// --version, the first of which answers whatever else is there. Qt's own
// options (-platform, -style, -reverse, ...; one dash or two, a value after
// the option or joined to it by "=") are for the application object. Anything
// else is refused: an unknown option first, then a Qt option without its
// value, then an operand (also after "--").
StartupOptions readStartupOptions(int argc, const char* const* argv);

// Prints the help or the version on `out`, or the refusal on `err`, and gives
// the exit status (0, or 2 for a refusal); nothing when the window is to open.
std::optional<int> answerWithoutWindow(const StartupOptions& options, std::ostream& out,
                                       std::ostream& err);

// argc and argv of the application object, which keeps both for its life.
class ApplicationArguments {
  public:
    explicit ApplicationArguments(std::vector<std::string> arguments);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;

    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
    int argc_;
};

}  // namespace quorvane
