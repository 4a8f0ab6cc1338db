#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using Accessibility = MainWindowTest;

QString accessibleText(QWidget& widget, QAccessible::Text kind) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible != nullptr ? accessible->text(kind) : QStringLiteral("<none>");
}

TEST_F(Accessibility, TheEntryIsReadAsEntryWithTheTranslationAsItsDescription) {
    calculate("H2SO4");
    EXPECT_EQ(accessibleText(entry(), QAccessible::Name), "Entry");
    EXPECT_EQ(accessibleText(entry(), QAccessible::Description), "1.00794*2+32.066+15.9994*4");
}

TEST_F(Accessibility, TheResultLabelIsReadAsTheResultShown) {
    calculate("2*(1+(3+4))");
    EXPECT_EQ(accessibleText(result(), QAccessible::Name), "16");
    calculate("1/0");
    EXPECT_EQ(accessibleText(result(), QAccessible::Name), "Cannot divide by zero!");
}

struct NameCase {
    const char* widget;
    const char* name;
};

TEST_F(Accessibility, FieldsListsAndButtonsHaveNamesAUserUnderstands) {
    const NameCase names[] = {
        {"cmbLista", "History"},    {"txtDecimala", "Decimal places"},
        {"cmdCopy", "Copy"},        {"cmdClear", "Delete"},
        {"cmdHide", "Close"},       {"cmdNum_7", "7"},
        {"cmdNum_18", "(...)"},     {"cmdEnter", "="},
        {"optNumber_0", "General"}, {"chkTisuca", "1000 separator"},
    };
    for (const NameCase& c : names) {
        EXPECT_EQ(accessibleText(child(QString::fromLatin1(c.widget)), QAccessible::Name), c.name)
            << c.widget;
    }
}

TEST_F(Accessibility, AButtonIsHeardByTheCaptionItShowsNow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile acid(folder.filePath(QStringLiteral("Acid.con")));
    ASSERT_TRUE(acid.open(QIODevice::WriteOnly));
    acid.write("Acetic acid pKa\r\n4.76\r\n");
    acid.close();
    QPushButton& custom = button("cmdConstant_2");
    EXPECT_EQ(accessibleText(custom, QAccessible::Name), "Prefix");

    dialogs.fileToChoose = acid.fileName();
    item(QStringLiteral("mnuConstants_3")).trigger();  // New Custom Constant...
    QCoreApplication::processEvents();                 // its dialog opens from a queued call
    ASSERT_EQ(custom.text(), "Acid");
    EXPECT_EQ(accessibleText(custom, QAccessible::Name), "Acid");
}

}  // namespace
}  // namespace quorvane::testing
