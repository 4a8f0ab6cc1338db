#include "pattern_window/plot_geometry.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

PlotGeometry::PlotGeometry(const QRectF& area, const IsotopePattern& pattern,
                           const QFontMetricsF& font) {
    const double line = font.height();
    const double left = font.horizontalAdvance(QStringLiteral("100")) + 2.5 * line;
    const double bottom = 2.6 * line;
    // Room above the tallest stick for its label.
    const double top = 1.6 * line;
    const double right = font.horizontalAdvance(QStringLiteral("0000.0")) / 2 + line / 2;
    frame_ = area.adjusted(left, top, -right, -bottom);
    if (frame_.width() < 1) frame_.setWidth(1);
    if (frame_.height() < 1) frame_.setHeight(1);

    if (pattern.peaks.empty()) return;
    const double first = pattern.peaks.front().mass;
    const double last = pattern.peaks.back().mass;
    // A margin on both sides, at least half a mass unit, so that the outer
    // sticks stand clear of the axes.
    const double margin = std::max(0.5, (last - first) * 0.06);
    lowest_ = first - margin;
    highest_ = last + margin;
}

double PlotGeometry::x(double mass) const {
    return frame_.left() + (mass - lowest_) / (highest_ - lowest_) * frame_.width();
}

double PlotGeometry::massAt(double x) const {
    return lowest_ + (x - frame_.left()) / frame_.width() * (highest_ - lowest_);
}

double PlotGeometry::y(double percent) const {
    return frame_.bottom() - percent / 100 * frame_.height();
}

PlotGeometry::Ticks PlotGeometry::massTicks() const {
    const double span = highest_ - lowest_;
    const double wanted = std::max(2.0, frame_.width() / 90);
    const double rough = span / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) break;
    }
    Ticks ticks;
    ticks.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    // Whole multiples of the step, each computed anew, so that no sum drifts.
    for (double k = std::ceil(lowest_ / step); k * step <= highest_; k += 1) {
        ticks.masses.push_back(k * step);
    }
    return ticks;
}

}  // namespace quorvane
