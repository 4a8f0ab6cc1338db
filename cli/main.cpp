// quorvane-cli: the calculator for scripts and batch work.
#include <cstdio>

#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/terminal_session.h"
#include "quorvane/version.h"

int main(int argc, char** argv) {
    using quorvane::cli::CommandLine;
    const CommandLine commandLine = quorvane::cli::parseCommandLine(argc, argv);
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp:
            std::fputs(quorvane::cli::usageText().c_str(), stdout);
            return quorvane::cli::kSuccess;
        case CommandLine::Action::ShowVersion:
            std::puts("quorvane-cli " QUORVANE_VERSION "\nLicense: MIT\n" QUORVANE_COPYRIGHT_LINE
                      "\n" QUORVANE_NO_WARRANTY_LINE);
            return quorvane::cli::kSuccess;
        case CommandLine::Action::BadOptions:
            if (!commandLine.problem.empty()) {
                std::fprintf(stderr, "quorvane-cli: %s\n", commandLine.problem.c_str());
            }
            std::fputs("Try 'quorvane-cli --help' for more information.\n", stderr);
            return quorvane::cli::kBadOptions;
        case CommandLine::Action::Run:
            break;
    }
    if (!commandLine.warning.empty()) {
        std::fprintf(stderr, "quorvane-cli: %s\n", commandLine.warning.c_str());
    }
    if (quorvane::cli::wantsTerminalSession(commandLine.options)) {
        return quorvane::cli::runTerminalSession(commandLine.options);
    }
    return quorvane::cli::runBatch(commandLine.options);
}
