#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "isotope_pattern/isotope_pattern.h"
#include "pattern_window/pattern_drawing.h"

namespace quorvane {

// The stick plot of a pattern, painted with QPainter in the widget's palette;
// a tooltip tells the stick under the mouse. Without a pattern it shows a line
// of text instead (why there is none, or that one is being calculated).
class PatternPlot : public QWidget {
    Q_OBJECT
  public:
    explicit PatternPlot(QWidget* parent = nullptr);

    void setPattern(std::shared_ptr<const IsotopePattern> pattern, const PlotTexts& texts);
    // Takes the pattern away and shows `text`.
    void showText(const QString& text);

    const IsotopePattern* pattern() const { return pattern_.get(); }
    const QString& shownText() const { return text_; }
    // The index of the peak whose stick is at `position` (within a few pixels,
    // the tallest there); none where there is no stick.
    std::optional<std::size_t> peakAt(const QPointF& position) const;
    // What the tooltip says of the peak of that index.
    QString peakDescription(std::size_t index) const;

    // Draws the plot, as the widget shows it, into `area` of any painter (a
    // picture file), in `palette`.
    void render(QPainter& painter, const QRectF& area, const QPalette& palette) const;

    QSize sizeHint() const override { return {560, 300}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

  signals:
    // After every paint of a pattern: how long the window took to show it is
    // measured up to here.
    void patternPainted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // The layout for the widget's own size, worked out again when the pattern
    // or the size changes.
    const PlotLayout& layout() const;
    void describeForScreenReaders();

    std::shared_ptr<const IsotopePattern> pattern_;
    PlotTexts texts_;
    QString text_;
    mutable std::optional<PlotLayout> layout_;
};

}  // namespace quorvane
