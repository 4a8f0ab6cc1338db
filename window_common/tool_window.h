#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QSettings;

namespace quorvane {

// A tool window beside the calculator (Isotope Pattern, Solution): not modal,
// closed by Escape; its size and place are stored under `geometryKey` when it
// hides and restored the first time it is opened.
class ToolWindow : public QWidget {
    Q_OBJECT
  public:
    // Shows the window, with what was stored the first time, and raises it.
    void open();

  protected:
    // `firstSize` is the size while nothing is stored; an empty one means the
    // size hint.
    ToolWindow(QString geometryKey, QSize firstSize, QWidget* parent);

    // What else the window restores the first time it is opened, after its
    // size and place.
    virtual void restoreStored(const QSettings& settings) = 0;
    // What else it stores beside its size and place when it hides.
    virtual void storeStored(QSettings& settings);

    void hideEvent(QHideEvent* event) override;

  private:
    QString geometryKey_;
    QSize firstSize_;
    bool restored_ = false;
};

}  // namespace quorvane
