#pragma once

#include <QStringList>

namespace quorvane {

// The folders the supplied constants files lie in, searched after the current
// working folder: data/ beside the program's folder in a build tree, then the
// data folder the program was installed with.
QStringList constantsDataFolders();

}  // namespace quorvane
