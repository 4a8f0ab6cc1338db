// The locale's separators as both the windows and quorvane-cli show results.
#include <gtest/gtest.h>

#include <QChar>
#include <QLocale>
#include <string>

#include "number_locale/locale_numbers.h"

namespace quorvane {
namespace {

struct LocaleCase {
    const char* locale;
    char16_t decimal;
    char16_t grouping;
};

class LocaleNumbers : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNumbers, EngineDecimalLocaleGroupingPlainMinus) {
    const QLocale locale(QString::fromLatin1(GetParam().locale));
    const char16_t decimal = engineDecimalSeparator(locale);
    EXPECT_EQ(decimal, GetParam().decimal);
    const Separators separators = shownSeparators(locale, decimal);
    EXPECT_EQ(separators.decimal, GetParam().decimal);
    EXPECT_EQ(separators.grouping, GetParam().grouping);
    EXPECT_EQ(separators.minus, u"-");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleNumbers,
    testing::Values(LocaleCase{"C", u'.', u','}, LocaleCase{"en_US", u'.', u','},
                    LocaleCase{"de_DE", u',', u'.'},
                    LocaleCase{"fr_FR", u',', u'\u202F'},  // narrow no-break space
                    LocaleCase{"de_CH", u'.', u'\u2019'},
                    LocaleCase{"sv_SE", u',', u'\u00A0'},  // writes a typographic minus
                    // Arabic decimal sign and thousands separator, minus with direction marks
                    LocaleCase{"fa_IR", u',', u'\u066C'}, LocaleCase{"ar_EG", u',', u'\u066C'},
                    LocaleCase{"he_IL", u'.', u','}),  // its minus carries a direction mark
    [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.locale); });

// Whatever the locale, a shown number reads back: no typographic minus, no
// direction marks, no grouping that looks like a digit or the decimal separator.
TEST(LocaleNumbers, EveryLocaleGivesReadableSeparators) {
    const auto locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale& locale : locales) {
        const char16_t decimal = engineDecimalSeparator(locale);
        ASSERT_TRUE(decimal == u'.' || decimal == u',') << locale.name().toStdString();
        const Separators separators = shownSeparators(locale, decimal);
        EXPECT_EQ(separators.minus, u"-") << locale.name().toStdString();
        const QChar grouping(separators.grouping);
        EXPECT_NE(grouping, QChar(decimal)) << locale.name().toStdString();
        EXPECT_FALSE(grouping.isDigit()) << locale.name().toStdString();
        EXPECT_NE(grouping.category(), QChar::Other_Format) << locale.name().toStdString();
    }
}

}  // namespace
}  // namespace quorvane
