// The maker's logo on a scaled screen (QT_SCALE_FACTOR=2, a test of its own in
// tests/gui/CMakeLists.txt): drawn from the shipped drawing at the screen's
// pixel ratio, not the 28 x 35 picture blown up.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <iostream>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using LogoOnAScaledScreen = MainWindowTest;

const QSize kLogo(28, 35);

// The mean difference of the colour channels, from 0 to 255, where `drawing`
// is opaque (its rounded corners show the window behind).
double difference(const QImage& shown, const QImage& drawing) {
    const QImage x = shown.convertToFormat(QImage::Format_RGB32);
    const QImage y = drawing.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int pixels = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            if (qAlpha(q) < 255) continue;
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
            ++pixels;
        }
    }
    return pixels == 0 ? 255 : sum / (3.0 * pixels);
}

TEST_F(LogoOnAScaledScreen, IsDrawnFromItsDrawingAtTheScreensPixelRatio) {
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (scale.isEmpty()) GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2 in a test of its own";
    const qreal ratio = window->devicePixelRatioF();
    ASSERT_EQ(ratio, scale.toDouble());
    const QSize devicePixels = kLogo * ratio;

    auto& logo = child<QLabel>(QStringLiteral("imgBelko"));
    const QPixmap shown = logo.pixmap();
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    EXPECT_EQ(shown.size(), devicePixels);
    const QImage onScreen = logo.grab(QRect(QPoint(0, 0), kLogo)).toImage();
    ASSERT_EQ(onScreen.size(), devicePixels);

    // Another renderer draws the same drawing at the device size; the logo
    // shown must be far closer to it than the small picture scaled up is.
    // Without it the comparison cannot be made: that is a failure, not a pass.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
        << "rsvg-convert is missing (Debian package librsvg2-bin; scripts/deps.sh installs it)";
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"),
               {QStringLiteral("--width"), QString::number(devicePixels.width()),
                QStringLiteral("--height"), QString::number(devicePixels.height()),
                QStringLiteral("--format"), QStringLiteral("png"),
                QStringLiteral(QUORVANE_SOURCE_DATA_DIR "/logo.svg")});
    ASSERT_TRUE(rsvg.waitForFinished(10000));
    const QImage drawing = QImage::fromData(rsvg.readAllStandardOutput());
    ASSERT_EQ(drawing.size(), devicePixels);
    const QImage blownUp =
        QImage(QStringLiteral(QUORVANE_SOURCE_DATA_DIR "/logo.png"))
            .scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_EQ(blownUp.size(), devicePixels);

    const double sharp = difference(onScreen, drawing);
    const double blurred = difference(blownUp, drawing);
    std::cout << "difference from the drawing: shown " << sharp << ", blown up " << blurred << '\n';
    EXPECT_LT(sharp, blurred / 2);
}

}  // namespace
}  // namespace quorvane::testing
