#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "compact_window_fixture.h"
#include "window_common/window_fonts.h"

namespace quorvane::testing {
namespace {

using CompactWindowLayout = CompactWindowTest;

TEST_F(CompactWindowLayout, HasItsCaptionAndAFixedClientAreaOf4680By345Twips) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    EXPECT_EQ(window->windowTitle(), "belko - Quorvane");
    // 15 twips to the pixel.
    EXPECT_EQ(window->size(), QSize(312, 23));
    EXPECT_EQ(window->minimumSize(), QSize(312, 23));
    EXPECT_EQ(window->maximumSize(), QSize(312, 23));
}

TEST_F(CompactWindowLayout, OffersTheCloseButtonOnly) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    EXPECT_TRUE(flags.testFlag(Qt::Window));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(CompactWindowLayout, StaysOnTopOnceShown) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(CompactWindowLayout, ShowsTheProgramsIcon) {
    QPixmap drawing(16, 16);
    drawing.fill(Qt::darkCyan);
    const QIcon programIcon(drawing);
    QApplication::setWindowIcon(programIcon);
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    EXPECT_EQ(window->windowIcon().cacheKey(), programIcon.cacheKey());
}

TEST_F(CompactWindowLayout, OpensCentredOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    const QPoint screenCentre = window->screen()->availableGeometry().center();
    const QPoint windowCentre = window->frameGeometry().center();
    EXPECT_LE((windowCentre - screenCentre).manhattanLength(), 2)
        << "window centre " << windowCentre.x() << "," << windowCentre.y() << ", screen centre "
        << screenCentre.x() << "," << screenCentre.y();
}

TEST_F(CompactWindowLayout, PlacesItsThreeControlsInOneRow) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    struct Place {
        const char* name;
        QRect pixels;  // the twips of the layout, divided by 15
    };
    const Place places[] = {
        {"txtUnosShort", QRect(1, 2, 169, 20)},  // 10, 25, 2535 x 300
        {"cmdJednako", QRect(176, 2, 33, 20)},   // 2640, 25, 495 x 300
        {"txtRezNovi", QRect(213, 2, 97, 20)},   // 3200, 25, 1455 x 300
    };
    for (const Place& place : places) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->geometry(), place.pixels) << place.name;
        EXPECT_TRUE(control->isVisible()) << place.name;
        EXPECT_TRUE(window->rect().contains(control->geometry())) << place.name;
    }
}

TEST_F(CompactWindowLayout, StartsWithItsCaptionsAndFonts) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    EXPECT_EQ(equals().text(), "=");
    EXPECT_DOUBLE_EQ(equals().font().pointSizeF(), 12.0);
    EXPECT_FALSE(equals().font().bold());
    EXPECT_EQ(equals().font().styleHint(), QFont::SansSerif);
    EXPECT_EQ(result().text(), "Plimsa 1.6");
    EXPECT_DOUBLE_EQ(result().font().pointSizeF(), 8.25);
    EXPECT_TRUE(result().font().bold());
    EXPECT_EQ(result().font().styleHint(), QFont::SansSerif);
    EXPECT_EQ(result().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Where the design's font is missing, the main window's fallbacks keep the widths.
TEST_F(CompactWindowLayout, AsksForTheFontsOfTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    const QStringList families = windowFont().families();
    EXPECT_EQ(families.first(), "MS Sans Serif");
    EXPECT_TRUE(families.contains("Liberation Sans"));
    EXPECT_EQ(equals().font().families(), families);
    EXPECT_EQ(result().font().families(), families);
}

TEST_F(CompactWindowLayout, NamesItsControlsForScreenReaders) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    EXPECT_EQ(entry().accessibleName(), "Entry");
    EXPECT_EQ(equals().accessibleName(), "Calculate");
    EXPECT_EQ(result().accessibleName(), "Result");
}

TEST_F(CompactWindowLayout, TabsFromEntryToButtonToResult) {
    ASSERT_NO_FATAL_FAILURE(open({}, 0));
    ASSERT_EQ(QApplication::focusWidget(), &entry());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &equals());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &result());
}

}  // namespace
}  // namespace quorvane::testing
