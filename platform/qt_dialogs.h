#pragma once

#include "platform/dialogs.h"

namespace quorvane {

// The desktop's own file, printer and message dialogs.
class QtDialogs : public Dialogs {
  public:
    std::optional<QString> openFileName(QWidget* parent, const QString& filters,
                                        int selectedFilter) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& filters,
                                        int selectedFilter) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void showInformation(QWidget* parent, const QString& title, const QString& text) override;
    void showError(QWidget* parent, const QString& title, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
};

// "Text Files(*.txt)|*.txt|All Files (*.*)|*.*" as file dialog name filters:
// {"Text Files (*.txt)", "All Files (*)"}. A description's own bracketed
// patterns give way to the pattern that follows it, and "*.*" becomes "*",
// since on Linux many files have no extension. Several patterns may be joined by ";".
QStringList nameFilters(const QString& filters);

}  // namespace quorvane
