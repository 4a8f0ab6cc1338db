#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <ostream>
#include <stdexcept>
#include <string>

#include "compact_window/short_qv.h"
#include "engine/passes/engine.h"
#include "recording_host.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace quorvane::testing {

// Opens the compact window for real and finds its controls by their names, as
// a user (or a screen reader) meets them.
class CompactWindowTest : public ::testing::Test {
  public:
    void TearDown() override { delete window.data(); }

    void open(const QString& mainEntry, int mainCaret) {
        host.mainEntry = mainEntry;
        host.mainCaret = mainCaret;
        reopen();
    }

    void reopen() {
        window = ShortQV::open(engine, host);
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    }

    QLineEdit& entry() const { return child<QLineEdit>("txtUnosShort"); }
    QPushButton& equals() const { return child<QPushButton>("cmdJednako"); }
    QLineEdit& result() const { return child<QLineEdit>("txtRezNovi"); }

    // Types into whatever has the keyboard focus, as the user's keyboard does:
    // while a menu is open, that is the menu.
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

    // Closes the window and lets its deferred deletion run.
    void closeWindow() {
        window->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }));
    }

    Engine engine;
    RecordingHost host;
    QPointer<ShortQV> window;

  private:
    template <typename Widget>
    Widget& child(const char* name) const {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr) throw std::runtime_error(std::string("no control named ") + name);
        return *widget;
    }
};

}  // namespace quorvane::testing
