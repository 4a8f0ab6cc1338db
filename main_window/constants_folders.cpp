#include "main_window/constants_folders.h"

#include <QCoreApplication>

namespace quorvane {

QStringList constantsDataFolders() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/../data"),
            QStringLiteral(QUORVANE_INSTALL_DATADIR)};
}

}  // namespace quorvane
