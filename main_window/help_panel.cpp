/*
 * Builds a group box that holds the usage notes in a text field, with a Close button below it. The
 * notes are put together from a fixed table of lines when the panel is made. The panel starts
 * hidden, and a click on the button only emits closeClicked(), so showing and hiding are left to
 * the code that uses it.
 */
#include "main_window/help_panel.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "quorvane/version.h"
#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {

// Each array element becomes one line, and adjacent literals without a comma between them are a
// single element: "expression which " and "is " share a line, while a lone "" gives a blank one. A
// dropped comma would join two lines without any compiler error.
QString HelpPanel::helpText() {
    // Blanks at the ends of lines belong to them.
    static const char* const kLines[] = {
        "Quorvane translates the chemical formulae into mathematical text, and replaces the ",
        "element symbols with their atomic mass. The appearance of mathematical expression which "
        "is ",
        "the result of the translation can be seen if the mouse pointer is held over the entry "
        "field. For ",
        "example,",
        "",
        "H2SO4  becomes  H*2+S+O*4  i.e. 1.00794*2+32.066+15.9994*4",
        "",
        "The element symbols can be written in lowercase letters, and the program will try to "
        "translate ",
        "them and will show the result of translation in the entry field - or it will report an "
        "error. The right ",
        "mouse button has several often used anions and molecules.",
        "",
        "The (...) key will put the selected text or the whole expression into parentheses in "
        "the entry ",
        "field.",
        "Negative numbers are obtained by putting the character [-] before the number, "
        "(2*-3=-6.)",
        "Double multiplication [**] is replaced by raising to power [^], (2**3=2^3=8).",
        "The root is obtained by raising the number to the reciprocal value of the root (1/x); "
        "for example, ",
        "third root of 8 is 8^(1/3)=2.",
        "Clicking on the result can change the type of display of result, (1000 => 1.00E+03).",
        "",
        "All of the calculations can be saved and recalled again, or a new calculation can be "
        "read from ",
        "disk. The program reads and calculates line by line, ignoring all that appears after "
        "the equal ",
        "sign (=).",
        "",
        "",
        "Quorvane v. " QUORVANE_SHORT_VERSION " for Win95/98/NT",
        "Released in Europe, June 2025.",
    };
    QString text;
    for (const char* line : kLines) {
        // Latin-1 turns each byte into one character, so a non-ASCII character stored as UTF-8 in
        // the table would come out as several.
        text += QString::fromLatin1(line) + QStringLiteral("\r\n");
    }
    return text;
}

HelpPanel::HelpPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("frmHelp"));
    setGeometry(twipsRect(90, 30, 7065, 3645));
    setToolTip(QStringLiteral("L-90; T-30"));
    setAutoFillBackground(true);  // covers what lies behind it

    txtHelp_ = new QPlainTextEdit(this);
    txtHelp_->setObjectName(QStringLiteral("txtHelp"));
    txtHelp_->setAccessibleName(QStringLiteral("Usage"));
    // Leaves 30 twips at either side: 30 + 7005 + 30 = 7065, the panel's width.
    txtHelp_->setGeometry(twipsRect(30, 150, 7005, 3015));
    txtHelp_->setFont(sansSerif(8.25));
    txtHelp_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHelp_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next widget, as everywhere else in the window.
    txtHelp_->setTabChangesFocus(true);
    // The field stores blocks, not the CR LF pairs; its toPlainText() gives LF and so differs from
    // helpText().
    txtHelp_->setPlainText(helpText());

    cmdHelp_ = new QPushButton(QStringLiteral("Close"), this);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    // Centred in the panel: (7065 - 1305) / 2 = 2880. The field ends at 150 + 3015 = 3165, 70
    // above the button.
    cmdHelp_->setGeometry(twipsRect(2880, 3235, 1305, 315));
    cmdHelp_->setFont(sansSerif(8.25));
    connect(cmdHelp_, &QPushButton::clicked, this, &HelpPanel::closeClicked);

    // Without an explicit hide() the panel would appear together with its parent.
    hide();
}

}  // namespace quorvane
