#include "main_window/task_file_worker.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <new>

#include "files/task_entry.h"
#include "files/text_line_reader.h"

namespace quorvane {

namespace {

// How far the worker may run ahead of the window, so that memory stays bounded
// when the window is the slower of the two.
constexpr std::size_t kLinesAhead = 1024;

// Thrown out of a request on the worker's thread when the run is cancelled, so
// that a long line stops at the next pass instead of running to its end.
struct TaskFileCancelled {};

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

// Keeps the entry a request appends; the result as shown is the window's to decide.
class DeferredHistory : public History {
  public:
    void append(const std::u16string& entry, const std::u16string&) override { appended = entry; }
    std::optional<std::u16string> appended;
};

}  // namespace

DeferredEntry::DeferredEntry(std::u16string text, const std::atomic<bool>& cancelled)
    : text_(std::move(text)), caret_(int(text_.size())), cancelled_(&cancelled) {}

void DeferredEntry::setText(const std::u16string& text) {
    text_ = text;
    caret_ = int(text_.size());
    selection_ = 0;
}

void DeferredEntry::setCaretPosition(int position) {
    caret_ = std::clamp(position, 0, int(text_.size()));
    selection_ = 0;
}

void DeferredEntry::setSelectionLength(int length) {
    selection_ = std::clamp(length, 0, int(text_.size()) - caret_);
}

// The request sets the tooltip and repaints between its passes.
void DeferredEntry::setToolTip(const std::u16string& text) {
    toolTip_ = text;
    stopIfCancelled();
}

void DeferredEntry::repaintNow() {
    stopIfCancelled();
}

void DeferredEntry::applyTo(EntryField& entry) const {
    entry.setText(text_);
    entry.setToolTip(toolTip_);
    entry.setCaretPosition(caret_);
    if (selection_ > 0) entry.setSelectionLength(selection_);
    if (focus_) entry.giveFocus();
}

void DeferredEntry::stopIfCancelled() const {
    if (cancelled_->load()) throw TaskFileCancelled{};
}

TaskFileWorker::TaskFileWorker(QString path, Engine engine, QObject* parent)
    : QThread(parent), path_(std::move(path)), engine_(std::move(engine)) {
    // So that a debugger or `top -H` tells what the thread is.
    setObjectName(QStringLiteral("task-file-run"));
}

TaskFileWorker::~TaskFileWorker() {
    cancel();
    wait();
}

bool TaskFileWorker::cancel() {
    bool calculating = false;
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        calculating = calculating_;
    }
    reading_.stop();
    roomMade_.notify_all();
    return calculating;
}

void TaskFileWorker::takeLines(std::deque<CalculatedLine>& lines) {
    {
        const std::lock_guard lock(mutex_);
        lines.swap(done_);
    }
    roomMade_.notify_all();
}

bool TaskFileWorker::opened() const {
    const std::lock_guard lock(mutex_);
    return opened_;
}

std::string TaskFileWorker::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

bool TaskFileWorker::beginRequest() {
    const std::lock_guard lock(mutex_);
    calculating_ = !cancelled_;
    return calculating_;
}

bool TaskFileWorker::waitForRoom() {
    std::unique_lock lock(mutex_);
    calculating_ = false;
    roomMade_.wait(lock, [this] { return done_.size() < kLinesAhead || cancelled_; });
    return !cancelled_;
}

bool TaskFileWorker::deliver(CalculatedLine line) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        if (cancelled_) return false;
        first = done_.empty();
        done_.push_back(std::move(line));
    }
    // Queued to the window's thread, where the receiver lives.
    if (first) emit linesReady();
    return true;
}

void TaskFileWorker::finish(bool opened, std::string failure) {
    const std::lock_guard lock(mutex_);
    calculating_ = false;
    if (cancelled_) failure.clear();
    opened_ = opened;
    failure_ = !opened && !cancelled_ && failure.empty() ? "The file could not be opened."
                                                         : std::move(failure);
}

void TaskFileWorker::run() {
    TextLineReader reader;
    const bool opened =
        reader.openFile(std::filesystem::path(QFile::encodeName(path_).toStdString()), &reading_);
    const int lineEnd = opened ? lineEndBytes(path_) : 1;
    {
        const std::lock_guard lock(mutex_);
        opened_ = opened;
    }
    std::string failure = opened ? std::string() : reader.error();
    std::u16string line;
    try {
        while (opened && !cancelled_ && reader.readLine(line)) {
            if (isTaskComment(line)) continue;
            // Looked at with cancel()'s view of it, so that the window knows
            // whether the worker ends at once.
            if (!beginRequest()) break;
            std::u16string typed(taskEntry(line));
            DeferredEntry entry(typed, cancelled_);
            DeferredHistory history;
            engine_.request(
                entry, [](const std::u16string& workText) { return workText; }, history);
            if (!waitForRoom()) break;
            if (!deliver({Engine(engine_), std::move(typed), std::move(entry),
                          std::move(history.appended), approximateBytes(line, lineEnd)})) {
                break;
            }
        }
        if (failure.empty()) failure = reader.error();
    } catch (const TaskFileCancelled&) {
    } catch (const std::bad_alloc&) {
        failure = "There is not enough memory for the line.";
    }
    finish(opened, std::move(failure));
}

}  // namespace quorvane
