#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/passes/passes.h"
#include "main_window/task_file_worker.h"

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace quorvane {

class Engine;
class UserInputHold;

// How a run of a task file ended.
struct TaskFileRun {
    bool opened = false;
    int linesCalculated = 0;
    bool cancelled = false;
    bool progressShown = false;
    // Why the file could not be opened or read to its end; empty when nothing failed.
    QString failure;
    // The last line's entry as read (cut before its first "="), before the
    // request normalized it.
    std::u16string lastEntry;
};

// What a task file is calculated into: the window's engine, entry field,
// display action and history, all used on the window's thread only. They must
// outlive the run.
struct TaskFileTarget {
    Engine& engine;
    EntryField& entry;
    DisplayAction display;
    History& history;
};

// Calculates a task file: each line's entry (the text before its first "=",
// the whole line when it has none; empty lines count too) goes through the
// calculation request, and each pair reaches the history in the order of the
// lines, as if typed one after another.
//
// The file is read and each request runs on a worker thread (TaskFileWorker),
// on a copy of the engine with an entry field of its own, so that the window
// stays responsive however long a line is. The window's own event loop takes
// each line's outcome in turn, as the worker reports them: the window's engine,
// result and history, and the entry field the last line's when the run ends.
// The window takes no input while the run lasts and paints every few tens of
// milliseconds. A run that lasts longer than `progressDelay` shows a modal
// progress dialog over `parent`; its Cancel ends the run at once, dropping the
// line under way, and the lines done so far stay done. A file that cannot be
// opened calculates nothing; a read error ends the run at that line. Either
// way `failure` tells why.
//
// ended() comes once, from the window's event loop. Until the worker has
// ended too (a long line's request stops only at its next pass), the runner
// stays, and it deletes itself after both; destroying it earlier (the program
// quits) cancels the run and waits for the worker, whose wait for input is
// woken at once.
class TaskFileRunner : public QObject {
    Q_OBJECT
  public:
    TaskFileRunner(const QString& path, QWidget* parent, const TaskFileTarget& target,
                   std::chrono::milliseconds progressDelay = std::chrono::milliseconds(500),
                   QObject* owner = nullptr);
    ~TaskFileRunner() override;

    // Starts the worker; ended() follows from the event loop.
    void start();
    // Ends the run now, as the progress dialog's Cancel does.
    void cancel();
    // ended() has been sent.
    bool hasEnded() const { return announced_; }

  signals:
    void ended(const quorvane::TaskFileRun& run);

  private:
    // Takes the lines the worker has calculated into the window, for a slice
    // of time at most, then lets the event loop answer.
    void takeLines();
    void takeLine(CalculatedLine& line);
    void workerFinished();
    void showProgress();
    void updateProgress();
    void paintNow();
    void end();
    void queueAnnouncement();
    void announceEnd();
    void deleteOnceWorkerEnded();

    const QString path_;
    QPointer<QWidget> parent_;
    QPointer<QWidget> window_;  // painted only every few tens of milliseconds while the run lasts
    TaskFileTarget target_;
    std::chrono::milliseconds progressDelay_;
    std::unique_ptr<TaskFileWorker> worker_;
    std::deque<CalculatedLine> taken_;
    std::optional<DeferredEntry> lastEntry_;
    TaskFileRun run_;
    qint64 fileBytes_ = 0;
    qint64 bytesDone_ = 0;
    bool workerFinished_ = false;
    bool ended_ = false;
    bool announceAfterWorker_ = false;
    bool announcementQueued_ = false;
    bool announced_ = false;
    bool windowThrottled_ = false;
    bool takeScheduled_ = false;
    QElapsedTimer clock_;
    QTimer paintTimer_;
    QTimer progressTimer_;
    QPointer<QProgressDialog> progress_;
    QPointer<QProgressBar> progressBar_;
    std::unique_ptr<UserInputHold> inputHold_;
};

}  // namespace quorvane
