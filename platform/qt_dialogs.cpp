#include "platform/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QStringList>

#include "platform/file_icons_by_name.h"

namespace quorvane {

QStringList nameFilters(const QString& filters) {
    const QStringList parts = filters.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        QString description = parts[i];
        description.remove(ownPatterns);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        result << description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')');
    }
    return result;
}

namespace {

std::optional<QString> askForFile(QWidget* parent, const QString& filters, int selectedFilter,
                                  QFileDialog::AcceptMode mode) {
    // Outlives the dialog, which does not own it. Set before the dialog's
    // event loop runs, which is when its model starts looking at files.
    FileIconsByName icons;
    QFileDialog dialog(parent);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(mode);
    // Neither dialog demands that the file exist: a name that cannot be read
    // goes to the caller, whose open fails quietly as a cancel does.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller decides about replacing a file; the name is used as typed.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList names = nameFilters(filters);
    dialog.setNameFilters(names);
    if (selectedFilter >= 1 && selectedFilter <= names.size()) {
        dialog.selectNameFilter(names[selectedFilter - 1]);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// Message texts keep the CR LF line ends the windows write; a label wants LF.
QString forLabel(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

std::optional<QString> QtDialogs::openFileName(QWidget* parent, const QString& filters,
                                               int selectedFilter) {
    return askForFile(parent, filters, selectedFilter, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFileName(QWidget* parent, const QString& filters,
                                               int selectedFilter) {
    return askForFile(parent, filters, selectedFilter, QFileDialog::AcceptSave);
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // Every copy prints the whole history: offer no page range, selection or current page.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showInformation(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, forLabel(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtDialogs::showError(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, forLabel(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, forLabel(text), QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    // A slip of the Enter key must not cost a file.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace quorvane
