#include <gtest/gtest.h>

#include <QLocale>

#include "platform/locale_separators.h"
#include "platform/qt_dialogs.h"

namespace quorvane::testing {
namespace {

struct LocaleCase {
    const char* locale;
    char16_t decimal;
    char16_t grouping;
    const char16_t* minus;
};

TEST(LocaleSeparators, FollowTheLocaleButKeepResultsReadable) {
    const LocaleCase cases[] = {
        {"en_US", u'.', u',', u"-"},
        {"de_DE", u',', u'.', u"-"},
        {"fr_FR", u',', u'\u202F', u"-"},  // a narrow no-break space groups
        {"de_CH", u'.', u'\u2019', u"-"},
        {"sv_SE", u',', u'\u00A0', u"-"},  // its typographic minus becomes "-"
        {"C", u'.', u',', u"-"},
    };
    for (const LocaleCase& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        const char16_t decimal = decimalSeparator(locale);
        EXPECT_EQ(decimal, c.decimal) << c.locale;
        const Separators separators = resultSeparators(locale, decimal);
        EXPECT_EQ(separators.decimal, c.decimal) << c.locale;
        EXPECT_EQ(separators.grouping, c.grouping) << c.locale;
        EXPECT_EQ(separators.minus, std::u16string(c.minus)) << c.locale;
    }
}

TEST(FileDialogFilters, BecomeNameFiltersWithTheirPatterns) {
    EXPECT_EQ(nameFilters(QStringLiteral("All Files (*.*)|*.*|Text Files(*.txt)|*.txt")),
              (QStringList{"All Files (*)", "Text Files (*.txt)"}));
    EXPECT_EQ(nameFilters(QStringLiteral("Task Files|*.tsk;*.txt")),
              (QStringList{"Task Files (*.tsk *.txt)"}));
    EXPECT_EQ(nameFilters(QStringLiteral("Lonely description")), QStringList{});
}

}  // namespace
}  // namespace quorvane::testing
