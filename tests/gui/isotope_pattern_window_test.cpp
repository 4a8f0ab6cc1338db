// View > Isotope Pattern...: the tool window with its plot and table, used as a
// chemist would, following the main window's calculations.
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <ostream>

#include "engine/chemistry/ion_list.h"
#include "isotope_pattern/isospec_reference.h"
#include "isotope_pattern_fixture.h"
#include "pattern_window/pattern_drawing.h"
#include "pattern_window/plot_geometry.h"
#include "support/row_name.h"

namespace quorvane::testing {
namespace {

// How many isotopologues IsoSpec itself finds, with its own formula reader.
std::size_t isoSpecCount(const char* formula, double coverage) {
    // The coverage is a fraction, 0.999 for 99.9 %. The number of peaks is what the fine view
    // should have as rows.
    return isoSpecPeaksByMass(formula, coverage).size();
}

// Solution..., the other tool window, follows it in the same group; the
// reading notes, the later addition, behind a separator of their own.
TEST_F(IsotopePatternTest, TheItemComesAfterThePanelsBehindASeparator) {
    const QList<QAction*> view = window->menus().mnuView->actions();
    const qsizetype at = view.indexOf(&patternItem());
    ASSERT_GE(at, 1);
    // Together with the check above this keeps the reads at - 1 to at + 2 inside the list, also
    // when the item is missing and indexOf gives -1.
    ASSERT_LT(at + 2, view.size());
    EXPECT_TRUE(view[at - 1]->isSeparator());
    EXPECT_EQ(view[at + 1], window->menus().mnuSolution);
    EXPECT_TRUE(view[at + 2]->isSeparator());
    EXPECT_EQ(patternItem().text(), QStringLiteral("Isotope P&attern..."));
    // The item opens a window and does not switch a panel, so it carries no check mark.
    EXPECT_FALSE(patternItem().isCheckable());
    EXPECT_TRUE(patternItem().shortcut().isEmpty());
}

// A window of its own beside the main window, which stays in use.
TEST_F(IsotopePatternTest, OpensAsAResizableWindowThatIsNotModal) {
    ASSERT_NO_FATAL_FAILURE(openPattern());
    IsotopePatternWindow& tool = patternWindow();
    EXPECT_TRUE(tool.isWindow());
    EXPECT_EQ(tool.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A window of fixed size has equal minimum and maximum sizes.
    EXPECT_NE(tool.minimumSize(), tool.maximumSize());
    const QSize before = tool.size();
    tool.resize(before + QSize(200, 150));
    QCoreApplication::processEvents();
    EXPECT_EQ(tool.size(), before + QSize(200, 150));
    // The plot must take part in the resizing and not leave the added space empty.
    EXPECT_GT(tool.plot().width(), before.width() / 2);

    // Calculates in the main window while the tool window is open, which a modal window would
    // prevent.
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("H2O")));
    EXPECT_EQ(result().text(), "18.01528");
    EXPECT_TRUE(tool.isVisible());
}

TEST_F(IsotopePatternTest, FollowsEveryCalculationOfTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C8H10N4O2")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    EXPECT_EQ(patternWindow().subjectText(), "C8H10N4O2");
    // These are the columns of the grouped view, the one shown at first start. The fine view has
    // no Peak column.
    EXPECT_EQ(header(), (QStringList{"Peak", "Mass (u)", "Relative %", "Probability"}));
    ASSERT_EQ(rows().size(), 3);
    // M is the molecule of the lightest isotopes: the monoisotopic mass.
    EXPECT_EQ(rows()[0].mid(0, 3), (QStringList{"M+0", "194.080376", "100.00"}));
    EXPECT_EQ(rows()[1][0], "M+1");

    ASSERT_NO_FATAL_FAILURE(calculateAndWait(QStringLiteral("C6Br6")));
    EXPECT_EQ(patternWindow().subjectText(), "C6Br6");
    const QStringList tallest = tallestRow();
    ASSERT_FALSE(tallest.isEmpty());
    // Bromine is nearly half Br-79 and half Br-81, so three of each is the likeliest mix. Three
    // atoms heavier by two make M+6, at about 72 + 3 x 78.9183 + 3 x 80.9163 = 551.504.
    EXPECT_EQ(tallest[0], "M+6");
    // Half a unit of the fourth decimal, the precision of the reference value.
    EXPECT_NEAR(tallest[1].toDouble(), 551.5039, 5e-5) << tallest[1].toStdString();
    EXPECT_EQ(patternWindow().statusText(), "13 groups, 99.91 % of the probability");
}

// A task file is calculated as if typed line by line: the pattern is the last line's.
TEST_F(IsotopePatternTest, FollowsTheLastLineOfATaskFile) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("H2O")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("task.tsk"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("NaCl\r\nC8H10N4O2\r\nC6Br6\r\n");
    file.close();
    dialogs.fileToChoose = path;
    ASSERT_NO_FATAL_FAILURE(activate(*window));
    window->menus().mnuOpen->trigger();
    // One entry from the calculation above and three from the file make four.
    ASSERT_TRUE(QTest::qWaitFor([this] { return historyEntries().size() == 4; }));
    // Waits for the subject before the pattern, because a window that has not yet heard of the
    // last line may not be busy and would end the second wait too early.
    EXPECT_TRUE(QTest::qWaitFor([this] { return patternWindow().subjectText() == "C6Br6"; }));
    ASSERT_NO_FATAL_FAILURE(waitForPattern());
    EXPECT_EQ(rows().size(), 13);
}

// An entry to type, and the sentence that must appear wherever the pattern would have been.
struct NoPatternCase {
    const char* entry;
    const char* text;
};

// GoogleTest finds this by the type's namespace and prints the entry in failure messages instead
// of the bytes of the struct.
void PrintTo(const NoPatternCase& row, std::ostream* out) {
    *out << row.entry;
}

// Joins the pattern fixture with a parameter, so each case starts with a new main window.
class NoPatternTest : public IsotopePatternTest,
                      public ::testing::WithParamInterface<NoPatternCase> {};

TEST_P(NoPatternTest, SaysWhyThereIsNone) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("H2O")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    // A pattern has to be there first. Otherwise empty rows would not show that the failed entry
    // cleared the old one.
    ASSERT_FALSE(rows().isEmpty());
    ASSERT_NO_FATAL_FAILURE(calculateAndWait(QString::fromUtf8(GetParam().entry)));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(patternWindow().plot().pattern(), nullptr);
    // The plot, the status line and the description for screen readers must give the same reason,
    // so that no reader is left with an unexplained blank.
    EXPECT_EQ(patternWindow().plot().shownText(), GetParam().text);
    EXPECT_EQ(patternWindow().statusText(), GetParam().text);
    EXPECT_EQ(patternWindow().plot().accessibleDescription(), GetParam().text);
}

