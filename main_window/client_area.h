#pragma once

#include <QWidget>

namespace quorvane {

// The window's own surface, below the menu bar: it draws the etched rule
// across its top and reports right-button releases on it. It and everything
// on it are laid out left to right whatever the language's direction.
// The rule's two lines are the design's Line1 and Line3 (docs/glossary.md).
class ClientArea : public QWidget {
    Q_OBJECT
  public:
    explicit ClientArea(QWidget* parent = nullptr);

  signals:
    // The right button was released at `globalPos` over the surface itself or
    // over one of its children that let the button through (`under`: the
    // widget under the mouse, or nullptr for the bare surface).
    void rightButtonReleased(const QPoint& globalPos, QWidget* under);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quorvane
