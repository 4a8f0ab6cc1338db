#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// Where a constants file named without a folder is read from:
//   1. the current working folder, so that a user's own copy wins;
//   2. each of `programFolders` in order, the program's own data (the build
//      tree's data/, or share/quorvane beside the installed program);
//   3. "quorvane/NAME" in the desktop's data folders, as QStandardPaths finds
//      them (~/.local/share, then XDG_DATA_DIRS, by default /usr/local/share
//      and /usr/share).
// A name that carries a folder, or that is found nowhere, comes back unchanged,
// so that opening it fails or succeeds exactly as the user named it.
QString locateConstantsFile(const QString& name, const QStringList& programFolders);

}  // namespace quorvane
