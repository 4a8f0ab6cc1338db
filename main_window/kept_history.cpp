#include "main_window/kept_history.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <system_error>

#include "files/kept_history_file.h"
#include "main_window/history_lists.h"
#include "platform/dialogs.h"
#include "window_common/stored_settings.h"

namespace quorvane {
namespace {

const QString kKeepKey = QStringLiteral("history/keep");
const QString kTitle = QStringLiteral("Keep History");

QString shown(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path.string())));
}

}  // namespace

KeptHistory::KeptHistory(HistoryLists& lists, QAction& item, Dialogs& dialogs, QWidget& window,
                         std::filesystem::path file)
    : lists_(lists), item_(item), dialogs_(dialogs), window_(window), file_(std::move(file)) {
    writeTimer_.setSingleShot(true);
    connect(&writeTimer_, &QTimer::timeout, this, &KeptHistory::write);
    connect(&lists_, &HistoryLists::changed, this, &KeptHistory::historyChanged);
    connect(&lists_, &HistoryLists::cleared, this, &KeptHistory::historyCleared);
    // triggered, not toggled: only the user's choice is stored, not a restore.
    connect(&item_, &QAction::triggered, this, &KeptHistory::itemTriggered);
    // Ctrl+Q, closing the window and the termination signals all end the event loop.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &KeptHistory::writeIfChanged);
}

KeptHistory::~KeptHistory() {
    writeIfChanged();
}

void KeptHistory::restore(QWidget& firstPainted) {
    // Anything but "false" keeps it, so that it is on until the user turns it off.
    const bool on = storedSettings().value(kKeepKey).toString() != QLatin1String("false");
    item_.setChecked(on);
    item_.setEnabled(true);
    if (!on) return;
    fillPending_ = true;
    if (firstPainted.isVisible()) {
        QMetaObject::invokeMethod(this, &KeptHistory::fillNow, Qt::QueuedConnection);
    } else {
        firstPainted.installEventFilter(this);
    }
}

bool KeptHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Queued: the first paint is put on the screen before the lists are filled.
        QMetaObject::invokeMethod(this, &KeptHistory::fillNow, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void KeptHistory::fillNow() {
    if (!fillPending_) return;
    fillPending_ = false;
    KeptHistoryRead read = readKeptHistory(file_);
    if (read.state == KeptHistoryRead::State::Read) {
        // Before anything calculated since the start, in the rare case there is.
        lists_.insertKept(read.pairs);
        emit filled();
        return;
    }
    if (read.state == KeptHistoryRead::State::Missing) return;
    const QString problem = QString::fromStdString(read.problem);
    const MovedAside moved = moveAside(file_);
    if (moved.to.empty()) {
        writable_ = false;
        reportLater(QStringLiteral("The kept history \"%1\" could not be read (%2), nor moved "
                                   "aside (%3).\n\nThe history starts empty and is not kept "
                                   "in that file during this session.")
                        .arg(shown(file_), problem, QString::fromStdString(moved.problem)));
        return;
    }
    reportLater(QStringLiteral("The kept history \"%1\" could not be read (%2).\n\nIt was "
                               "moved aside as \"%3\", and the history starts empty.")
                    .arg(shown(file_), problem, shown(moved.to)));
}

void KeptHistory::historyChanged() {
    if (!item_.isChecked() || !writable_) return;
    // The kept pairs come before the new one, and the next write holds them too.
    fillNow();
    changed_ = true;
    if (writeTimer_.isActive()) return;
    // The first change after a quiet second is written at once.
    const qint64 since = sinceWrite_.isValid() ? sinceWrite_.elapsed() : kShortestInterval.count();
    writeTimer_.start(int(std::max<qint64>(0, kShortestInterval.count() - since)));
}

// Emptied at once: a user who clears the list expects it gone from the disk too.
void KeptHistory::historyCleared() {
    fillPending_ = false;
    write();
}

void KeptHistory::writeIfChanged() {
    if (changed_) write();
}

void KeptHistory::write() {
    writeTimer_.stop();
    if (!item_.isChecked() || !writable_) return;
    changed_ = false;
    sinceWrite_.start();
    const std::string problem = writeKeptHistory(file_, lists_.newestPairs(int(kKeptPairs)));
    if (problem.empty()) {
        failureReported_ = false;
        return;
    }
    changed_ = true;  // tried again after the next change, and at the end
    if (failureReported_) return;
    failureReported_ = true;
    reportLater(QStringLiteral("The history could not be kept in \"%1\".\n\n%2")
                    .arg(shown(file_), QString::fromStdString(problem)));
}

void KeptHistory::itemTriggered(bool on) {
    storedSettings().setValue(kKeepKey, on);
    if (on) {
        changed_ = true;
        write();
        return;
    }
    writeTimer_.stop();
    changed_ = false;
    fillPending_ = false;
    // A damaged file that could not be moved aside is not the user's history to delete.
    if (!writable_) return;
    std::error_code error;
    std::filesystem::remove(file_, error);
    if (error) {
        reportLater(QStringLiteral("The kept history \"%1\" could not be deleted.\n\n%2")
                        .arg(shown(file_), QString::fromStdString(error.message())));
    }
}

// Queued: from a timer, a menu command or the start, the box comes up once the
// event loop runs, over the shown window.
void KeptHistory::reportLater(const QString& text) {
    QMetaObject::invokeMethod(
        this, [this, text] { dialogs_.showError(&window_, kTitle, text); }, Qt::QueuedConnection);
}

}  // namespace quorvane
