#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// The program's own folders of the supplied constants files, searched after
// the current working folder (locateConstantsFile): data/ beside the
// program's folder in a build tree, share/quorvane beside it once installed
// (bin/../share/quorvane, wherever the prefix is). `programFolder` is the
// folder the running program lies in.
QStringList constantsDataFolders(const QString& programFolder);
QStringList constantsDataFolders();

}  // namespace quorvane
