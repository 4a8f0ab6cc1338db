#include "main_window/covering_panel.h"

#include <QAction>
#include <QWidget>

#include "main_window/constants_host.h"
#include "main_window/constants_panel.h"

namespace quorvane {

CoveringPanel::CoveringPanel(QWidget& client, QAction& menuItem, Engine& engine,
                             ConstantsHost& host, ConstantsPanel& constants)
    : QObject(&client), engine_(engine), host_(host), constants_(constants), menuItem_(menuItem) {}

void CoveringPanel::coverWith(QWidget& panel, QWidget& focusTarget) {
    panel_ = &panel;
    focusTarget_ = &focusTarget;
    panel_->hide();
    menuItem_.setChecked(false);
}

void CoveringPanel::choose() {
    if (checked_) {
        host_.setWide(false);
        setChecked(false);
        panel_->hide();
        constants_.setCovered(false);
        host_.focusEntry();
        return;
    }
    constants_.uncheckAll();
    constants_.setCovered(true);
    refresh();
    panel_->show();
    host_.setWide(true);
    setChecked(true);
    focusTarget_->setFocus(Qt::OtherFocusReason);
}

void CoveringPanel::dismiss() {
    if (!checked_ && panel_->isHidden()) return;
    setChecked(false);
    panel_->hide();
    constants_.setCovered(false);
}

void CoveringPanel::follow() {
    latest_ = latestRequestOf(engine_);
    if (checked_) refresh();
}

void CoveringPanel::setChecked(bool checked) {
    checked_ = checked;
    menuItem_.setChecked(checked);
}

}  // namespace quorvane
