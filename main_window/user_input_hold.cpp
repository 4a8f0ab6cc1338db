#include "main_window/user_input_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace quorvane {

namespace {

bool isUserInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
        case QEvent::Drop:
            return true;
        // Closing the window still ends the program, and with it the run.
        default:
            return false;
    }
}

}  // namespace

UserInputHold::UserInputHold() {
    QCoreApplication::instance()->installEventFilter(this);
}

UserInputHold::~UserInputHold() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool UserInputHold::isLetThrough(const QObject* receiver) const {
    if (!letThrough_) return false;
    for (const QObject* object = receiver; object != nullptr; object = object->parent()) {
        if (object == letThrough_) return true;
        // The dialog's own top-level window, which the platform's events come to first.
        if (const auto* window = qobject_cast<const QWindow*>(object)) {
            return window == letThrough_->windowHandle();
        }
    }
    return false;
}

bool UserInputHold::eventFilter(QObject* receiver, QEvent* event) {
    if (!isUserInput(*event) || isLetThrough(receiver)) return false;
    // A key the focused widget "wants" goes to no shortcut either.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
    } else {
        event->ignore();
    }
    return true;
}

}  // namespace quorvane
