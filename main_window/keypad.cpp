#include "main_window/keypad.h"

#include <QPalette>
#include <QPushButton>

#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {

namespace {

constexpr int kRowTops[] = {1590, 2120, 2650, 3180};
constexpr int kColumnLefts[] = {125, 725, 1325, 1925, 2525, 3125};

struct KeyPlace {
    int index;
    int row;
    int column;
};

constexpr KeyPlace kPlaces[] = {
    {7, 0, 0},  {8, 0, 1},  {9, 0, 2},  {13, 0, 3}, {20, 0, 4}, {19, 0, 5}, {4, 1, 0}, {5, 1, 1},
    {6, 1, 2},  {12, 1, 3}, {17, 1, 4}, {18, 1, 5}, {1, 2, 0},  {2, 2, 1},  {3, 2, 2}, {10, 2, 3},
    {15, 2, 4}, {16, 2, 5}, {0, 3, 0},  {14, 3, 1}, {21, 3, 2}, {11, 3, 3},
};

const char* const kCaptions[Keypad::kKeys] = {
    "0", "1", "2", "3", "4", "5", "6", "7",     "8",   "9",  "+",
    "-", "*", "/", ".", "(", ")", "^", "(...)", "log", "ln", "exp",
};

bool isDigit(int index) {
    return index <= 9;
}

bool isOperator(int index) {
    return (index >= 10 && index <= 13) || index == 17;
}

QFont keyFont(int index) {
    if (isDigit(index) || isOperator(index)) return sansSerif(12);
    if (index == 14) return sansSerif(13.5);
    return windowFont();
}

}  // namespace

Keypad::Keypad(QWidget& client) : QObject(&client) {
    const QColor lightGrey(224, 224, 224);
    for (const KeyPlace& place : kPlaces) {
        auto* key = new QPushButton(QString::fromLatin1(kCaptions[place.index]), &client);
        key->setObjectName(QStringLiteral("cmdNum_%1").arg(place.index));
        key->setGeometry(twipsRect(kColumnLefts[place.column], kRowTops[place.row], 550, 500));
        key->setFont(keyFont(place.index));
        if (isDigit(place.index) || place.index == 14) {
            // A coloured face, and the black caption that belongs with it under
            // any colour scheme; the other keys keep the standard face.
            QPalette palette = key->palette();
            palette.setColor(QPalette::Button, lightGrey);
            palette.setColor(QPalette::ButtonText, Qt::black);
            key->setPalette(palette);
        }
        connect(key, &QPushButton::clicked, this,
                [this, index = place.index] { emit keyClicked(index); });
        cmdNum_[place.index] = key;
    }
    cmdEnter_ = new QPushButton(QStringLiteral("="), &client);
    cmdEnter_->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter_->setGeometry(twipsRect(kColumnLefts[4], kRowTops[3], 1155, 500));
    cmdEnter_->setFont(sansSerif(12, true));
    connect(cmdEnter_, &QPushButton::clicked, this, &Keypad::enterClicked);
}

bool Keypad::isKey(const QWidget* widget) const {
    for (const QPushButton* key : cmdNum_) {
        if (key == widget) return true;
    }
    return false;
}

QString Keypad::insertedText(int index) {
    if (index == kBrackets || index < 0 || index >= kKeys) return {};
    if (index == 21) return QStringLiteral("E");  // "exp" writes the exponent letter
    // "." is always the full stop: the engine reads either separator.
    return QString::fromLatin1(kCaptions[index]);
}

}  // namespace quorvane
