#pragma once

#include <QLabel>

namespace quorvane {

// imgBelko: the maker's logo at its natural size, drawn again for the device
// pixel ratio of whichever screen the window is on.
// The design's names: docs/glossary.md.
class LogoLabel : public QLabel {
    Q_OBJECT
  public:
    explicit LogoLabel(QWidget* parent);

  protected:
    bool event(QEvent* event) override;

  private:
    void drawForScreen();
};

}  // namespace quorvane
