#pragma once

#include <QFontMetricsF>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <vector>

#include "isotope_pattern/isotope_pattern.h"

class QPainter;

namespace quorvane {

// What a plot writes besides the numbers.
struct PlotTexts {
    QString massTitle;           // "m/z", or "Mass (u)" for a neutral formula
    char16_t decimalSep = u'.';  // of every number on it
};

// Draws a pattern as a stick plot into `area`: the mass axis with ticks, the
// relative intensity axis from 0 to 100 %, one stick per peak (one per pixel
// column, the tallest, where there are more peaks than columns) and the
// m/z of the tallest ones above them, in the colours of `palette`.
void drawPattern(QPainter& painter, const QRectF& area, const IsotopePattern& pattern,
                 const PlotTexts& texts, const QPalette& palette);

// A stick's label: its m/z with 4 decimals.
QString stickLabel(double mass, char16_t decimalSep);

// The peaks the labels go to, tallest first: up to `most`, at least 1 % high,
// whose labels fit beside one another.
struct LabelledPeak {
    double mass;
    double percent;
    QRectF place;  // of the label's text
};
std::vector<LabelledPeak> labelledPeaks(const QRectF& area, const IsotopePattern& pattern,
                                        const PlotTexts& texts, const QFontMetricsF& font,
                                        int most = 6);

}  // namespace quorvane
