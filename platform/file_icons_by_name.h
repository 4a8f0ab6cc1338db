#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace quorvane {

// Icons and type names for the file dialogs, told by a file's name and kind
// alone. Qt's own provider reads a file's first bytes when its name does not
// tell its type, on the window's thread; a file whose read waits (/proc/kmsg
// as root, a file on a hung network share) would freeze the dialog, and a
// read can take data that belongs to another program. This one never opens a file.
class FileIconsByName : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

  private:
    QMimeType typeByName(const QFileInfo& info) const;

    QMimeDatabase types_;
};

}  // namespace quorvane
