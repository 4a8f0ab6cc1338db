#include "main_window/constants_folders.h"

#include <QCoreApplication>
#include <QDir>

namespace quorvane {

QStringList constantsDataFolders(const QString& programFolder) {
    const QDir folder(programFolder);
    return {QDir::cleanPath(folder.filePath(QStringLiteral("../data"))),
            QDir::cleanPath(folder.filePath(QStringLiteral("../share/quorvane")))};
}

QStringList constantsDataFolders() {
    return constantsDataFolders(QCoreApplication::applicationDirPath());
}

}  // namespace quorvane
