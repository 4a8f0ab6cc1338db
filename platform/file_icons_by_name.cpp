#include "platform/file_icons_by_name.h"

#include <QFileInfo>

namespace quorvane {

// MatchExtension looks at the name only (and, for FIFOs and devices, at what
// stat() says), never at the contents.
QMimeType FileIconsByName::typeByName(const QFileInfo& info) const {
    return types_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

QIcon FileIconsByName::icon(const QFileInfo& info) const {
    if (info.isDir()) return icon(info.isRoot() ? Drive : Folder);
    const QMimeType mimeType = typeByName(info);
    QIcon themed = QIcon::fromTheme(mimeType.iconName());
    if (themed.isNull()) themed = QIcon::fromTheme(mimeType.genericIconName());
    return themed.isNull() ? icon(File) : themed;
}

QString FileIconsByName::type(const QFileInfo& info) const {
    if (info.isDir()) return QStringLiteral("Folder");
    const QMimeType mimeType = typeByName(info);
    return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
}

}  // namespace quorvane