// The entries cover a plain number, an unknown symbol, a function of a formula, half atoms, an
// element without isotope data and a formula that is too large. The last has 100,002 atoms, just
// above the limit of 100,000.
INSTANTIATE_TEST_SUITE_P(
    Entries, NoPatternTest,
    ::testing::Values(NoPatternCase{"2+3", "No isotope pattern: the entry is not a formula"},
                      NoPatternCase{"Xo", "No isotope pattern: the entry is not a formula"},
                      NoPatternCase{"ln(H2O)", "No isotope pattern: the entry is not a formula"},
                      NoPatternCase{"(NaCl)/2",
                                    "No isotope pattern: the counts are not whole numbers"},
                      NoPatternCase{"TcO4", "No isotope pattern: Tc has no isotope data"},
                      NoPatternCase{"C100000H2", "No isotope pattern: more than 100,000 atoms"}),
    test_support::RowName<&NoPatternCase::entry>{});

TEST_F(IsotopePatternTest, TheViewAndTheCoverageChangeThePattern) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C8H10N4O2")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    auto& fine = child<QRadioButton>(QStringLiteral("fineView"));
    auto& coverage = child<QComboBox>(QStringLiteral("coverage"));
    EXPECT_EQ(coverage.currentText(), QStringLiteral("99.9 %"));
    EXPECT_EQ(coverage.count(), 3);

    fine.click();
    ASSERT_NO_FATAL_FAILURE(waitForPattern());
    EXPECT_EQ(patternWindow().view(), PatternView::Fine);
    EXPECT_EQ(header(), (QStringList{"Mass (u)", "Relative %", "Probability"}));
    // The fine view has a row for each isotopologue, so its length can be checked against a count
    // made without the program's own formula reader.
    EXPECT_EQ(std::size_t(rows().size()), isoSpecCount("C8H10N4O2", 0.999));

    for (const double chosen : {0.99, 0.9999}) {
        patternWindow().setCoverage(chosen);
        ASSERT_NO_FATAL_FAILURE(waitForPattern());
        // The coverage is printed on failure, since both rounds of the loop share this line.
        EXPECT_EQ(std::size_t(rows().size()), isoSpecCount("C8H10N4O2", chosen)) << chosen;
    }
    child<QRadioButton>(QStringLiteral("coarseView")).click();
    ASSERT_NO_FATAL_FAILURE(waitForPattern());
    EXPECT_EQ(rows().size(), 4);  // M+0 to M+3 reach 99.99 %
}

