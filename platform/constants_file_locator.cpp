#include "platform/constants_file_locator.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane {

QString locateConstantsFile(const QString& name, const QStringList& dataFolders) {
    const QFileInfo asNamed(name);
    if (name.isEmpty() || asNamed.fileName() != name || asNamed.isFile()) return name;
    for (const QString& folder : dataFolders) {
        const QFileInfo candidate(QDir(folder), name);
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return name;
}

}  // namespace quorvane
