#include "main_window/task_file_run.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>

#include "engine/passes/passes.h"
#include "main_window/user_input_hold.h"

namespace quorvane {

namespace {

// Often enough to answer Cancel and repaint at once, rarely enough to cost
// nothing next to the calculations.
constexpr int kPaintMilliseconds = 40;
// The longest the window's thread takes lines in one go before the event loop
// answers again.
constexpr qint64 kSliceMilliseconds = 20;
constexpr int kProgressSteps = 1000;

}  // namespace

TaskFileRunner::TaskFileRunner(const QString& path, QWidget* parent, const TaskFileTarget& target,
                               std::chrono::milliseconds progressDelay, QObject* owner)
    : QObject(owner),
      path_(path),
      parent_(parent),
      window_(parent ? parent->window() : nullptr),
      target_(target),
      progressDelay_(progressDelay),
      worker_(std::make_unique<TaskFileWorker>(path, Engine(target.engine))) {
    connect(worker_.get(), &TaskFileWorker::linesReady, this, &TaskFileRunner::takeLines,
            Qt::QueuedConnection);
    connect(worker_.get(), &QThread::finished, this, &TaskFileRunner::workerFinished,
            Qt::QueuedConnection);
    paintTimer_.setInterval(kPaintMilliseconds);
    connect(&paintTimer_, &QTimer::timeout, this, &TaskFileRunner::paintNow);
    progressTimer_.setSingleShot(true);
    connect(&progressTimer_, &QTimer::timeout, this, &TaskFileRunner::showProgress);
}

TaskFileRunner::~TaskFileRunner() {
    // The program quits during the run: nothing is taken into the window any
    // more, and the worker goes before the window does.
    worker_.reset();
    delete progress_;
    if (windowThrottled_ && window_) window_->setUpdatesEnabled(true);
}

void TaskFileRunner::start() {
    fileBytes_ = QFileInfo(path_).size();
    clock_.start();
    inputHold_ = std::make_unique<UserInputHold>();
    // Each line's request would repaint the entry at once. Over thousands of
    // lines that painting, not the calculating, would take nearly all the time,
    // so while a task file runs the window paints only every few tens of
    // milliseconds.
    if (window_ && window_->updatesEnabled()) {
        window_->setUpdatesEnabled(false);
        windowThrottled_ = true;
    }
    paintTimer_.start();
    progressTimer_.start(progressDelay_);
    worker_->start();
}

void TaskFileRunner::cancel() {
    if (ended_) return;
    run_.cancelled = true;
    // A worker that waits for input or for room ends at once, and the run is
    // told ended once it has, with nothing of the file held open any more; one
    // in a long line's request is not waited for.
    announceAfterWorker_ = !worker_->cancel();
    taken_.clear();
    end();
}

// Takes the worker's lines one by one until none is left or the slice is
// used up; the rest waits for the next round of the event loop.
void TaskFileRunner::takeLines() {
    takeScheduled_ = false;
    if (ended_) return;
    const qint64 sliceEnd = clock_.elapsed() + kSliceMilliseconds;
    for (;;) {
        if (taken_.empty()) worker_->takeLines(taken_);
        // The worker says when it has more (linesReady) or is done (finished).
        if (taken_.empty()) break;
        takeLine(taken_.front());
        taken_.pop_front();
        if (clock_.elapsed() >= sliceEnd) {
            updateProgress();
            if (!takeScheduled_) {
                takeScheduled_ = true;
                QMetaObject::invokeMethod(this, &TaskFileRunner::takeLines, Qt::QueuedConnection);
            }
            return;
        }
    }
    updateProgress();
    if (workerFinished_) end();
}

void TaskFileRunner::takeLine(CalculatedLine& line) {
    target_.engine = std::move(line.engine);
    const std::u16string shown = target_.display(target_.engine.workText);
    if (line.appendedEntry) target_.history.append(*line.appendedEntry, shown);
    lastEntry_.emplace(std::move(line.entry));
    run_.lastEntry = std::move(line.typed);
    ++run_.linesCalculated;
    bytesDone_ += line.bytes;
}

void TaskFileRunner::workerFinished() {
    workerFinished_ = true;
    if (ended_) {
        if (announceAfterWorker_) queueAnnouncement();
        deleteOnceWorkerEnded();
        return;
    }
    // Whatever the worker still holds comes before the end.
    takeLines();
}

void TaskFileRunner::showProgress() {
    if (ended_) return;
    auto* progress =
        new QProgressDialog(QStringLiteral("Calculating %1...").arg(QFileInfo(path_).fileName()),
                            QStringLiteral("Cancel"), 0, kProgressSteps, parent_);
    progress->setWindowTitle(QStringLiteral("Open"));
    // The dialog's own bar takes the values: QProgressDialog::setValue of a
    // modal dialog would run an event loop of its own.
    auto* bar = new QProgressBar;
    progress->setBar(bar);
    bar->setRange(0, kProgressSteps);
    // Nothing else may run while the engine is busy with the file.
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setMinimumDuration(0);
    connect(progress, &QProgressDialog::canceled, this, &TaskFileRunner::cancel);
    progress_ = progress;
    progressBar_ = bar;
    inputHold_->letThrough(progress);
    updateProgress();
    progress->show();
    run_.progressShown = true;
}

void TaskFileRunner::updateProgress() {
    if (!progressBar_) return;
    const qint64 done =
        fileBytes_ > 0 ? std::min(bytesDone_, fileBytes_) * kProgressSteps / fileBytes_ : 0;
    progressBar_->setValue(int(done));
}

// Shows the window as it stands, without taking any input.
void TaskFileRunner::paintNow() {
    if (!windowThrottled_ || !window_) return;
    window_->setUpdatesEnabled(true);
    window_->repaint();
    window_->setUpdatesEnabled(false);
}

void TaskFileRunner::end() {
    ended_ = true;
    paintTimer_.stop();
    progressTimer_.stop();
    // Possibly from inside the dialog's own Cancel: it goes once that returns.
    if (progress_) {
        progress_->hide();
        progress_->deleteLater();
    }
    inputHold_.reset();
    if (windowThrottled_ && window_) window_->setUpdatesEnabled(true);
    windowThrottled_ = false;
    run_.opened = worker_->opened();
    if (!run_.cancelled) run_.failure = QString::fromStdString(worker_->failure());
    // The entry shows the last entry calculated, as after typing it.
    if (lastEntry_) lastEntry_->applyTo(target_.entry);
    if (!announceAfterWorker_ || workerFinished_) queueAnnouncement();
}

// Told from a round of its own, so that whatever the receivers do (an error
// box with its own loop) runs with nothing of the run's on the stack.
void TaskFileRunner::queueAnnouncement() {
    if (announcementQueued_) return;
    announcementQueued_ = true;
    QMetaObject::invokeMethod(this, &TaskFileRunner::announceEnd, Qt::QueuedConnection);
}

void TaskFileRunner::announceEnd() {
    emit ended(run_);
    announced_ = true;
    deleteOnceWorkerEnded();
}

void TaskFileRunner::deleteOnceWorkerEnded() {
    if (announced_ && workerFinished_) deleteLater();
}

}  // namespace quorvane