// The ion list of the exact masses: the pattern of the ion at its m/z, or why
// the formula has none.
TEST_F(IsotopePatternTest, TheIonChosenHasItsOwnPattern) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C8H10N4O2")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    auto& ions = child<QComboBox>(QStringLiteral("ion"));
    // The first choice is the entry itself, and the ions follow it in the order of the shared
    // list. An ion's position in the box is therefore one more than in that list.
    ASSERT_EQ(ions.count(), 1 + int(ionList().size()));
    EXPECT_EQ(ions.itemText(0), "M (the entry)");
    EXPECT_EQ(ions.itemText(1), QString::fromUtf8("[M]+\u2022"));

    patternWindow().setIon(findIon(u"[M+Na]+"));
    ASSERT_NO_FATAL_FAILURE(waitForPattern());
    // The subject names the ion and then the ion's own formula, here with the sodium counted in.
    EXPECT_EQ(patternWindow().subjectText(), "[M+Na]+ C8H10N4NaO2 +");
    EXPECT_EQ(header()[1], "m/z");
    // [M+Na]+ of caffeine: 217.069596 (the exact masses' m/z of the ion).
    EXPECT_EQ(rows()[0].mid(0, 3), (QStringList{"M+0", "217.069596", "100.00"}));

    patternWindow().setIon(findIon(u"[M+2H]2+"));
    ASSERT_NO_FATAL_FAILURE(waitForPattern());
    // Both protons are added before the division by two, giving the same 98.047464 as the exact
    // mass list.
    EXPECT_EQ(rows()[0][1], "98.047464");
    EXPECT_EQ(rows()[1][0], "M+1");  // a mass unit of the ion, half an m/z unit
    // One mass unit shared by two charges. The spacing is not exactly 0.5, because one more
    // neutron does not weigh exactly 1 u, hence the tolerance.
    EXPECT_NEAR(rows()[1][1].toDouble() - rows()[0][1].toDouble(), 0.5, 0.01);

    // The ion follows the next calculation.
    patternWindow().setIon(findIon(u"[M-H]-"));
    ASSERT_NO_FATAL_FAILURE(calculateAndWait(QStringLiteral("NaCl")));
    // [M-H]- has to take a hydrogen away, and NaCl has none.
    EXPECT_EQ(patternWindow().statusText(),
              "No isotope pattern: the formula has too few hydrogen atoms for this ion");
    ASSERT_NO_FATAL_FAILURE(calculateAndWait(QStringLiteral("[SO4]2-")));
    // An entry that already carries a charge cannot be given an ion from the list as well.
    EXPECT_EQ(patternWindow().statusText(), "No isotope pattern: the entry is an ion already");

    // A null ion stands for the first choice, the entry itself, which lets the sulfate show under
    // its own charge.
    patternWindow().setIon(nullptr);
    ASSERT_NO_FATAL_FAILURE(waitForPattern());
    EXPECT_EQ(patternWindow().subjectText(), "O4S 2-");
    EXPECT_EQ(rows()[0][1], "47.976413");  // [SO4]2- at its m/z
}

