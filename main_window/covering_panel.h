#pragma once

#include <QObject>
#include <QRect>

#include "main_window/latest_request.h"
#include "window_common/twips.h"

class QAction;
class QWidget;

namespace quorvane {

class ConstantsHost;
class ConstantsPanel;
class Engine;

// A panel in the constants panel's place that follows the calculations (the
// composition, the exact masses). It comes and goes like a checked constants
// list: the window widens for it and narrows when it goes, its menu item keeps
// the check mark, and the constants lists under it take no input; such panels
// and the constants lists exclude each other.
class CoveringPanel : public QObject {
    Q_OBJECT
  public:
    // The constants panel's place: its buttons and its list.
    static constexpr QRect kPlace = twipsRect(3840, 120, 3315, 3535);

    // The menu item's click: shows the panel, or takes it away when checked.
    void choose();
    // Another panel or a constants list is being chosen: this one goes, and
    // its check mark.
    void dismiss();
    // After every calculation: the panel follows the engine's latest request.
    // What it needs of it is kept, so that the panel opened later belongs to
    // that request, whatever was changed since.
    void follow();
    bool isChecked() const { return checked_; }

  protected:
    // `menuItem` is checkable; the panel keeps its check mark.
    CoveringPanel(QWidget& client, QAction& menuItem, Engine& engine, ConstantsHost& host,
                  ConstantsPanel& constants);

    // Once the panel is built: `panel` is what is shown and hidden (it starts
    // hidden), `focusTarget` what takes the focus when it is shown.
    void coverWith(QWidget& panel, QWidget& focusTarget);
    // Fills the panel from latest(), as it is shown and while it is checked.
    virtual void refresh() = 0;

    const LatestRequest& latest() const { return latest_; }
    const Engine& engine() const { return engine_; }

  private:
    void setChecked(bool checked);

    Engine& engine_;
    ConstantsHost& host_;
    ConstantsPanel& constants_;
    QAction& menuItem_;
    QWidget* panel_ = nullptr;
    QWidget* focusTarget_ = nullptr;
    LatestRequest latest_;
    bool checked_ = false;
};

}  // namespace quorvane
