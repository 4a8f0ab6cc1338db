// Text stays readable under the desktop's colour scheme: where the window fixes
// a background it fixes the text colour too, and the other way round. Measured
// from what the widgets paint, under a light and a dark palette.
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

#include "main_window/note_mark.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

// A dark colour scheme as desktops offer it for Fusion.
QPalette darkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53), base(42, 42, 42), light(230, 230, 230);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, light);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, light);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, light);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, light);
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(30, 30, 30));
    dark.setColor(QPalette::Shadow, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    }
    return dark;
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb pixel) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) +
           0.0722 * channel(qBlue(pixel));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels that the text changes are the text; its contrast is that of its
// strongest pixel against what the same place shows without the text (edge
// pixels are blended with the background).
double textContrast(const QImage& withText, const QImage& withoutText) {
    const QImage a = withText.convertToFormat(QImage::Format_RGB32);
    const QImage b = withoutText.convertToFormat(QImage::Format_RGB32);
    double strongest = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                strongest = std::max(strongest, contrast(a.pixel(x, y), b.pixel(x, y)));
            }
        }
    }
    return strongest;
}

class PaletteContrast : public MainWindowTest {
  public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QFile units(folder.filePath(QStringLiteral("units.con")));
        ASSERT_TRUE(units.open(QIODevice::WriteOnly));
        units.write("1 inch in m\r\n0.0254\r\n1 atm in Pa\r\n101325\r\n");
        units.close();
        previousStyle = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        lightPalette = QApplication::style()->standardPalette();
    }
    void TearDown() override {
        window.reset();
        QApplication::setPalette(lightPalette);
        QApplication::setStyle(QStyleFactory::create(previousStyle));
        QDir::setCurrent(previousFolder);
    }

    // Opens the window anew under `palette`.
    void openWith(const QPalette& palette) {
        QApplication::setPalette(palette);
        ASSERT_NO_FATAL_FAILURE(open(u'.'));
    }

    // Opens the window under `palette`, with something to show in every text.
    void openUnder(const QPalette& palette) {
        ASSERT_NO_FATAL_FAILURE(openWith(palette));
        calculate(QStringLiteral("H2SO4"));
        calculate(QStringLiteral("H2O"));
        press(Qt::Key_U, Qt::ControlModifier);  // the SI units list
        window->menus().mnuNumber->trigger();
        entry().setText(QStringLiteral("Ca(OH)2"));
        // No caret blinks and no list line is framed while the grabs are taken.
        key(10).setFocus();
    }

    struct Measured {
        const char* what;
        bool designedBelowMinimum;  // a pair of the design that is dim under the light palette too
        std::function<double(PaletteContrast&)> measure;
    };

    static double byWidgetText(QWidget& shown, const std::function<void(const QString&)>& setText,
                               const QString& text) {
        const QImage with = shown.grab().toImage();
        setText(QString());
        const QImage without = shown.grab().toImage();
        setText(text);
        return textContrast(with, without);
    }

    static const std::vector<Measured>& measured() {
        static const std::vector<Measured> cases = {
            {"digit key", false,
             [](PaletteContrast& t) {
                 QPushButton& key = t.key(8);
                 return byWidgetText(
                     key, [&key](const QString& s) { key.setText(s); }, "8");
             }},
            {"\".\" key", false,
             [](PaletteContrast& t) {
                 QPushButton& key = t.key(14);
                 return byWidgetText(
                     key, [&key](const QString& s) { key.setText(s); }, ".");
             }},
            {"result caption", false,
             [](PaletteContrast& t) {
                 QLabel& label = t.result();
                 const QString shown = label.text();
                 return byWidgetText(
                     t.child(QStringLiteral("picRezultat")),
                     [&label](const QString& s) { label.setText(s); }, shown);
             }},
            {"entry", false,
             [](PaletteContrast& t) {
                 QLineEdit& entry = t.entry();
                 return byWidgetText(
                     entry, [&entry](const QString& s) { entry.setText(s); }, entry.text());
             }},
            {"constants list", false,
             [](PaletteContrast& t) {
                 auto& list = t.child<QListWidget>(QStringLiteral("lstConstants"));
                 QListWidgetItem* line = list.item(0);
                 const QString text = line->text();
                 return byWidgetText(
                     *list.viewport(), [line](const QString& s) { line->setText(s); }, text);
             }},
            {"constants button", false,
             [](PaletteContrast& t) {
                 QPushButton& button = t.button("cmdConstant_0");
                 const QString caption = button.text();
                 return byWidgetText(
                     button, [&button](const QString& s) { button.setText(s); }, caption);
             }},
            {"history drop-down", true,
             [](PaletteContrast& t) {
                 QComboBox& history = t.entries();
                 history.showPopup();
                 EXPECT_TRUE(QTest::qWaitForWindowExposed(history.view()->window()));
                 // A line that is not the current one, which shows the selection colours.
                 const int line = history.currentIndex() == 0 ? 1 : 0;
                 const QString text = history.itemText(line);
                 const double measured = byWidgetText(
                     *history.view()->viewport(),
                     [&history, line](const QString& s) { history.setItemText(line, s); }, text);
                 history.hidePopup();
                 return measured;
             }},
            {"number format caption", true,
             [](PaletteContrast& t) {
                 auto& panel = t.child<QGroupBox>(QStringLiteral("frmNumber"));
                 const QString title = panel.title();
                 return byWidgetText(
                     panel, [&panel](const QString& s) { panel.setTitle(s); }, title);
             }},
        };
        return cases;
    }

    QTemporaryDir folder;
    QString previousFolder;
    QString previousStyle;
    QPalette lightPalette;
};

