#include "main_window/menu_shortcuts_first.h"

#include <QAction>
#include <QKeyEvent>

namespace quorvane {

MenuShortcutsFirst::MenuShortcutsFirst(QList<QAction*> actions, QList<QKeySequence> keys,
                                       QObject* parent)
    : QObject(parent), actions_(std::move(actions)), keys_(std::move(keys)) {}

void MenuShortcutsFirst::watch(QObject& widget) {
    widget.installEventFilter(this);
}

bool MenuShortcutsFirst::isWindowKey(const QKeySequence& key) const {
    for (const QKeySequence& windowKey : keys_) {
        if (windowKey == key) return true;
    }
    for (const QAction* action : actions_) {
        if (!action->isEnabled()) continue;
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut == key) return true;
        }
    }
    return false;
}

bool MenuShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QKeySequence key(keyEvent->keyCombination().key() |
                               (keyEvent->modifiers() & ~Qt::KeypadModifier));
        if (isWindowKey(key)) {
            // Not claimed by the text box: the shortcut map runs the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvane
