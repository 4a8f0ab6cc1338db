/*
 * Lays out and paints an isotope pattern as sticks over a mass axis. The work is split in two: the
 * PlotLayout constructor fixes the geometry, thins the peaks to what the pixels can show and
 * places the labels, and drawPattern() then only paints that result. Both must be given the same
 * pattern and texts, since the layout keeps no percentages for the sticks and no label strings;
 * these are worked out again while painting.
 */
#include "pattern_window/pattern_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/chemistry/chemistry.h"
#include "pattern_window/plot_geometry.h"

namespace quorvane {
namespace {

constexpr int kLabelDecimals = 4;
constexpr double kLowestLabelledPercent = 1;

QString fixedText(double value, int decimals, char16_t decimalSep) {
    // Whole numbers without a separator after them.
    if (decimals == 0) return QString::number(std::llround(value));
    std::string text;
    appendFixedDecimals(value, decimals, decimalSep, text);
    return QString::fromLatin1(text);
}

// The tallest peak of each pixel column the peaks fall in, from left to right:
// what a column can show of thousands of isotopologues.
std::vector<IsotopePeak> tallestPerColumn(const IsotopePattern& pattern,
                                          const PlotGeometry& geometry) {
    std::vector<IsotopePeak> columns;
    long column = -1;
    for (const IsotopePeak& peak : pattern.peaks) {
        // Peaks come in by mass, so those of one column follow each other and comparing with the
        // last entry is enough. Peaks at x = 50.2, 50.9 and 51.3 with probabilities 0.1, 0.3 and
        // 0.2 leave two entries: the second peak for column 50 and the third for column 51.
        const long at = long(geometry.x(peak.mass));
        if (at != column || columns.empty()) {
            columns.push_back(peak);
            column = at;
        } else if (peak.probability > columns.back().probability) {
            columns.back() = peak;
        }
    }
    return columns;
}

void drawAxes(QPainter& painter, const PlotGeometry& geometry, const PlotTexts& texts,
              const QPalette& palette) {
    const QRectF& frame = geometry.frame();
    const QFontMetricsF font(painter.font());
    const double tick = font.height() / 3;
    painter.setPen(QPen(palette.color(QPalette::Text), 1));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.bottomLeft(), frame.topLeft());

    for (int percent = 0; percent <= 100; percent += 20) {
        const double y = geometry.y(percent);
        painter.drawLine(QPointF(frame.left() - tick, y), QPointF(frame.left(), y));
        const QString label = QString::number(percent);
        const double width = font.horizontalAdvance(label);
        // drawText() takes the baseline's left end: half the ascent below the tick centres the
        // digits on it, and subtracting the width aligns them to the right.
        painter.drawText(QPointF(frame.left() - tick * 2 - width, y + font.ascent() / 2 - 1),
                         label);
    }
    const PlotGeometry::Ticks ticks = geometry.massTicks();
    for (const double mass : ticks.masses) {
        const double x = geometry.x(mass);
        painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + tick));
        const QString label = tickLabel(mass, ticks.decimals, texts.decimalSep);
        const double width = font.horizontalAdvance(label);
        painter.drawText(QPointF(x - width / 2, frame.bottom() + tick + font.ascent()), label);
    }

    const double titleWidth = font.horizontalAdvance(texts.massTitle);
    painter.drawText(QPointF(frame.center().x() - titleWidth / 2,
                             frame.bottom() + tick + font.height() + font.ascent()),
                     texts.massTitle);
    const QString intensity = QStringLiteral("Relative intensity (%)");
    painter.save();
    // After the turn by -90 degrees the text runs upwards from the origin, so the origin lies half
    // the text's length below the frame's middle. It is also moved left past the widest tick
    // label, "100".
    painter.translate(frame.left() - tick * 2 - font.horizontalAdvance(QStringLiteral("100")) -
                          font.height() * 0.6,
                      frame.center().y() + font.horizontalAdvance(intensity) / 2);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), intensity);
    painter.restore();
}

void drawSticks(QPainter& painter, const PlotLayout& layout, const IsotopePattern& pattern,
                const QPalette& palette) {
    const PlotGeometry& geometry = layout.geometry;
    // Thick sticks only where there is room, more than 8 pixels of width for each: in a frame 800
    // pixels wide, 99 sticks get the 2 pixel pen and 100 the thin one.
    const bool few = layout.sticks.size() * 8 < std::size_t(geometry.frame().width());
    QPen pen(palette.color(QPalette::Highlight), few ? 2.0 : 1.0);
    // QPen's default square cap would lengthen each stick by half the pen's width, above its true
    // height and below the axis.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    std::vector<QLineF> lines;
    lines.reserve(layout.sticks.size());
    const double bottom = geometry.frame().bottom();
    for (const IsotopePeak& peak : layout.sticks) {
        const double x = geometry.x(peak.mass);
        lines.emplace_back(x, bottom, x, geometry.y(pattern.relativePercent(peak)));
    }
    painter.drawLines(lines.data(), int(lines.size()));
}

