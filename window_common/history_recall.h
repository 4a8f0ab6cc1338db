#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace quorvane {

class LongTextLineEdit;

// Recalls earlier entries into an entry field with the keyboard, as a shell
// does: Up shows the previous entry of the history (newest first), Down the
// next one, and Down past the newest brings back what was being typed. Alt+Down
// and F4 open the history's drop-down, where there is one. Nothing is
// calculated; any edit, and `reset`, put the recall back at the newest.
class HistoryRecall : public QObject {
    Q_OBJECT
  public:
    // `count` and `entryAt` read the history, oldest first; `openList` drops
    // down its list, or is empty when the window has none.
    HistoryRecall(LongTextLineEdit& entry, std::function<int()> count,
                  std::function<QString(int)> entryAt, std::function<void()> openList = {});

    // After a request or Clear List: the next Up starts again at the newest.
    void reset();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void older();
    void newer();
    void show(const QString& text);

    LongTextLineEdit& entry_;
    std::function<int()> count_;
    std::function<QString(int)> entryAt_;
    std::function<void()> openList_;
    int position_ = -1;  // the history entry shown, or -1 while none is
    QString typed_;      // what the entry held before the first Up
    QString shown_;      // what the recall put into the entry
};

}  // namespace quorvane