TEST_F(IsotopePatternTest, SizeViewCoverageAndIonAreThereAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(openPattern());
    // Values other than those of a first start, so that a window which forgot them could not pass
    // by chance.
    patternWindow().setView(PatternView::Fine);
    patternWindow().setCoverage(0.9999);
    patternWindow().setIon(findIon(u"[M+H]+"));
    patternWindow().resize(720, 610);
    // Lets the new size reach the window before it is closed.
    QCoreApplication::processEvents();
    patternWindow().close();

    // The settings path stays set for the process, so the new window reads the same folder as the
    // one before it.
    ASSERT_NO_FATAL_FAILURE(open(u'.'));  // the next run of the program
    ASSERT_NO_FATAL_FAILURE(openPattern());
    EXPECT_EQ(patternWindow().view(), PatternView::Fine);
    // Compared exactly: the stored coverage must come back as the same double and not as a rounded
    // text.
    EXPECT_EQ(patternWindow().coverage(), 0.9999);
    EXPECT_EQ(patternWindow().ion(), findIon(u"[M+H]+"));
    EXPECT_EQ(patternWindow().size(), QSize(720, 610));
}

TEST_F(IsotopePatternTest, CopyPutsTheTableOnTheClipboard) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C8H10N4O2")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    // Emptied so that text left over from before cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    child<QPushButton>(QStringLiteral("copyTable")).click();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    // Each table line ends with a line break, so the split leaves an empty piece at the end.
    ASSERT_EQ(lines.size(), 5);  // the header, three groups and the end of the last line
    EXPECT_EQ(lines[0], "Peak\tMass (u)\tRelative %\tProbability");
    EXPECT_EQ(lines[1], rows()[0].join(QLatin1Char('\t')));
    EXPECT_EQ(lines[3], rows()[2].join(QLatin1Char('\t')));
    EXPECT_EQ(lines[4], QString());

    // Ctrl+C in the table does the same.
    QGuiApplication::clipboard()->clear();
    patternWindow().table().setFocus();
    // The key goes straight to the table, so this checks the table's handling whichever window is
    // active.
    QTest::keyClick(&patternWindow().table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Peak\t"));
}

// A file name as the user gives it, which may differ from the name that ends up on disk.
struct PictureCase {
    const char* name;
    const char* written;  // the file the picture lands in
};

// Shows the chosen name in failure messages, as for the entries above.
void PrintTo(const PictureCase& row, std::ostream* out) {
    *out << row.name;
}

// The same pairing of fixture and parameter, here with file names.
class SavePictureTest : public IsotopePatternTest,
                        public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SavePictureTest, WritesAFileThatOpens) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C6Br6")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    QTemporaryDir folder;
    dialogs.fileToChoose = folder.filePath(QString::fromLatin1(GetParam().name));
    child<QPushButton>(QStringLiteral("savePicture")).click();
    // The dialog opens from a queued call after the click, so its record may not be there at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.asked.empty(); }));
    EXPECT_EQ(dialogs.asked.back().filters, "PNG Picture (*.png)|*.png|SVG Picture (*.svg)|*.svg");
    EXPECT_TRUE(dialogs.errors.empty());
    const QString written = folder.filePath(QString::fromLatin1(GetParam().written));
    // Ignores case because "plot.SVG" must be treated as an SVG picture as well.
    if (written.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(written);
        EXPECT_TRUE(svg.isValid());
        EXPECT_GE(svg.defaultSize().width(), 640);
    } else {
        const QImage image(written);
        // A missing or unreadable file gives a null image. Reading its size or pixels would then
        // say nothing useful, so the test stops here.
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 1280);  // twice the plot's pixels
        // Black on white, whatever the desktop's colours.
        EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    }
}

// The extension picks the format and is kept as typed, also in capitals. A name without one gets
// .png.
INSTANTIATE_TEST_SUITE_P(Formats, SavePictureTest,
                         ::testing::Values(PictureCase{"plot.png", "plot.png"},
                                           PictureCase{"plot.svg", "plot.svg"},
                                           PictureCase{"plot.SVG", "plot.SVG"},
                                           PictureCase{"plot", "plot.png"}),
                         test_support::RowName<&PictureCase::name>{});

