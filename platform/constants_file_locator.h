#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// Where a constants file named without a folder is read from: the current
// working folder first, so that a user's own copy wins, then each of
// `dataFolders` in order (the folders the program was built or installed with).
// A name that carries a folder, or that is found nowhere, comes back unchanged,
// so that opening it fails or succeeds exactly as the user named it.
QString locateConstantsFile(const QString& name, const QStringList& dataFolders);

}  // namespace quorvane
