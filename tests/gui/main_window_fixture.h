#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "compact_window/short_qv.h"
#include "engine/passes/engine.h"
#include "main_window/main_menus.h"
#include "main_window/vardelt.h"
#include "recording_dialogs.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace quorvane::testing {

// Opens the main window for real, as the program does, and finds its widgets
// by their names, as a user (or a screen reader) meets them.
class MainWindowTest : public ::testing::Test {
  public:
    void SetUp() override { open(u'.'); }

    void open(char16_t decimalSep) {
        window.reset();
        engine = std::make_unique<Engine>(decimalSep);
        window = std::make_unique<Vardelt>(*engine, dialogs, Separators::forDecimal(decimalSep));
        window->showCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename Widget = QWidget>
    Widget& child(const QString& name) const {
        auto* widget = window->findChild<Widget*>(name);
        if (widget == nullptr) {
            throw std::runtime_error("no widget named " + name.toStdString());
        }
        return *widget;
    }
    QAction& item(const QString& name) const { return child<QAction>(name); }

    QLineEdit& entry() const { return child<QLineEdit>(QStringLiteral("txtUnosFormule")); }
    QLabel& result() const { return child<QLabel>(QStringLiteral("lblRezultat")); }
    QComboBox& entries() const { return child<QComboBox>(QStringLiteral("cmbLista")); }
    QListWidget& results() const { return child<QListWidget>(QStringLiteral("lstRezultat")); }
    QPushButton& key(int index) const {
        return child<QPushButton>(QStringLiteral("cmdNum_%1").arg(index));
    }
    QPushButton& button(const char* name) const {
        return child<QPushButton>(QString::fromLatin1(name));
    }

    QStringList historyEntries() const {
        QStringList items;
        for (int i = 0; i < entries().count(); ++i) items << entries().itemText(i);
        return items;
    }
    QStringList historyResults() const {
        QStringList items;
        for (int i = 0; i < results().count(); ++i) items << results().item(i)->text();
        return items;
    }
    // The compact window F12 shows, or nullptr while none is shown.
    static ShortQV* shownCompactWindow() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* compact = qobject_cast<ShortQV*>(top); compact && compact->isVisible()) {
                return compact;
            }
        }
        return nullptr;
    }

    // Types into whatever has the keyboard focus, as the user's keyboard does:
    // while a drop-down or a menu is open, that is the popup.
    static QWidget* keyboardTarget() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
        }
        return QApplication::focusWidget();
    }
    void type(const QString& text) { QTest::keyClicks(keyboardTarget(), text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(keyboardTarget(), key, modifiers);
    }
    void click(QWidget& widget, Qt::MouseButton mouseButton = Qt::LeftButton) {
        QTest::mouseClick(&widget, mouseButton);
    }
    // Types an entry into the empty entry field and clicks "=".
    void calculate(const QString& text) {
        entry().clear();
        entry().setFocus();
        type(text);
        click(button("cmdEnter"));
    }
    // Lets the window's event loop run until File > Open's task file has been
    // calculated (at once when none is under way).
    void waitForTaskFile() const {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->taskFileUnderWay(); }, 60000));
    }
    // The outer width of the window, frame included.
    int outerWidth() const { return window->frameGeometry().width(); }

    RecordingDialogs dialogs;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Vardelt> window;
};

}  // namespace quorvane::testing