TEST_F(IsotopePatternTest, APictureThatCannotBeWrittenIsReported) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C6Br6")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    // The parent folder does not exist, so opening the file for writing fails.
    dialogs.fileToChoose = QStringLiteral("/nonexistent-folder/plot.png");
    child<QPushButton>(QStringLiteral("savePicture")).click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.errors.empty(); }));
    EXPECT_EQ(dialogs.errors.back().title, "Save Picture");
    // The full path is in the message, so the user can see which place was refused.
    EXPECT_TRUE(dialogs.errors.back().text.contains("/nonexistent-folder/plot.png"));
}

// The protein's fine pattern takes a while; the caffeine after it is what the
// window shows, and the protein's is never shown.
TEST_F(IsotopePatternTest, ANewerCalculationReplacesTheOneUnderWay) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("H2O")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    patternWindow().setView(PatternView::Fine);
    // The water pattern in the fine view has to be finished before the spy and the count start, or
    // it would be counted with the two that follow.
    ASSERT_NO_FATAL_FAILURE(waitForPattern());
    QSignalSpy shown(&patternWindow(), &IsotopePatternWindow::patternShown);
    // The count runs on over the window's life, so the test compares the difference and not the
    // total.
    const int droppedBefore = patternWindow().calculation().droppedCount();

    // Not waited for on purpose: the large calculation must still be running when the next entry
    // arrives.
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C2934H4615N781O897S39")));
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C8H10N4O2")));
    ASSERT_NO_FATAL_FAILURE(waitForPattern());
    // One signal for two calculations means that the first result never reached the window.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(patternWindow().subjectText(), "C8H10N4O2");
    EXPECT_EQ(std::size_t(rows().size()), isoSpecCount("C8H10N4O2", 0.999));
    // The protein's pattern must be counted as dropped, which tells a replaced calculation from
    // one that was never started.
    EXPECT_EQ(patternWindow().calculation().droppedCount(), droppedBefore + 1);
}

TEST_F(IsotopePatternTest, TheKeyboardReachesEveryControl) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C8H10N4O2")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    IsotopePatternWindow& tool = patternWindow();
    // Key presses go to the active window, and opening the tool window does not guarantee that it
    // is the active one.
    ASSERT_NO_FATAL_FAILURE(activate(tool));
    press(Qt::Key_F, Qt::AltModifier);  // the button's access key clicks it a moment later
    EXPECT_TRUE(QTest::qWaitFor([&tool] { return tool.view() == PatternView::Fine; }));

    // Fixes the starting point, so the list of stops below does not depend on where the access key
    // left the focus.
    child<QRadioButton>(QStringLiteral("fineView")).setFocus();
    QStringList reached;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // Six presses go round once: after the Close button the focus wraps to the ion box at the top.
    // The order is part of the check, not just the set of names.
    EXPECT_EQ(reached, (QStringList{"coverage", "patternTable", "copyTable", "savePicture",
                                    "closePattern", "ion"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&tool] { return !tool.isVisible(); }));
}

TEST_F(IsotopePatternTest, AScreenReaderHearsTheTableAndTheTallestPeaks) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C6Br6")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    EXPECT_EQ(patternWindow().table().accessibleName(), "Isotope pattern table");
    EXPECT_EQ(patternWindow().plot().accessibleName(), "Isotope pattern plot");
    const QString description = patternWindow().plot().accessibleDescription();
    // A listener gets the number of peaks and the tallest one first. The 13 agrees with the number
    // of groups in the status line for this formula.
    EXPECT_TRUE(description.startsWith("13 peaks; tallest: 551.5039 at 100 %"))
        << description.toStdString();
    EXPECT_EQ(child<QComboBox>(QStringLiteral("coverage")).accessibleName(), "Coverage");
}

