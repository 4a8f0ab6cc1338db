// Under -reverse (or a right-to-left language) the calculator's face stays as
// designed: its keys show "(" and ")" where they belong, the history
// drop-down keeps its arrow beside the entry field, the number format panel's
// "1000 separator" reads so; only the menu bar follows the language.
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QStyleHints>

#include "main_window_fixture.h"
#include "window_common/left_to_right_text_style.h"

namespace quorvane::testing {
namespace {

class RightToLeft : public MainWindowTest {
  public:
    void SetUp() override {
        // As the program starts; gui.right_to_left runs these tests under -reverse.
        if (qEnvironmentVariableIsSet("QUORVANE_TEST_REVERSE")) {
            ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        }
        given_ = QGuiApplication::layoutDirection();
        LeftToRightTextStyle::install();
        // A caret that blinks would make two pictures of one face differ.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void TearDown() override { QGuiApplication::setLayoutDirection(given_); }

    // The client area as the window shows it in `direction`, after a
    // calculation and with the number format panel open.
    std::pair<QImage, QImage> faces(Qt::LayoutDirection direction) {
        QGuiApplication::setLayoutDirection(direction);
        open(u'.');
        calculate(QStringLiteral("(2+3)*-ln(2)"));
        const QImage calculated = window->client()->grab().toImage();
        press(Qt::Key_F, Qt::ControlModifier);
        const QImage withPanel = window->client()->grab().toImage();
        return {calculated, withPanel};
    }

  private:
    Qt::LayoutDirection given_ = Qt::LeftToRight;
};

TEST_F(RightToLeft, TheClientAreaLooksAsItDoesLeftToRight) {
    const auto [reversed, reversedWithPanel] = faces(Qt::RightToLeft);
    EXPECT_TRUE(window->menuBar()->isRightToLeft());
    EXPECT_TRUE(window->client()->isLeftToRight());
    ASSERT_EQ(key(15).text(), QStringLiteral("("));
    const QImage bracketReversed = key(15).grab().toImage();

    const auto [normal, normalWithPanel] = faces(Qt::LeftToRight);
    EXPECT_TRUE(key(15).grab().toImage() == bracketReversed) << "the \"(\" key";
    EXPECT_TRUE(reversed == normal) << "after a calculation";
    EXPECT_TRUE(reversedWithPanel == normalWithPanel) << "with the number format panel";
}

}  // namespace
}  // namespace quorvane::testing
