#include "main_window/history_file_commands.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStringList>
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/history_printer.h"

namespace quorvane {

namespace {

const QString kTaskFilters =
    QStringLiteral("All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Task Files (*.tsk)|*.tsk");
constexpr int kTaskFilter = 3;
const QString kHistoryFilters =
    QStringLiteral("All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Batch Files (*.bat)|*.bat");
constexpr int kTextFilter = 2;

}  // namespace

HistoryFileCommands::HistoryFileCommands(QWidget& window, Dialogs& dialogs)
    : window_(window), dialogs_(dialogs) {}

HistoryFileCommands::~HistoryFileCommands() = default;

TaskFileRun HistoryFileCommands::open(const Calculate& calculate) {
    const std::optional<QString> path = dialogs_.openFileName(&window_, kTaskFilters, kTaskFilter);
    if (!path) return {};
    return runTaskFile(*path, &window_, calculate);
}

void HistoryFileCommands::saveAs(const std::vector<HistoryPair>& history) {
    const std::optional<QString> path =
        dialogs_.saveFileName(&window_, kHistoryFilters, kTextFilter);
    if (!path) return;
    const std::string failure =
        saveHistoryFile(std::filesystem::path(QFile::encodeName(*path).toStdString()), history);
    if (failure.empty()) return;
    dialogs_.showError(&window_, QStringLiteral("Save As"),
                       QStringLiteral("The history could not be saved to \"%1\".\n\n%2")
                           .arg(QDir::toNativeSeparators(*path), QString::fromStdString(failure)));
}

void HistoryFileCommands::print(const std::vector<HistoryPair>& history) {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    }
    if (!dialogs_.choosePrinter(&window_, *printer_)) return;
    QStringList lines;
    lines.reserve(qsizetype(history.size()));
    for (const HistoryPair& pair : history) {
        lines.append(QString::fromStdU16String(historyLine(pair.entry, pair.result)));
    }
    const std::optional<PrintFailure> failure = printHistory(*printer_, lines);
    if (!failure) return;
    dialogs_.showError(&window_, QStringLiteral("Print"),
                       QStringLiteral("The history could not be printed on \"%1\".\n\n%2")
                           .arg(QDir::toNativeSeparators(failure->printer), failure->reason));
}

}  // namespace quorvane
