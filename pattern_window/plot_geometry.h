#pragma once

#include <QFontMetricsF>
#include <QRectF>
#include <vector>

#include "isotope_pattern/isotope_pattern.h"

namespace quorvane {

// Where a pattern's plot lies in an area: the frame of its axes, and the mass
// (or m/z) range across it. Shared by the drawing and by finding the stick
// under the mouse.
class PlotGeometry {
  public:
    // The axes leave room on the left and below for their ticks and titles.
    PlotGeometry(const QRectF& area, const IsotopePattern& pattern, const QFontMetricsF& font);

    const QRectF& frame() const { return frame_; }
    double lowestMass() const { return lowest_; }
    double highestMass() const { return highest_; }

    double x(double mass) const;
    double massAt(double x) const;
    double y(double percent) const;

    // Ticks of the mass axis: steps of 1, 2 or 5 times a power of ten, about
    // one for every 90 pixels; `decimals` is what their labels need.
    struct Ticks {
        std::vector<double> masses;
        int decimals = 0;
    };
    Ticks massTicks() const;

  private:
    QRectF frame_;
    double lowest_ = 0;
    double highest_ = 1;
};

}  // namespace quorvane
