// Under -reverse (or a right-to-left language) the compact window's one line
// stays as designed: entry, "=" and a result that reads as a number, its
// minus in front, also when the result is shown shortened.
#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>

#include "compact_window_fixture.h"
#include "window_common/left_to_right_text_style.h"

namespace quorvane::testing {
namespace {

class CompactRightToLeft : public CompactWindowTest {
  public:
    void SetUp() override {
        given_ = QGuiApplication::layoutDirection();
        LeftToRightTextStyle::install();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void TearDown() override {
        CompactWindowTest::TearDown();
        QGuiApplication::setLayoutDirection(given_);
    }

    // The window as it shows `entry` calculated, in `direction`.
    QImage calculated(const QString& entry, Qt::LayoutDirection direction) {
        QGuiApplication::setLayoutDirection(direction);
        if (window) closeWindow();
        open(entry, 0);
        press(Qt::Key_Return);
        return window->grab().toImage();
    }

  private:
    Qt::LayoutDirection given_ = Qt::LeftToRight;
};

TEST_F(CompactRightToLeft, LooksAsItDoesLeftToRight) {
    // A result too wide for its field, and one that fits.
    for (const char* entry : {"(2+3)*-ln(2)", "-1/7000000", "(2+3"}) {
        const QImage reversed = calculated(QString::fromLatin1(entry), Qt::RightToLeft);
        EXPECT_TRUE(window->isLeftToRight());
        const QImage normal = calculated(QString::fromLatin1(entry), Qt::LeftToRight);
        EXPECT_TRUE(reversed == normal) << entry;
    }
}

}  // namespace
}  // namespace quorvane::testing