// The tooltip of a stick names the group and its numbers.
TEST_F(IsotopePatternTest, TheStickUnderTheMouseIsDescribed) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C6Br6")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    const PatternPlot& plot = patternWindow().plot();
    const IsotopePattern& pattern = *plot.pattern();
    std::size_t tallest = 0;
    for (std::size_t i = 0; i < pattern.peaks.size(); ++i) {
        // The strict comparison keeps the first of equal peaks.
        if (pattern.peaks[i].probability > pattern.peaks[tallest].probability) tallest = i;
    }
    // Across the plot, the stick found under the mouse is the tallest one where its label says.
    std::optional<std::size_t> found;
    for (int x = 0; x < plot.width() && !found; ++x) {
        // Scans pixel by pixel at half height. A point between sticks gives no value, and the
        // comparison below is then false.
        const std::optional<std::size_t> at = plot.peakAt(QPointF(x, plot.height() / 2.0));
        if (at == tallest) found = at;
    }
    // Must hold before the value is taken out, since reading an empty optional is undefined.
    ASSERT_TRUE(found);
    const QString description = plot.peakDescription(*found);
    const QStringList lines = description.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << description.toStdString();
    EXPECT_EQ(lines[0], "M+6");
    EXPECT_TRUE(lines[1].startsWith("Mass (u) 551.50")) << description.toStdString();
    // Skips the nine characters of "Mass (u) " to read the number alone.
    EXPECT_NEAR(lines[1].mid(9).toDouble(), 551.5039, 5e-5);
    EXPECT_EQ(lines[2], "100.00 %");
    EXPECT_TRUE(lines[3].startsWith("Probability 0.")) << description.toStdString();
    EXPECT_FALSE(plot.peakAt(QPointF(2, plot.height() / 2.0)));  // left of the axis
}

// The plot takes the desktop's colours: the ground and the axes of the scheme,
// light or dark, so that the axes stay as legible as the scheme's text.
TEST_F(IsotopePatternTest, ThePlotIsDrawnInTheColoursOfTheScheme) {
    ASSERT_NO_FATAL_FAILURE(calculate(QStringLiteral("C6Br6")));
    ASSERT_NO_FATAL_FAILURE(openPattern());
    PatternPlot& plot = patternWindow().plot();
    // Built from the plot's own rectangle, pattern and font, so its frame is where the plot draws
    // the axes. A different font would shift it, since the margins depend on the text measured.
    const PlotGeometry geometry(plot.rect(), *plot.pattern(), QFontMetricsF(plot.font()));
    // Twenty pixels to the right of the corner, away from the vertical axis, whose colour would
    // make the check pass for the wrong line.
    const QPoint axis = geometry.frame().bottomLeft().toPoint() + QPoint(20, 0);
    const QColor dark(42, 42, 42);
    const QColor light(230, 230, 230);
    for (const auto& [ground, text] :
         {std::pair{QColor(Qt::white), QColor(Qt::black)}, std::pair{dark, light}}) {
        // Changes a copy of the plot's palette and sets it back, because palette() gives no way to
        // alter the colours in place.
        QPalette scheme = plot.palette();
        scheme.setColor(QPalette::Base, ground);
        scheme.setColor(QPalette::Text, text);
        plot.setPalette(scheme);
        const QImage image = plot.grab().toImage();
        EXPECT_EQ(QColor(image.pixel(2, 2)), ground);
        // The mass axis, a line one pixel high.
        bool axisFound = false;
        // Looks two pixels up and down, since the frame's edge is a fractional position and
        // rounding may put the drawn line beside it.
        for (int y = axis.y() - 2; y <= axis.y() + 2; ++y) {
            axisFound = axisFound || QColor(image.pixel(axis.x(), y)) == text;
        }
        EXPECT_TRUE(axisFound) << text.name().toStdString();
    }
}

// The second argument is the number of decimals and the third the separator. With 0 decimals no
// separator is written, and large values get no grouping. A stick's label has a fixed four
// decimals: 551.503897 becomes 551.5039.
TEST(PatternPlotLabels, WriteTheDigitsTheyNeed) {
    EXPECT_EQ(tickLabel(66400, 0, u'.'), "66400");
    EXPECT_EQ(tickLabel(194.5, 1, u'.'), "194.5");
    EXPECT_EQ(tickLabel(194.5, 1, u','), "194,5");
    EXPECT_EQ(tickLabel(0.02, 2, u'.'), "0.02");
    EXPECT_EQ(stickLabel(551.503897, u'.'), "551.5039");
}

}  // namespace
}  // namespace quorvane::testing
