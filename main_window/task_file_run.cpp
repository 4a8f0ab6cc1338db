#include "main_window/task_file_run.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "engine/engine.h"
#include "files/read_stop.h"
#include "files/task_entry.h"
#include "files/text_line_reader.h"

namespace quorvane {

namespace {

// Often enough to answer Cancel and repaint at once, rarely enough to cost
// nothing next to the calculations.
constexpr qint64 kUpdateMilliseconds = 40;
constexpr int kProgressSteps = 1000;
// How far the worker may run ahead of the window, so that memory stays bounded
// when the window is the slower of the two.
constexpr std::size_t kLinesAhead = 1024;

// The bytes a decoded line took in the file, near enough for a progress bar:
// exact for UTF-8, a little over for Windows-1252 text beyond ASCII.
qint64 approximateBytes(const std::u16string& line, int lineEndBytes) {
    qint64 bytes = lineEndBytes;
    for (const char16_t unit : line) {
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800 || (unit >= 0xD800 && unit < 0xE000)) {
            bytes += 2;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// 2 when the file's first line ends with CR LF, else 1. Only a regular file is
// looked at: a second read of a FIFO would take lines from the run.
int lineEndBytes(const QString& path) {
    if (!QFileInfo(path).isFile()) return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray start = file.read(64 * 1024);
    const qsizetype lineFeed = start.indexOf('\n');
    return lineFeed > 0 && start[lineFeed - 1] == '\r' ? 2 : 1;
}

// Each line's request repaints the entry at once. Over thousands of lines that
// painting, not the calculating, would take nearly all the time, so while a
// task file runs the window paints only every few tens of milliseconds.
class ThrottledPainting {
  public:
    explicit ThrottledPainting(QWidget* window)
        : window_(window), throttled_(window && window->updatesEnabled()) {
        if (throttled_) window_->setUpdatesEnabled(false);
    }
    ~ThrottledPainting() {
        if (throttled_ && window_) window_->setUpdatesEnabled(true);
    }
    ThrottledPainting(const ThrottledPainting&) = delete;
    ThrottledPainting& operator=(const ThrottledPainting&) = delete;

    // Shows the window as it stands, without taking any input.
    void paintNow() {
        allowPainting([this] { window_->repaint(); });
    }
    // Lets the progress dialog answer and the window repaint.
    void processEvents() {
        allowPainting([] { QCoreApplication::processEvents(); });
    }

  private:
    template <typename Work>
    void allowPainting(Work work) {
        if (!throttled_ || !window_) {
            if (window_) work();
            return;
        }
        window_->setUpdatesEnabled(true);
        work();
        if (window_) window_->setUpdatesEnabled(false);
    }

    QPointer<QWidget> window_;
    bool throttled_;
};

std::unique_ptr<QProgressDialog> showProgress(const QString& path, QWidget* parent) {
    auto progress = std::make_unique<QProgressDialog>(
        QStringLiteral("Calculating %1...").arg(QFileInfo(path).fileName()),
        QStringLiteral("Cancel"), 0, kProgressSteps, parent);
    progress->setWindowTitle(QStringLiteral("Open"));
    // Nothing else may run while the engine is busy with the file.
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setMinimumDuration(0);
    progress->show();
    return progress;
}

// Thrown out of a request on the worker thread when the run is cancelled, so
// that a long line stops at the next pass instead of running to its end.
struct RunCancelled {};

// The entry field a line's request works on away from the window: it keeps
// what the request writes, for the window to take over. Like the window's
// entry, setting the text puts the caret at its end.
class DeferredEntry : public EntryField {
  public:
    DeferredEntry(std::u16string text, const std::atomic<bool>& cancelled)
        : text_(std::move(text)), caret_(int(text_.size())), cancelled_(&cancelled) {}

    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override {
        text_ = text;
        caret_ = int(text_.size());
        selection_ = 0;
    }
    int caretPosition() const override { return caret_; }
    void setCaretPosition(int position) override {
        caret_ = std::clamp(position, 0, int(text_.size()));
        selection_ = 0;
    }
    void setSelectionLength(int length) override {
        selection_ = std::clamp(length, 0, int(text_.size()) - caret_);
    }
    // The request sets the tooltip and repaints between its passes.
    void setToolTip(const std::u16string& text) override {
        toolTip_ = text;
        stopIfCancelled();
    }
    void giveFocus() override { focus_ = true; }
    void repaintNow() override { stopIfCancelled(); }

    void applyTo(EntryField& entry) const {
        entry.setText(text_);
        entry.setToolTip(toolTip_);
        entry.setCaretPosition(caret_);
        if (selection_ > 0) entry.setSelectionLength(selection_);
        if (focus_) entry.giveFocus();
    }

  private:
    void stopIfCancelled() const {
        if (cancelled_->load()) throw RunCancelled{};
    }

    std::u16string text_;
    std::u16string toolTip_;
    int caret_ = 0;
    int selection_ = 0;
    bool focus_ = false;
    const std::atomic<bool>* cancelled_;
};

// Keeps the entry a request appends; the result as shown is the window's to decide.
class DeferredHistory : public History {
  public:
    void append(const std::u16string& entry, const std::u16string&) override { appended = entry; }
    std::optional<std::u16string> appended;
};

// One line as the worker calculated it.
struct CalculatedLine {
    Engine engine;         // as the request left it
    std::u16string typed;  // the entry as read, for the window's reading note
    DeferredEntry entry;
    std::optional<std::u16string> appendedEntry;
    qint64 bytes = 0;  // what the line took in the file, near enough
};

// What the worker and the window share.
struct SharedRun {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<CalculatedLine> done;
    bool opened = false;
    bool finished = false;
    // A line's request is under way; it stops at its next pass once cancelled.
    bool calculating = false;
    // The worker has let go of everything but this; it returns at once.
    bool ended = false;
    // Set when the window no longer waits for the worker: the worker calls it as it ends.
    std::function<void()> whenEnded;
    std::string failure;
    std::atomic<bool> cancelled{false};
    // Ends a wait for input at once, a FIFO's without a writer included.
    ReadStop reading;
};

// `engine` is the worker's own copy of the window's engine: the requests run on
// it one after another as they would on the window's, and the window takes a
// copy of it after each line.
void calculateLines(const std::shared_ptr<SharedRun>& run, const QString& path, Engine engine) {
    TextLineReader reader;
    const bool opened = reader.openFile(
        std::filesystem::path(QFile::encodeName(path).toStdString()), &run->reading);
    const int lineEnd = opened ? lineEndBytes(path) : 1;
    {
        const std::lock_guard lock(run->mutex);
        run->opened = opened;
    }
    std::string failure = opened ? std::string() : reader.error();
    std::u16string line;
    try {
        while (opened && reader.readLine(line)) {
            if (isTaskComment(line)) continue;
            {
                // Looked at with the window's view of it, so that the window
                // knows whether a request may still be under way.
                const std::lock_guard lock(run->mutex);
                if (run->cancelled) break;
                run->calculating = true;
            }
            std::u16string typed(taskEntry(line));
            DeferredEntry entry(typed, run->cancelled);
            DeferredHistory history;
            engine.request(
                entry, [](const std::u16string& workText) { return workText; }, history);
            CalculatedLine calculated{Engine(engine), std::move(typed), std::move(entry),
                                      std::move(history.appended), approximateBytes(line, lineEnd)};

            std::unique_lock lock(run->mutex);
            run->calculating = false;
            run->changed.wait(lock,
                              [&] { return run->done.size() < kLinesAhead || run->cancelled; });
            if (run->cancelled) break;
            run->done.push_back(std::move(calculated));
            run->changed.notify_all();
        }
        if (!run->cancelled && failure.empty()) failure = reader.error();
    } catch (const RunCancelled&) {
    } catch (const std::bad_alloc&) {
        failure = "There is not enough memory for the line.";
    }
    const std::lock_guard lock(run->mutex);
    run->failure = !opened && failure.empty() ? "The file could not be opened." : failure;
    run->calculating = false;
    run->finished = true;
    run->changed.notify_all();
}

// The worker of a cancelled run whose line under way stops only at its next
// pass, which for a line of many megabytes can take a while: the window does
// not wait for it, this joins it as soon as it ends, and at the latest when the
// window goes, so that no worker outlives the window. The file is closed by then
// and nothing more is read (ReadStop).
class EndingWorker : public QObject {
  public:
    EndingWorker(std::thread worker, QObject* window)
        : QObject(window), worker_(std::move(worker)) {}
    ~EndingWorker() override { worker_.join(); }

  private:
    std::thread worker_;
};

// Lets go of the worker of a run that was cancelled. A worker that is not in
// a request ends at once (its wait for input is stopped, its wait for room is
// woken) and is joined here; one in a request is left to an EndingWorker.
void letGo(std::thread worker, const std::shared_ptr<SharedRun>& shared, QWidget* window) {
    bool calculating = false;
    {
        const std::lock_guard lock(shared->mutex);
        shared->cancelled = true;
        calculating = shared->calculating;
    }
    shared->reading.stop();
    shared->changed.notify_all();
    if (!calculating || window == nullptr) {
        worker.join();
        return;
    }
    auto* ending = new EndingWorker(std::move(worker), window);
    const std::lock_guard lock(shared->mutex);
    if (shared->ended) {
        ending->deleteLater();
    } else {
        shared->whenEnded = [ending] {
            QMetaObject::invokeMethod(ending, &QObject::deleteLater, Qt::QueuedConnection);
        };
    }
}

}  // namespace

TaskFileRun runTaskFile(const QString& path, QWidget* parent, const TaskFileTarget& target,
                        std::chrono::milliseconds progressDelay) {
    TaskFileRun run;
    auto shared = std::make_shared<SharedRun>();
    std::thread worker([shared, path, engine = Engine(target.engine)]() mutable {
        calculateLines(shared, path, std::move(engine));
        const std::lock_guard lock(shared->mutex);
        shared->ended = true;
        if (shared->whenEnded) shared->whenEnded();
    });
    // So that a debugger or `top -H` tells what the thread is.
    pthread_setname_np(worker.native_handle(), "task-file-run");

    const qint64 fileBytes = QFileInfo(path).size();
    qint64 bytesDone = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 lastUpdate = 0;
    ThrottledPainting painting(parent ? parent->window() : nullptr);
    std::unique_ptr<QProgressDialog> progress;
    std::optional<DeferredEntry> lastEntry;

    // Lets the window answer every few tens of milliseconds; false once cancelled.
    auto answerUser = [&] {
        const qint64 now = clock.elapsed();
        if (now - lastUpdate < kUpdateMilliseconds) return true;
        lastUpdate = now;
        if (!progress && now >= progressDelay.count()) {
            progress = showProgress(path, parent);
            run.progressShown = true;
        }
        if (!progress) {
            painting.paintNow();
            return true;
        }
        const qint64 done =
            fileBytes > 0 ? std::min(bytesDone, fileBytes) * kProgressSteps / fileBytes : 0;
        progress->setValue(int(done));
        painting.processEvents();
        return !progress->wasCanceled();
    };

    std::deque<CalculatedLine> batch;
    bool finished = false;
    while (!finished && !run.cancelled) {
        {
            std::unique_lock lock(shared->mutex);
            shared->changed.wait_for(lock, std::chrono::milliseconds(kUpdateMilliseconds / 2),
                                     [&] { return !shared->done.empty() || shared->finished; });
            batch.swap(shared->done);
            finished = shared->finished;
            run.opened = shared->opened;
            if (finished) run.failure = QString::fromStdString(shared->failure);
        }
        shared->changed.notify_all();
        for (CalculatedLine& line : batch) {
            target.engine = std::move(line.engine);
            const std::u16string shown = target.display(target.engine.workText);
            if (line.appendedEntry) target.history.append(*line.appendedEntry, shown);
            lastEntry = std::move(line.entry);
            run.lastEntry = std::move(line.typed);
            ++run.linesCalculated;
            bytesDone += line.bytes;
            if (!answerUser()) {
                run.cancelled = true;
                break;
            }
        }
        batch.clear();
        if (!run.cancelled && !answerUser()) run.cancelled = true;
    }

    if (run.cancelled) {
        run.failure.clear();
        letGo(std::move(worker), shared, parent ? parent->window() : nullptr);
    } else {
        worker.join();
    }
    // The entry shows the last entry calculated, as after typing it.
    if (lastEntry) lastEntry->applyTo(target.entry);
    return run;
}

}  // namespace quorvane
