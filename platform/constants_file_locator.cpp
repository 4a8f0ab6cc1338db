#include "platform/constants_file_locator.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quorvane {

QString locateConstantsFile(const QString& name, const QStringList& programFolders) {
    const QFileInfo asNamed(name);
    if (name.isEmpty() || asNamed.fileName() != name || asNamed.isFile()) return name;
    for (const QString& folder : programFolders) {
        const QFileInfo candidate(QDir(folder), name);
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    const QString shared = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                  QStringLiteral("quorvane/") + name);
    return shared.isEmpty() ? name : shared;
}

}  // namespace quorvane
