#include "window_common/history_recall.h"

#include <QKeyEvent>
#include "window_common/long_text_line_edit.h"

namespace quorvane {

HistoryRecall::HistoryRecall(LongTextLineEdit& entry, std::function<int()> count,
                             std::function<QString(int)> entryAt, std::function<void()> openList)
    : QObject(&entry),
      entry_(entry),
      count_(std::move(count)),
      entryAt_(std::move(entryAt)),
      openList_(std::move(openList)) {
    entry_.installEventFilter(this);
    // Typing, a paste, a key of the keypad or an Insert item: whatever changes
    // the text but the recall itself is an edit.
    connect(&entry_, &LongTextLineEdit::wholeTextChanged, this, [this](const QString& text) {
        if (position_ >= 0 && text != shown_) reset();
    });
}

void HistoryRecall::reset() {
    position_ = -1;
    typed_.clear();
}

bool HistoryRecall::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &entry_ || event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~Qt::KeypadModifier;  // the arrows of the number pad too
    const bool opensList = (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
                           (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
    if (opensList) {
        if (openList_) openList_();
        return static_cast<bool>(openList_);
    }
    if (modifiers != Qt::NoModifier) return false;
    if (key->key() == Qt::Key_Up) {
        older();
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        newer();
        return true;
    }
    return false;
}

void HistoryRecall::older() {
    const int count = count_();
    if (position_ >= count) reset();  // the history was cleared meanwhile
    if (count == 0) return;
    if (position_ < 0) {
        typed_ = entry_.wholeText();
        position_ = count - 1;
    } else if (position_ > 0) {
        --position_;
    }
    show(entryAt_(position_));
}

void HistoryRecall::newer() {
    if (position_ < 0) return;
    if (position_ >= count_()) {
        reset();
        return;
    }
    if (position_ + 1 < count_()) {
        ++position_;
        show(entryAt_(position_));
        return;
    }
    const QString typed = typed_;
    reset();
    entry_.setWholeText(typed);
}

void HistoryRecall::show(const QString& text) {
    shown_ = text;
    entry_.setWholeText(text);  // the caret at the end of the recalled text
}

}  // namespace quorvane
