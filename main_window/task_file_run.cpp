#include "main_window/task_file_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "files/task_entry.h"
#include "files/text_line_reader.h"

namespace quorvane {

namespace {

// Often enough to answer Cancel and repaint at once, rarely enough to cost
// nothing next to the calculations.
constexpr qint64 kUpdateMilliseconds = 40;
constexpr int kProgressSteps = 1000;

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

// 2 when the file's first line ends with CR LF, else 1.
int lineEndBytes(const QString& path) {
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

}  // namespace

TaskFileRun runTaskFile(const QString& path, QWidget* parent,
                        const std::function<void(const QString& entry)>& calculate,
                        std::chrono::milliseconds progressDelay) {
    TaskFileRun run;
    TextLineReader reader;
    if (!reader.openFile(std::filesystem::path(QFile::encodeName(path).toStdString()))) {
        run.failure = QString::fromStdString(reader.error());
        return run;
    }
    run.opened = true;

    const qint64 fileBytes = QFileInfo(path).size();
    const int lineEnd = lineEndBytes(path);
    qint64 bytesDone = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 lastUpdate = 0;
    ThrottledPainting painting(parent ? parent->window() : nullptr);
    std::unique_ptr<QProgressDialog> progress;

    std::u16string line;
    while (reader.readLine(line)) {
        calculate(QString::fromStdU16String(std::u16string(taskEntry(line))));
        ++run.linesCalculated;
        bytesDone += approximateBytes(line, lineEnd);

        const qint64 now = clock.elapsed();
        if (now - lastUpdate < kUpdateMilliseconds) continue;
        lastUpdate = now;
        if (!progress && now >= progressDelay.count()) {
            progress = showProgress(path, parent);
            run.progressShown = true;
        }
        if (!progress) {
            painting.paintNow();
            continue;
        }
        const qint64 done =
            fileBytes > 0 ? std::min(bytesDone, fileBytes) * kProgressSteps / fileBytes : 0;
        progress->setValue(int(done));
        painting.processEvents();
        if (progress->wasCanceled()) {
            run.cancelled = true;
            break;
        }
    }
    if (!run.cancelled && !reader.error().empty())
        run.failure = QString::fromStdString(reader.error());
    return run;
}

}  // namespace quorvane
