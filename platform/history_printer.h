#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace quorvane {

// Why a print job failed: the printer (or, when printing to a file, the file)
// and the reason, for a message that names both.
struct PrintFailure {
    QString printer;
    QString reason;
};

// Prints `lines`, one history pair per line, as printer.copyCount() separate
// documents, each holding every line; pages break where a page is full. The
// printer's own copy count is set to 1 while each document prints, so that n
// copies are n jobs and not one job of n copies. When printing to a file, copy
// k of n (n > 1) goes to copyOutputFileName(file, k, n). The printer's settings
// are restored afterwards. Stops at the first copy that fails.
std::optional<PrintFailure> printHistory(QPrinter& printer, const QStringList& lines);

// "history.pdf", copy 2 of 3 -> "history-2.pdf"; a single copy keeps the name as chosen.
QString copyOutputFileName(const QString& fileName, int copy, int copies);

}  // namespace quorvane