// The labels of the tallest sticks that fit, tallest first.
std::vector<LabelledPeak> labelsOf(const PlotLayout& layout, const IsotopePattern& pattern,
                                   const PlotTexts& texts, const QFontMetricsF& font) {
    constexpr int kMostLabels = 6;
    const PlotGeometry& geometry = layout.geometry;
    const std::vector<IsotopePeak>& sticks = layout.sticks;
    // The tallest stick in a stretch of the plot, from the left to the right edge.
    auto tallestWithin = [&](double left, double right) {
        const double low = geometry.massAt(left);
        const double high = geometry.massAt(right);
        // The binary search relies on the sticks being in order of mass, which is why the sorting
        // by height below works on a copy.
        auto first = std::lower_bound(sticks.begin(), sticks.end(), low,
                                      [](const IsotopePeak& p, double m) { return p.mass < m; });
        double tallest = 0;
        for (; first != sticks.end() && first->mass <= high; ++first) {
            tallest = std::max(tallest, pattern.relativePercent(*first));
        }
        return tallest;
    };
    std::vector<IsotopePeak> candidates = sticks;
    // With the tallest first, a label can lose its place only to a taller or equal stick, and the
    // first candidate under the lowest labelled percentage ends the search, as all after it are no
    // higher.
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.probability > b.probability; });
    const double gap = font.height() / 4;
    std::vector<LabelledPeak> labelled;
    for (const IsotopePeak& peak : candidates) {
        if (int(labelled.size()) >= kMostLabels) break;
        const double percent = pattern.relativePercent(peak);
        if (percent < kLowestLabelledPercent) break;
        const double width = font.horizontalAdvance(stickLabel(peak.mass, texts.decimalSep));
        QRectF place(geometry.x(peak.mass) - width / 2, geometry.y(percent) - gap - font.height(),
                     width, font.height());
        // A label near an edge is pushed inwards, so it may no longer be centred on its stick; the
        // checks below use the moved place.
        if (place.left() < layout.area.left()) place.moveLeft(layout.area.left());
        if (place.right() > layout.area.right()) place.moveRight(layout.area.right());
        // Side by side, never stacked, and clear of the sticks around: a label
        // over other sticks would hide them.
        const bool crowded = std::any_of(labelled.begin(), labelled.end(), [&](const auto& other) {
            return other.place.left() < place.right() + gap &&
                   place.left() < other.place.right() + gap;
        });
        // The label's own stick lies in this stretch too, so the comparison must be strict or no
        // label would ever pass. Lower neighbours do no harm, as the text stands above them: at 40
        // %, a stick of 30 % beside it is fine, one of 45 % rules the label out. A rejected
        // candidate is skipped, not the end, since a lower one elsewhere may still fit.
        if (crowded || tallestWithin(place.left() - gap, place.right() + gap) > percent) continue;
        labelled.push_back({peak.mass, percent, place});
    }
    return labelled;
}

}  // namespace

QString tickLabel(double mass, int decimals, char16_t decimalSep) {
    return fixedText(mass, decimals, decimalSep);
}

QString stickLabel(double mass, char16_t decimalSep) {
    return fixedText(mass, kLabelDecimals, decimalSep);
}

PlotLayout::PlotLayout(const QRectF& area, const IsotopePattern& pattern, const PlotTexts& texts,
                       const QFontMetricsF& font)
    : area(area), geometry(area, pattern, font) {
    // Without peaks the geometry alone is kept, and drawPattern() shows bare axes.
    if (pattern.peaks.empty()) return;
    // One stick for a pixel is the limit: a frame 600 pixels wide shows 600 peaks unchanged, while
    // 601 are reduced to the tallest of each column.
    sticks = double(pattern.peaks.size()) <= geometry.frame().width()
                 ? pattern.peaks
                 : tallestPerColumn(pattern, geometry);
    // Must come last, because labelsOf() reads the geometry and the sticks of this very object.
    labels = labelsOf(*this, pattern, texts, font);
}

void drawPattern(QPainter& painter, const PlotLayout& layout, const IsotopePattern& pattern,
                 const PlotTexts& texts, const QPalette& palette) {
    painter.fillRect(layout.area, palette.color(QPalette::Base));
    drawAxes(painter, layout.geometry, texts, palette);
    if (pattern.peaks.empty()) return;
    drawSticks(painter, layout, pattern, palette);
    // drawSticks() leaves its highlight pen set; the labels need the text colour.
    painter.setPen(palette.color(QPalette::Text));
    for (const LabelledPeak& label : layout.labels) {
        painter.drawText(label.place, Qt::AlignCenter, stickLabel(label.mass, texts.decimalSep));
    }
}

}  // namespace quorvane
