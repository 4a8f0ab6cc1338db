#pragma once

#include <QStringList>
#include <optional>
#include <ostream>

namespace quorvane {

// --help and --version are answered before the application object exists,
// so that they need no display: the exit status, or nothing when the window
// is to open. Qt's own options and their values are passed over.
std::optional<int> answerWithoutWindow(int argc, const char* const* argv, std::ostream& out);

// What is left once Qt has taken its own options (`arguments` without the
// program's name): the window takes no files and no options of its own, so
// anything left is reported GNU style, with exit status 2.
std::optional<int> refuseLeftOverArguments(const QStringList& arguments, std::ostream& err);

}  // namespace quorvane
