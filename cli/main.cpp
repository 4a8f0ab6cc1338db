// quorvane-cli: the calculator for scripts and batch work.
#include <cstdio>

#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "quorvane/version.h"

int main(int argc, char** argv) {
    using quorvane::cli::CommandLine;
    const CommandLine commandLine = quorvane::cli::parseCommandLine(argc, argv);
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp:
            std::fputs(quorvane::cli::usageText().c_str(), stdout);
            return quorvane::cli::kSuccess;
        case CommandLine::Action::ShowVersion:
            std::puts("quorvane-cli " QUORVANE_VERSION);
            return quorvane::cli::kSuccess;
        case CommandLine::Action::BadOptions:
            std::fprintf(stderr, "quorvane-cli: %s\n\n%s", commandLine.problem.c_str(),
                         quorvane::cli::usageText().c_str());
            return quorvane::cli::kBadOptions;
        case CommandLine::Action::Run:
            break;
    }
    return quorvane::cli::runBatch(commandLine.options);
}
