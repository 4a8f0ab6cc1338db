#include "main_window/constants_folders.h"

#include <QCoreApplication>

namespace quorvane {

QStringList constantsDataFolders() {
    // Beside the programs in a build tree; relative to the program once it is
    // installed, so that a package or an install moved elsewhere finds them too;
    // last the folder the build was configured to install them in.
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder + QStringLiteral("/../data"),
            programFolder + QStringLiteral("/../share/quorvane"),
            QStringLiteral(QUORVANE_INSTALL_DATADIR)};
}

}  // namespace quorvane
