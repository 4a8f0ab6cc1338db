#pragma once

#include <optional>
#include <ostream>

namespace quorvane {

// --help and --version are answered before the application object exists,
// so that they need no display: the exit status, or nothing when the window
// is to open. Qt's own options and their values are passed over.
std::optional<int> answerWithoutWindow(int argc, const char* const* argv, std::ostream& out);

// The window takes no files and no options of its own: anything but Qt's own
// options (with their values) is reported GNU style, with exit status 2,
// before the application object exists, so that it needs no display either.
std::optional<int> refuseOtherArguments(int argc, const char* const* argv, std::ostream& err);

}  // namespace quorvane
