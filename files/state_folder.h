#pragma once

#include <filesystem>
#include <string>

namespace quorvane {

// Where the programs keep what they remember from one run to the next (the
// window's history, the terminal calculator's lines): $XDG_STATE_HOME/quorvane,
// or ~/.local/state/quorvane where the variable is unset, empty or not an
// absolute path. Empty when there is neither the variable nor a home folder.
std::filesystem::path stateFolder();

// Creates `folder` with the folders above it that are missing, each new one for
// the user alone (mode 0700), as the XDG base directories want. Returns an empty
// text on success (also when it was there), otherwise why not.
std::string createStateFolder(const std::filesystem::path& folder);

}  // namespace quorvane
