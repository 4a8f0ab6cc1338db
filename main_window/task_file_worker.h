#pragma once

#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "engine/passes/passes.h"
#include "files/read_stop.h"

namespace quorvane {

// The entry field a line's request works on away from the window: it keeps
// what the request writes, for the window to take over. Like the window's
// entry, setting the text puts the caret at its end. Once `cancelled` is set,
// the request stops at its next pass (the tooltip and the repaint between
// passes throw TaskFileCancelled).
class DeferredEntry : public EntryField {
  public:
    DeferredEntry(std::u16string text, const std::atomic<bool>& cancelled);

    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override;
    int caretPosition() const override { return caret_; }
    void setCaretPosition(int position) override;
    void setSelectionLength(int length) override;
    void setToolTip(const std::u16string& text) override;
    void giveFocus() override { focus_ = true; }
    void repaintNow() override;

    // Writes what the request left into the window's entry field.
    void applyTo(EntryField& entry) const;

  private:
    void stopIfCancelled() const;

    std::u16string text_;
    std::u16string toolTip_;
    int caret_ = 0;
    int selection_ = 0;
    bool focus_ = false;
    const std::atomic<bool>* cancelled_;
};

// One line as the worker calculated it.
struct CalculatedLine {
    Engine engine;         // as the request left it
    std::u16string typed;  // the entry as read, for the window's reading note
    DeferredEntry entry;
    std::optional<std::u16string> appendedEntry;  // what the request appended to the history
    qint64 bytes = 0;                             // what the line took in the file, near enough
};

// Reads a task file and runs each line's calculation request on a thread of
// its own, on a copy of the window's engine, one line after another as the
// window would. The window takes the lines in turn (takeLines) when
// linesReady() says there are some; finished() (QThread's) says the worker is
// done: the file read to its end, a failure, or the run cancelled.
//
// The file is opened and read without blocking, waiting in poll() on the file
// and on a wake-up (ReadStop), so that cancel() ends even a FIFO's wait for a
// writer at once; after cancel() nothing more is read, and a line's request
// under way stops at its next pass. The worker runs at most a bounded number
// of lines ahead of the window. Destroying it cancels it and waits for the
// thread, so that none outlives its owner.
class TaskFileWorker : public QThread {
    Q_OBJECT
  public:
    TaskFileWorker(QString path, Engine engine, QObject* parent = nullptr);
    ~TaskFileWorker() override;

    // From the window's thread; returns at once. True when a line's request
    // was under way, which ends only at its next pass; else the worker ends at once.
    bool cancel();
    // The lines calculated and not yet taken, oldest first, in place of what
    // `lines` held (the window's empty queue, handed back for the next lines).
    void takeLines(std::deque<CalculatedLine>& lines);

    // Whether the file could be opened; meaningful once a line came or the worker finished.
    bool opened() const;
    // Why the file could not be opened or read to its end; empty when nothing
    // failed or the run was cancelled. Meaningful once the worker finished.
    std::string failure() const;

  signals:
    // Lines wait to be taken: sent when the first arrives after a take.
    void linesReady();

  protected:
    void run() override;

  private:
    // False once cancelled: the next line's request may begin.
    bool beginRequest();
    // False once cancelled: waits for room among the lines not yet taken.
    bool waitForRoom();
    bool deliver(CalculatedLine line);
    void finish(bool opened, std::string failure);

    const QString path_;
    Engine engine_;  // the worker's own copy, as the requests leave it

    mutable std::mutex mutex_;
    std::condition_variable roomMade_;
    std::deque<CalculatedLine> done_;
    bool opened_ = false;
    bool calculating_ = false;  // a line's request is under way
    std::string failure_;
    std::atomic<bool> cancelled_{false};
    // Ends a wait for input at once, a FIFO's without a writer included.
    ReadStop reading_;
};

}  // namespace quorvane