TEST_F(PaletteContrast, EveryTextKeepsItsContrastUnderADarkPalette) {
    std::vector<double> underLight;
    ASSERT_NO_FATAL_FAILURE(openUnder(lightPalette));
    for (const Measured& m : measured()) underLight.push_back(m.measure(*this));
    ASSERT_NO_FATAL_FAILURE(openUnder(darkPalette()));
    for (size_t i = 0; i < measured().size(); ++i) {
        const Measured& m = measured()[i];
        const double underDark = m.measure(*this);
        if (m.designedBelowMinimum) {
            EXPECT_GE(underDark, underLight[i] - 0.01) << m.what;
        } else {
            EXPECT_GE(underLight[i], 4.5) << m.what << " under the light palette";
            EXPECT_GE(underDark, 4.5) << m.what << " under the dark palette";
        }
        std::cout << m.what << ": light " << underLight[i] << ", dark " << underDark << '\n';
    }
}

// The composition list takes the constants list's colours, its white ground too.
TEST_F(PaletteContrast, TheCompositionListKeepsItsContrastUnderADarkPalette) {
    // In the window just opened.
    const auto measure = [this] {
        calculate(QStringLiteral("H2SO4"));
        press(Qt::Key_M, Qt::ControlModifier);
        auto& list = child<QTreeWidget>(QStringLiteral("lstComposition"));
        EXPECT_TRUE(list.isVisible());
        key(10).setFocus();  // no line is framed while the grabs are taken
        QTreeWidgetItem* line = list.topLevelItem(0);
        const QString text = line->text(0);
        return byWidgetText(
            *list.viewport(), [line](const QString& s) { line->setText(0, s); }, text);
    };
    ASSERT_NO_FATAL_FAILURE(openWith(lightPalette));
    const double underLight = measure();
    ASSERT_NO_FATAL_FAILURE(openWith(darkPalette()));
    const double underDark = measure();
    EXPECT_GE(underLight, 4.5);
    EXPECT_GE(underDark, 4.5);
}

// The exact-mass list takes the same colours; the HRMS line below it lies on a
// light face of its own.
TEST_F(PaletteContrast, TheExactMassPanelKeepsItsContrastUnderADarkPalette) {
    // In the window just opened.
    const auto measure = [this] {
        calculate(QStringLiteral("C8H10N4O2"));
        press(Qt::Key_E, Qt::ControlModifier);
        auto& list = child<QTreeWidget>(QStringLiteral("lstExactMass"));
        EXPECT_TRUE(list.isVisible());
        key(10).setFocus();  // no line is framed while the grabs are taken
        QTreeWidgetItem* line = list.topLevelItem(2);
        const QString text = line->text(1);
        const double listContrast = byWidgetText(
            *list.viewport(), [line](const QString& s) { line->setText(1, s); }, text);
        auto& hrms = child<QLabel>(QStringLiteral("lblHrms"));
        const double hrmsContrast = byWidgetText(
            hrms, [&hrms](const QString& s) { hrms.setText(s); }, hrms.text());
        return std::min(listContrast, hrmsContrast);
    };
    ASSERT_NO_FATAL_FAILURE(openWith(lightPalette));
    const double underLight = measure();
    ASSERT_NO_FATAL_FAILURE(openWith(darkPalette()));
    const double underDark = measure();
    EXPECT_GE(underLight, 4.5);
    EXPECT_GE(underDark, 4.5);
}

// The note mark keeps its own colours on the panel's fixed grey: the same
// pixels under either palette, its sign dark on amber and its rim dark on grey.
TEST_F(PaletteContrast, TheNoteMarkLooksTheSameUnderADarkPalette) {
    const auto grabMark = [this](const QPalette& palette) {
        QApplication::setPalette(palette);
        open(u'.');
        calculate(QStringLiteral("co2"));
        auto& mark = child<NoteMark>(QStringLiteral("noteMark"));
        EXPECT_TRUE(mark.isVisible());
        return mark.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage underLight = grabMark(lightPalette);
    const QImage underDark = grabMark(darkPalette());
    EXPECT_EQ(underLight, underDark);
    const QRgb amber = NoteMark::kAmber.rgb();
    EXPECT_GE(contrast(NoteMark::kSign.rgb(), amber), 4.5);
    EXPECT_GE(contrast(NoteMark::kOutline.rgb(), qRgb(224, 224, 224)), 4.5);
    // What is painted: the amber disc with the sign in its middle.
    const QPoint middle(underLight.width() / 2, underLight.height() / 2);
    const QRgb sign = underLight.pixel(middle.x(), underLight.height() * 4 / 10);
    const QRgb ground = underLight.pixel(middle.x() - underLight.width() / 4, middle.y());
    EXPECT_EQ(ground, amber);
    EXPECT_GE(contrast(sign, ground), 4.5);
}

}  // namespace
}  // namespace quorvane::testing
