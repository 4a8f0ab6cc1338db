#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>

class QAction;
class QWidget;

namespace quorvane {

class Dialogs;
class HistoryLists;

// File > Keep History: while it is on (it is at first, and the choice is stored),
// the history lists are kept in a history file from one session to the next.
// At start the lists are filled from it, nothing calculated, right after the
// window's first paint, so that a long history does not hold the window back;
// a change before then (a request, Clear List, the item turned off) has the file
// read first or forgotten as that change needs. After a change the file is
// written again, at most once a second, and at the latest when the program ends
// or this goes. Clear List empties it at once; turning the item off deletes it.
// A damaged file is moved aside (history.txt.bad, .bad.2, ...) and reported in
// one message box; the history then starts empty.
class KeptHistory : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kShortestInterval{1000};

    // `window` is the parent of the message boxes.
    KeptHistory(HistoryLists& lists, QAction& item, Dialogs& dialogs, QWidget& window,
                std::filesystem::path file);
    ~KeptHistory() override;

    // Sets the item as stored and, while it is on, fills the lists from the file
    // once `firstPainted` has been painted (at once when it is shown already).
    // A damage found is reported in a message box over the window.
    void restore(QWidget& firstPainted);
    // Writes the lists if they changed since the last write.
    void writeIfChanged();

    // The file is still to be read into the lists (the window not yet painted).
    bool filling() const { return fillPending_; }

  signals:
    // The lists were filled from the file.
    void filled();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillNow();
    void historyChanged();
    void historyCleared();
    void itemTriggered(bool on);
    void write();
    void reportLater(const QString& text);

    HistoryLists& lists_;
    QAction& item_;
    Dialogs& dialogs_;
    QWidget& window_;
    std::filesystem::path file_;
    QTimer writeTimer_;
    QElapsedTimer sinceWrite_;
    bool changed_ = false;
    // The file is still to be read into the lists.
    bool fillPending_ = false;
    // False after a damaged file could not be moved aside: it is not written over.
    bool writable_ = true;
    // A failed write is reported once, until a write succeeds again.
    bool failureReported_ = false;
};

}  // namespace quorvane
