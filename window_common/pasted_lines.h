#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// The lines of pasted text, as a task file's lines: a line ends at CR LF, at
// LF, or at a CR not followed by LF. One line break at the very end ends the
// last line and makes no empty line after it.
QStringList pastedLines(const QString& text);

}  // namespace quorvane
