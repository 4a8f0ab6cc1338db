#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QWidget;

namespace quorvane {

// Keeps the keyboard away from widgets the user cannot see: those beyond the
// narrow width while the window is narrow, and those under a shown panel
// (Tab, Space and Enter would otherwise work keys hidden behind it). The
// entry and a panel's own widgets keep their focus.
class FocusReach : public QObject {
    Q_OBJECT
  public:
    // Remembers the focus policy each widget of `client` has now.
    FocusReach(QWidget& client, QWidget& entry, QList<QWidget*> beyondNarrow,
               QList<QWidget*> coveringPanels);

    void setWide(bool wide);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void update();
    bool isCovered(const QWidget& widget) const;

    QWidget& client_;
    QWidget& entry_;
    QList<QWidget*> beyondNarrow_;
    QList<QWidget*> panels_;
    QHash<QWidget*, Qt::FocusPolicy> designed_;
    bool wide_ = false;
};

}  // namespace quorvane
