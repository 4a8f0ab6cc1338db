#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;

namespace quorvane {

// Lets the window's shortcuts take a key before the text box that has the
// focus: a text box claims Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A and Shift+Del for
// its own clipboard and selection, while here they run the Edit menu.
class MenuShortcutsFirst : public QObject {
    Q_OBJECT
  public:
    // `actions` are asked for their shortcuts at each key, so that a shortcut
    // changed later still wins; `keys` are further window-wide keys (Esc).
    MenuShortcutsFirst(QList<QAction*> actions, QList<QKeySequence> keys, QObject* parent);

    // Lets the shortcuts win in `widget` as well.
    void watch(QObject& widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isWindowKey(const QKeySequence& key) const;

    QList<QAction*> actions_;
    QList<QKeySequence> keys_;
};

}  // namespace quorvane
