#pragma once

#include "cli/batch_run.h"
#include "cli/command_line.h"

namespace quorvane::cli {

// quorvane-cli is the terminal calculator when both standard input and standard
// output are terminals and no entry (-e), file, -o or --tsv is given; anything
// else runs as a batch, unchanged.
bool wantsTerminalSession(const Options& options);

// Prompts with "> ", calculates each line typed (the text before its first "=",
// as in a task file; comments and blank lines are skipped) and answers "= RESULT",
// followed by what the options add. "quit", "exit" and Ctrl+D end it, "help"
// tells how it works. Lines are kept in stateFolder()/cli_history.
ExitStatus runTerminalSession(const Options& options);

}  // namespace quorvane::cli
