#include "main_window/write_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

namespace quorvane {

namespace {

constexpr int kProgressSteps = 1000;
constexpr std::size_t kLargestWrite = 64 * 1024;

// A write into a FIFO whose reader has gone raises SIGPIPE, which would end
// the program. Held back on this thread while writing, it leaves the write
// failing with EPIPE, and the signal it raised is taken before it is let through.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        sigset_t pending;
        if (!sigismember(&previous_, SIGPIPE) && sigpending(&pending) == 0 &&
            sigismember(&pending, SIGPIPE)) {
            const timespec noWait{0, 0};
            sigtimedwait(&pipe_, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t previous_{};
};

// The bytes still to go into a target opened without blocking.
class PendingBytes {
  public:
    PendingBytes(int fd, std::string_view bytes) : fd_(fd), bytes_(bytes) {}

    // Writes what the target takes now; true once everything is written or
    // the writing failed.
    bool writeWhatFits() {
        const PipeSignalHeld held;
        while (written_ < bytes_.size()) {
            const std::size_t count = std::min(bytes_.size() - written_, kLargestWrite);
            const ssize_t result = ::write(fd_, bytes_.data() + written_, count);
            if (result < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
                failure = std::strerror(errno);
                return true;
            }
            written_ += std::size_t(result);
        }
        return true;
    }

    int progress() const {
        return bytes_.empty() ? kProgressSteps
                              : int(double(written_) / double(bytes_.size()) * kProgressSteps);
    }

    std::string failure;

  private:
    int fd_;
    std::string_view bytes_;
    std::size_t written_ = 0;
};

std::string openFailure(int errorNumber) {
    return errorNumber == ENXIO ? kFifoWithoutReader : std::strerror(errorNumber);
}

}  // namespace

InPlaceWrite writeInPlace(const std::filesystem::path& path, std::string_view bytes,
                          QWidget* parent, std::chrono::milliseconds progressDelay) {
    InPlaceWrite result;
    // Opening a FIFO for writing without blocking fails (ENXIO) when no program
    // reads it, instead of waiting for one; and the descriptor that finds the
    // reader is the one the history goes through, so the reader never sees an
    // end before the history.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.failure = openFailure(errno);
        return result;
    }
    struct stat opened {};
    // Replaced by a regular file since it was looked at: written from its start.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::ftruncate(fd, 0) != 0) {
        result.failure = std::strerror(errno);
        ::close(fd);
        return result;
    }

    PendingBytes pending(fd, bytes);
    bool finished = pending.writeWhatFits();
    if (!finished) {
        QSocketNotifier writable(fd, QSocketNotifier::Write);
        QEventLoop waiting;
        std::unique_ptr<QProgressDialog> progress;
        QObject::connect(&writable, &QSocketNotifier::activated, &waiting, [&] {
            finished = pending.writeWhatFits();
            if (!finished) {
                if (progress) progress->setValue(pending.progress());
                return;
            }
            writable.setEnabled(false);
            waiting.quit();
            if (progress) progress->accept();
        });
        // First a moment in which the window paints but takes no input, so that
        // a reader that is only a little slow shows no dialog.
        QTimer::singleShot(progressDelay, &waiting, &QEventLoop::quit);
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
        if (!finished) {
            progress = std::make_unique<QProgressDialog>(
                QStringLiteral("Saving %1...")
                    .arg(QFileInfo(QString::fromStdString(path.string())).fileName()),
                QStringLiteral("Cancel"), 0, kProgressSteps, parent);
            progress->setWindowTitle(QStringLiteral("Save As"));
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setAutoReset(false);
            progress->setAutoClose(false);
            progress->setMinimumDuration(0);
            progress->setValue(pending.progress());
            QObject::connect(progress.get(), &QProgressDialog::canceled, progress.get(),
                             &QDialog::reject);
            result.cancelled = progress->exec() != QDialog::Accepted && !finished;
        }
    }
    result.failure = result.cancelled ? std::string() : pending.failure;
    if (::close(fd) != 0 && result.failure.empty() && !result.cancelled) {
        result.failure = std::strerror(errno);
    }
    return result;
}

}  // namespace quorvane
