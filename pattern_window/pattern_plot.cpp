/*
 * Shows either a pattern or a text in its place, and answers the mouse and screen readers from the
 * same data. The layout is worked out on first need and kept for the widget's current size;
 * whatever changes the pattern, the text or the size discards it, and only then renews the
 * accessible description, which reads the new layout's labels. Painting, tooltips and the
 * description thus share one layout, while a picture of another size gets its own.
 */
#include "pattern_window/pattern_plot.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <string>

#include "isotope_pattern/pattern_text.h"
#include "pattern_window/plot_geometry.h"

namespace quorvane {
namespace {

// How near the mouse must be to a stick, in pixels, for its tooltip.
constexpr double kReach = 4;

}  // namespace

PatternPlot::PatternPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("patternPlot"));
    setAccessibleName(QStringLiteral("Isotope pattern plot"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Spares Qt from clearing the background first. It obliges render() to fill the whole area,
    // which it does for a pattern as well as for a text.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PatternPlot::setPattern(std::shared_ptr<const IsotopePattern> pattern,
                             const PlotTexts& texts) {
    pattern_ = std::move(pattern);
    texts_ = texts;
    text_.clear();
    // Has to precede the description, which would otherwise name the labels of the previous
    // pattern.
    layout_.reset();
    describeForScreenReaders();
    update();
}

void PatternPlot::showText(const QString& text) {
    pattern_.reset();
    text_ = text;
    layout_.reset();
    describeForScreenReaders();
    update();
}

void PatternPlot::render(QPainter& painter, const QRectF& area, const QPalette& palette) const {
    if (pattern_ == nullptr) {
        painter.fillRect(area, palette.color(QPalette::Base));
        painter.setPen(palette.color(QPalette::Text));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text_);
        return;
    }
    // The kept layout fits only the widget's own rectangle and was measured with the widget's
    // font, so a painter for this size should carry that font. Any other area is laid out afresh
    // and not kept.
    if (area == QRectF(rect())) {
        drawPattern(painter, layout(), *pattern_, texts_, palette);
        return;
    }
    drawPattern(painter, PlotLayout(area, *pattern_, texts_, QFontMetricsF(painter.font())),
                *pattern_, texts_, palette);
}

const PlotLayout& PatternPlot::layout() const {
    // Needs a pattern: callers check pattern_ before they come here.
    if (!layout_) layout_.emplace(rect(), *pattern_, texts_, QFontMetricsF(font()));
    return *layout_;
}

void PatternPlot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_.reset();
    // Which labels fit depends on the size, so the peaks named may change with it.
    describeForScreenReaders();
}

void PatternPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect(), palette());
    if (pattern_ != nullptr) emit patternPainted();
}

std::optional<std::size_t> PatternPlot::peakAt(const QPointF& position) const {
    if (pattern_ == nullptr || pattern_->peaks.empty()) return std::nullopt;
    const PlotGeometry& geometry = layout().geometry;
    const QRectF& frame = geometry.frame();
    // The height within the plot does not matter, so even a tiny stick can be found by pointing
    // above it; one text line over the frame still counts.
    if (position.y() < frame.top() - fontMetrics().height() || position.y() > frame.bottom()) {
        return std::nullopt;
    }
    // The reach is turned into a range of masses: with the mouse at x = 100, every peak drawn from
    // x = 96 to 104 is a candidate. The search covers all peaks, including those the layout left
    // out for lack of pixels.
    const double low = geometry.massAt(position.x() - kReach);
    const double high = geometry.massAt(position.x() + kReach);
    const auto& peaks = pattern_->peaks;
    auto first = std::lower_bound(peaks.begin(), peaks.end(), low,
                                  [](const IsotopePeak& peak, double m) { return peak.mass < m; });
    auto last = std::upper_bound(first, peaks.end(), high,
                                 [](double m, const IsotopePeak& peak) { return m < peak.mass; });
    if (first == last) return std::nullopt;
    // The most probable peak in reach wins, not the nearest; of equal ones, the one with the
    // lowest mass.
    return std::size_t(std::max_element(first, last,
                                        [](const auto& a, const auto& b) {
                                            return a.probability < b.probability;
                                        }) -
                       peaks.begin());
}

QString PatternPlot::peakDescription(std::size_t index) const {
    const IsotopePeak& peak = pattern_->peaks[index];
    std::string text;
    // Shifts run parallel to the peaks; a pattern without them simply gets no group line.
    if (index < pattern_->shifts.size()) {
        appendGroupName(text, pattern_->shifts[index]);
        text += '\n';
    }
    text += texts_.massTitle.toStdString() + ' ';
    appendPatternMass(text, peak.mass, texts_.decimalSep);
    text += '\n';
    appendPatternPercent(text, pattern_->relativePercent(peak), texts_.decimalSep);
    text += " %\nProbability ";
    appendPatternProbability(text, peak.probability, texts_.decimalSep);
    return QString::fromStdString(text);
}

bool PatternPlot::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<std::size_t> peak = peakAt(help->pos());
    if (!peak) {
        // Takes away a tooltip left from a stick the mouse has moved off.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), peakDescription(*peak), this);
    return true;
}

// A screen reader cannot see the sticks: the description names the tallest.
void PatternPlot::describeForScreenReaders() {
    if (pattern_ == nullptr) {
        setAccessibleDescription(text_);
        return;
    }
    QStringList tallest;
    // Labels come tallest first, so the first three are enough. The count before them is of all
    // peaks, not of the sticks drawn, for example "12 peaks; tallest: 195.0877 at 100 %" when one
    // label fitted.
    for (const LabelledPeak& label : layout().labels) {
        if (tallest.size() == 3) break;
        tallest << QStringLiteral("%1 at %2 %")
                       .arg(stickLabel(label.mass, texts_.decimalSep),
                            QString::number(label.percent, 'f', 0));
    }
    setAccessibleDescription(QStringLiteral("%1 peaks; tallest: %2")
                                 .arg(pattern_->peaks.size())
                                 .arg(tallest.join(QStringLiteral(", "))));
}

}  // namespace quorvane
