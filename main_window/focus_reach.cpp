/*
 * Switches keyboard focus on and off for the client's widgets by swapping each recorded focus
 * policy with Qt::NoFocus. The constructor records the policies; setWide() and the panels' show
 * and hide events then lead to update(), which works out every recorded widget afresh, so no
 * earlier state has to be undone.
 */
#include "main_window/focus_reach.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quorvane {

namespace {

// The widget's ancestor that lies directly on `client`, or the widget itself.
const QWidget* onClient(const QWidget& widget, const QWidget& client) {
    // For a button in a group box on the client this gives the group box, whose stacking can be
    // compared with a panel's.
    const QWidget* top = &widget;
    while (top->parentWidget() != nullptr && top->parentWidget() != &client) {
        top = top->parentWidget();
    }
    return top;
}

}  // namespace

FocusReach::FocusReach(QWidget& client, QWidget& entry, QList<QWidget*> beyondNarrow,
                       QList<QWidget*> coveringPanels)
    : QObject(&client),
      client_(client),
      entry_(entry),
      beyondNarrow_(std::move(beyondNarrow)),
      panels_(std::move(coveringPanels)) {
    // Must run before the first update() overwrites policies. Widgets added later are not recorded
    // and keep their own policy.
    for (QWidget* widget : client.findChildren<QWidget*>()) {
        if (widget != &entry && widget->focusPolicy() != Qt::NoFocus) {
            designed_.insert(widget, widget->focusPolicy());
        }
    }
    // Shown or hidden by whatever command, even while the window is hidden.
    for (QWidget* panel : panels_) panel->installEventFilter(this);
    update();
}

void FocusReach::setWide(bool wide) {
    wide_ = wide;
    update();
}

bool FocusReach::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) update();
    return QObject::eventFilter(watched, event);
}

bool FocusReach::isCovered(const QWidget& widget) const {
    const QWidget* top = onClient(widget, client_);
    const QObjectList& stacking = client_.children();  // back to front
    const QRect place(widget.mapTo(&client_, QPoint(0, 0)), widget.size());
    for (const QWidget* panel : panels_) {
        // isHidden(), because isVisible() is false for every child while the window itself is
        // hidden.
        if (panel->isHidden() || panel == top) continue;
        // Panels must be direct children of the client: any other has index -1 and covers nothing.
        if (stacking.indexOf(panel) > stacking.indexOf(top) &&
            panel->geometry().intersects(place)) {
            return true;
        }
    }
    return false;
}

void FocusReach::update() {
    for (auto it = designed_.cbegin(); it != designed_.cend(); ++it) {
        QWidget* widget = it.key();
        const bool reachable = (wide_ || !beyondNarrow_.contains(widget)) && !isCovered(*widget);
        widget->setFocusPolicy(reachable ? it.value() : Qt::NoFocus);
    }
    // A key press must not reach a widget that has just been covered.
    QWidget* focused = QApplication::focusWidget();
    // Setting NoFocus does not take focus from a widget that already has it.
    if (focused != nullptr && designed_.contains(focused) &&
        focused->focusPolicy() == Qt::NoFocus) {
        entry_.setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace quorvane
