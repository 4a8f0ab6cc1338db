#pragma once

#include <QFontMetricsF>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <vector>

#include "isotope_pattern/isotope_pattern.h"
#include "pattern_window/plot_geometry.h"

class QPainter;

namespace quorvane {

// What a plot writes besides the numbers.
struct PlotTexts {
    QString massTitle;           // "m/z", or "Mass (u)" for a neutral formula
    char16_t decimalSep = u'.';  // of every number on it
};

// A stick's label and where it goes.
struct LabelledPeak {
    double mass;
    double percent;
    QRectF place;  // of the label's text
};

// What a plot of a pattern in an area shows, worked out once for the pattern
// and the area's size, so that painting it again costs only the drawing: the
// axes' geometry, the sticks (every peak where there are few; else the tallest
// of each pixel column, which is all a column can show of a million), and the
// labels of the tallest sticks, tallest first: up to 6, at least 1 % high,
// side by side and clear of the sticks around them.
struct PlotLayout {
    PlotLayout(const QRectF& area, const IsotopePattern& pattern, const PlotTexts& texts,
               const QFontMetricsF& font);

    QRectF area;
    PlotGeometry geometry;
    std::vector<IsotopePeak> sticks;  // by mass
    std::vector<LabelledPeak> labels;
};

// Draws the laid-out plot: the mass axis with ticks, the relative intensity
// axis from 0 to 100 %, the sticks and their labels, in the colours of `palette`.
void drawPattern(QPainter& painter, const PlotLayout& layout, const IsotopePattern& pattern,
                 const PlotTexts& texts, const QPalette& palette);

// A tick's label on the mass axis, with the decimals its step needs.
QString tickLabel(double mass, int decimals, char16_t decimalSep);
// A stick's label: its m/z with 4 decimals.
QString stickLabel(double mass, char16_t decimalSep);

}  // namespace quorvane
