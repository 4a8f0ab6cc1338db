// The reading note in the compact window: the result field's tooltip and
// accessible description, with the results as this window shows them.
#include "compact_window_fixture.h"

namespace quorvane::testing {
namespace {

using CompactReadingNotes = CompactWindowTest;

TEST_F(CompactReadingNotes, AreTheResultFieldsTooltipAndDescription) {
    open({}, 0);
    type("co2");
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), "117.8664");
    EXPECT_EQ(result().toolTip(), "Read as Co2; CO2 gives 44.0095.");
    EXPECT_EQ(result().accessibleDescription(), "Read as Co2; CO2 gives 44.0095.");

    entry().clear();
    type("C6H5-CH3");
    press(Qt::Key_Return);
    EXPECT_EQ(result().toolTip(),
              "The \"-\" subtracts; without it, C6H5CH3 gives 92.13842.\n"
              "Read element by element; as formula units: 62.06938 (View > Formulas as Units).");
    EXPECT_EQ(result().accessibleDescription(),
              "The \"-\" subtracts; without it, C6H5CH3 gives 92.13842. "
              "Read element by element; as formula units: 62.06938 (View > Formulas as Units).");

    entry().clear();
    type("H2O");
    press(Qt::Key_Return);
    EXPECT_EQ(result().toolTip(), "");
    EXPECT_EQ(result().accessibleDescription(), "");
}

TEST_F(CompactReadingNotes, FollowTheEngineSettingsAndTheirOwnSetting) {
    engine.formulasAsUnits = true;
    open(QStringLiteral("2H2O"), 0);
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), "36.03056");
    EXPECT_EQ(result().toolTip(), "");  // formulas as units already

    host.readingNotes = false;
    entry().clear();
    type("co2");
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), "117.8664");
    EXPECT_EQ(result().toolTip(), "");
    EXPECT_EQ(result().accessibleDescription(), "");
}

// A result too wide for the field: the whole text first, then the note.
TEST_F(CompactReadingNotes, FollowTheWholeTextOfAWideResult) {
    open(QStringLiteral("2*H2O/7"), 0);
    press(Qt::Key_Return);
    ASSERT_EQ(result().text(), "6.31738857142857");
    ASSERT_NE(window->result()->paintedText(), result().text());
    EXPECT_EQ(result().toolTip(),
              "6.31738857142857\nRead element by element; as formula units: 5.14722285714286 "
              "(View > Formulas as Units).");
    EXPECT_EQ(result().accessibleName(), "6.31738857142857");
    EXPECT_EQ(result().accessibleDescription(),
              "Read element by element; as formula units: 5.14722285714286 (View > Formulas as "
              "Units).");
}

TEST_F(CompactReadingNotes, GoWithEscape) {
    open(QStringLiteral("no"), 0);
    press(Qt::Key_Return);
    ASSERT_EQ(result().toolTip(), "Read as No; NO gives 30.00614.");
    press(Qt::Key_Escape);
    EXPECT_EQ(result().text(), "");
    EXPECT_EQ(result().toolTip(), "");
    EXPECT_EQ(result().accessibleDescription(), "");
}

}  // namespace
}  // namespace quorvane::testing
