#pragma once

#include <QAbstractButton>

namespace quorvane {

// The note mark: a small amber sign at the right end of the result panel,
// shown while the result has a reading note. Its colours are its own, as the
// panel's grey is, so it reads the same under a light and a dark palette.
// A click opens the note's box.
class NoteMark : public QAbstractButton {
    Q_OBJECT
  public:
    static inline const QColor kAmber{255, 176, 0};
    static inline const QColor kOutline{110, 66, 0};  // dark amber, against the grey
    static inline const QColor kSign{0, 0, 0};

    // Placed at the right end of `resultPanel`, hidden.
    explicit NoteMark(QWidget& resultPanel);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvane
