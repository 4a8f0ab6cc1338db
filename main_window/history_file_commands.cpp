#include "main_window/history_file_commands.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStringList>

#include <filesystem>

#include "main_window/write_in_place.h"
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

// A FIFO or a device is written into where it is, for the program that reads
// it, without the window waiting on it; anything else is replaced as a whole,
// atomically (a folder or a socket is left to saveHistoryFile's rules).
std::string saveHistory(const std::filesystem::path& path, const std::vector<HistoryPair>& history,
                        QWidget& window) {
    struct stat target {};
    // stat follows a symbolic link to what it names.
    const bool inPlace =
        ::stat(path.c_str(), &target) == 0 &&
        (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode));
    if (!inPlace) return saveHistoryFile(path, history);
    // A cancelled write is the user's choice, not a failure.
    return writeInPlace(path, historyFileText(history), &window).failure;
}

}  // namespace

HistoryFileCommands::HistoryFileCommands(QWidget& window, Dialogs& dialogs)
    : window_(window), dialogs_(dialogs) {}

HistoryFileCommands::~HistoryFileCommands() = default;

bool HistoryFileCommands::open(const TaskFileTarget& target,
                               std::function<void(const TaskFileRun&)> ended) {
    if (taskFileUnderWay()) return false;
    const std::optional<QString> path = dialogs_.openFileName(&window_, kTaskFilters, kTaskFilter);
    if (!path) return false;
    auto* runner =
        new TaskFileRunner(*path, &window_, target, std::chrono::milliseconds(500), &runs_);
    QObject::connect(runner, &TaskFileRunner::ended, runner,
                     [this, path = *path, ended = std::move(ended)](const TaskFileRun& run) {
                         // The pairs of the lines before the failure stay, as after Cancel.
                         if (!run.failure.isEmpty()) {
                             dialogs_.showError(
                                 &window_, QStringLiteral("Open"),
                                 QStringLiteral("The task file \"%1\" could not be read.\n\n%2")
                                     .arg(QDir::toNativeSeparators(path), run.failure));
                         }
                         if (ended) ended(run);
                     });
    running_ = runner;
    runner->start();
    return true;
}

// Asks for the file to save to, as the desktop's save dialogs do: a file that
// exists is replaced only when the user says so, and No goes back to the dialog.
// A FIFO or a device is written into, not replaced, so it needs no question.
std::optional<QString> HistoryFileCommands::askForHistoryFile() {
    for (;;) {
        std::optional<QString> path = dialogs_.saveFileName(&window_, kHistoryFilters, kTextFilter);
        // QFileInfo follows a symbolic link to what it names.
        if (!path || !QFileInfo(*path).isFile()) return path;
        const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(*path).fileName());
        if (dialogs_.askYesNo(&window_, QStringLiteral("Save As"), question)) return path;
    }
}

void HistoryFileCommands::saveAs(const std::vector<HistoryPair>& history) {
    const std::optional<QString> path = askForHistoryFile();
    if (!path) return;
    const std::string failure = saveHistory(
        std::filesystem::path(QFile::encodeName(*path).toStdString()), history, window_);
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
