#include "main_window/history_file_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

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

// A FIFO that another program reads, or a device: replacing it would leave a
// regular file where the node was, so it is written as it stands. Returns why
// it failed, or an empty text.
std::string writeInPlace(const std::filesystem::path& path, std::string_view contents, bool fifo) {
    // Without a reader a FIFO would block the window until one comes.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (fifo && errno == ENXIO) return "No program is reading from the FIFO.";
        return std::strerror(errno);
    }
    // A slow reader is waited for, like any program writing into a pipe.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string failure;
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failure = std::strerror(written < 0 ? errno : EIO);
            break;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
    return failure;
}

// A regular file is replaced atomically, so that a failed write keeps the old one.
std::string saveHistory(const std::filesystem::path& path,
                        const std::vector<HistoryPair>& history) {
    struct stat target {};
    // stat follows a symbolic link to what it names.
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !S_ISDIR(target.st_mode)) {
        return writeInPlace(path, historyFileText(history), S_ISFIFO(target.st_mode));
    }
    return saveHistoryFile(path, history);
}

}  // namespace

HistoryFileCommands::HistoryFileCommands(QWidget& window, Dialogs& dialogs)
    : window_(window), dialogs_(dialogs) {}

HistoryFileCommands::~HistoryFileCommands() = default;

TaskFileRun HistoryFileCommands::open(const TaskFileTarget& target) {
    const std::optional<QString> path = dialogs_.openFileName(&window_, kTaskFilters, kTaskFilter);
    if (!path) return {};
    TaskFileRun run = runTaskFile(*path, &window_, target);
    // The pairs of the lines before the failure stay, as after Cancel.
    if (!run.failure.isEmpty()) {
        dialogs_.showError(&window_, QStringLiteral("Open"),
                           QStringLiteral("The task file \"%1\" could not be read.\n\n%2")
                               .arg(QDir::toNativeSeparators(*path), run.failure));
    }
    return run;
}

void HistoryFileCommands::saveAs(const std::vector<HistoryPair>& history) {
    const std::optional<QString> path =
        dialogs_.saveFileName(&window_, kHistoryFilters, kTextFilter);
    if (!path) return;
    const std::string failure =
        saveHistory(std::filesystem::path(QFile::encodeName(*path).toStdString()), history);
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
