#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "files/history_format.h"
#include "main_window/task_file_run.h"

class QPrinter;
class QWidget;

namespace quorvane {

class Dialogs;

// The File menu's task file and history commands of the main window.
// The design's names it keeps are explained in docs/glossary.md.
class HistoryFileCommands {
  public:
    // `window` is the dialogs' parent.
    HistoryFileCommands(QWidget& window, Dialogs& dialogs);
    ~HistoryFileCommands();

    // mnuOpen_Click: asks for a task file and starts calculating each of its
    // lines (TaskFileRunner); returns whether a run started. A cancelled dialog
    // does nothing, and so does a second Open while a run is under way. When
    // the run has ended, a file that could not be opened or read to its end is
    // reported in an error box naming the file and the reason (the lines
    // calculated before the failure stay in the history), and then `ended` is
    // called with how the run went. `target` must outlive the run.
    bool open(const TaskFileTarget& target,
              std::function<void(const TaskFileRun&)> ended = nullptr);
    // A task file run started by open() has not ended yet.
    bool taskFileUnderWay() const { return !running_.isNull() && !running_->hasEnded(); }

    // mnuSave_Click: asks for a file and replaces it, atomically, by the
    // history file of `history` (oldest first). An existing file is replaced
    // only after the user said Yes to replacing it; No goes back to the file
    // dialog. A file that cannot be written is reported in an error box and
    // keeps its old contents. A FIFO or a device stays what it is and is
    // written in place.
    void saveAs(const std::vector<HistoryPair>& history);

    // mnuPrint_Click: asks for a printer and prints `history` once per copy
    // chosen, each copy a document of its own. A failed job is reported in an
    // error box naming the printer and the reason.
    void print(const std::vector<HistoryPair>& history);

  private:
    std::optional<QString> askForHistoryFile();

    QWidget& window_;
    Dialogs& dialogs_;
    // Made on the first print, so that start-up does not wait for the print
    // system; keeps the user's choice of printer for the rest of the run.
    std::unique_ptr<QPrinter> printer_;
    // The runs of task files whose worker has not ended yet: destroyed with the
    // commands, before the window, each waiting for its worker.
    QObject runs_;
    QPointer<TaskFileRunner> running_;
};

}  // namespace quorvane
