// Edit > Copy Value: the shown result's value as the engine calculated it, for a
// spreadsheet, whatever the number format shows.
#include <QCheckBox>
#include <QClipboard>
#include <QRadioButton>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

class CopyValue : public MainWindowTest {
  public:
    QAction& copyValue() const { return item(QStringLiteral("mnuCopyValue")); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
    // General with grouping, as the number format panel's separator box sets it.
    void groupDigits() {
        press(Qt::Key_F, Qt::ControlModifier);
        click(child<QRadioButton>(QStringLiteral("optNumber_0")));
        click(child<QCheckBox>(QStringLiteral("chkTisuca")));
        press(Qt::Key_F, Qt::ControlModifier);
    }
};

TEST_F(CopyValue, FollowsTheDesignsEditItemsBehindASeparator) {
    const QList<QAction*> edit = window->menus().mnuEdit->actions();
    ASSERT_EQ(edit.size(), 9);
    EXPECT_EQ(edit[6]->objectName(), "mnuClear");
    EXPECT_TRUE(edit[7]->isSeparator());
    EXPECT_EQ(edit[8], &copyValue());
    EXPECT_EQ(copyValue().text(), "Copy &Value");
    EXPECT_TRUE(copyValue().shortcut().isEmpty());
}

TEST_F(CopyValue, CopiesEveryDigitWithoutGroupingWhereTheResultShowsGroups) {
    groupDigits();
    calculate("1000000/3");
    ASSERT_EQ(result().text(), "333,333.33");
    copyValue().trigger();
    EXPECT_EQ(clipboard(), "333333.333333333");
    // The design's Copy still copies the result as shown.
    item(QStringLiteral("mnuCopy")).trigger();
    EXPECT_EQ(clipboard(), "333,333.33");
    EXPECT_EQ(QApplication::focusWidget(), &entry());
}

TEST_F(CopyValue, UsesTheDecimalCommaOfTheLocale) {
    open(u',');
    groupDigits();
    calculate("1000000/3");
    ASSERT_EQ(result().text(), "333.333,33");
    copyValue().trigger();
    EXPECT_EQ(clipboard(), "333333,333333333");
    // The exponent form of large and small values, as calculated.
    calculate("2^70");
    copyValue().trigger();
    EXPECT_EQ(clipboard(), "1,18059162071741E+21");
}

TEST_F(CopyValue, CopiesAMessageAsShown) {
    calculate("Xo");
    copyValue().trigger();
    EXPECT_EQ(clipboard(), "Xo isn't chemical symbol!");
}

TEST_F(CopyValue, CopiesNothingWithoutAResult) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    copyValue().trigger();  // nothing calculated yet
    EXPECT_EQ(clipboard(), "before");
    calculate("H2O");
    click(button("cmdClear"));  // Delete empties the result
    copyValue().trigger();
    EXPECT_EQ(clipboard(), "before");
    // An empty entry gives an empty result.
    calculate("");
    copyValue().trigger();
    EXPECT_EQ(clipboard(), "before");
}

}  // namespace
}  // namespace quorvane::testing
