/*
 * Runs a real constants panel inside a small shown window, so that tests can act on it with menu,
 * mouse and key events and read back lines, check marks, selection and focus. PanelWindow is also
 * the panel's host: calls to widen the window, replace the entry's selection or focus the entry
 * land in it and leave state to check. WorkingFolder switches the process's current folder for its
 * lifetime, so it must exist before whatever is to see that folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <string_view>

#include "engine/passes/engine.h"
#include "main_window/constants_host.h"
#include "main_window/constants_list.h"
#include "main_window/constants_panel.h"
#include "main_window/entry_line_edit.h"
#include "scripted_dialogs.h"
#include "window_common/twips.h"

// The part of the main window the constants panel lives in: a client widget at
// the narrow or wide width, the entry field, and the View menu's four items
// wired to the panel as the main window wires them.
class PanelWindow : public quorvane::ConstantsHost {
  public:
    static constexpr int kNarrow = quorvane::pixels(3870);
    static constexpr int kWide = quorvane::pixels(7350);

    explicit PanelWindow(QStringList dataFolders = {}) {
        window.resize(kNarrow, quorvane::pixels(3750));
        // The main window's entry field, which keeps its selection when the focus leaves.
        entry = new quorvane::EntryLineEdit(&window);
        entry->setObjectName(QStringLiteral("txtUnosFormule"));
        entry->setGeometry(8, 74, 220, 24);
        const char* captions[] = {"SI &Units", "&Physical Constants", "&Custom Constant",
                                  "&New Custom Constant..."};
        // The index ties everything together: caption, object name, the argument of choose and the
        // position in checkMarks all use the same i.
        for (int i = 0; i < 4; ++i) {
            items[i] = view.addAction(QString::fromLatin1(captions[i]));
            items[i]->setObjectName(QStringLiteral("mnuConstants_%1").arg(i));
            items[i]->setCheckable(true);
        }
        // The items must be filled in by now, because the panel is given the array here.
        panel = new quorvane::ConstantsPanel(window, items, engine, dialogs, *this,
                                             std::move(dataFolders));
        for (int i = 0; i < 4; ++i) {
            // A checkable action flips its own mark before it emits triggered, so choose runs with
            // the mark already changed.
            QObject::connect(items[i], &QAction::triggered, panel, [this, i] { panel->choose(i); });
        }
        window.show();
        window.activateWindow();
        // Focus is only reported for the active window, so activation has to be awaited before the
        // entry is focused.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        entry->setFocus();
    }

    void setWide(bool isWide) override {
        wide = isWide;
        // Counts calls, not differences: asking for the width already set still adds one.
        ++widthChanges;
        window.resize(isWide ? kWide : kNarrow, window.height());
    }
    // With nothing selected, insert puts the text at the cursor instead.
    void replaceEntrySelection(const QString& text) override { entry->insert(text); }
    void focusEntry() override { entry->setFocus(Qt::OtherFocusReason); }

    // What the user does.
    void chooseMenuItem(int index) { items[index]->trigger(); }
    void clickButton(int index) { QTest::mouseClick(panel->button(index), Qt::LeftButton); }
    void doubleClickLine(int row) {
        QListWidget* list = panel->list();
        // The click point is in viewport coordinates, so a row scrolled out of view would be
        // missed.
        list->scrollToItem(list->item(row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(row)).center());
    }
    void clickLine(int row) {
        QListWidget* list = panel->list();
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    void pressInList(Qt::Key key) { QTest::keyClick(panel->list(), key); }

    // What the user sees.
    QStringList listLines() const {
        QStringList lines;
        for (int i = 0; i < panel->list()->count(); ++i) lines << panel->list()->item(i)->text();
        return lines;
    }
    std::array<bool, 4> checkMarks() const {
        return {items[0]->isChecked(), items[1]->isChecked(), items[2]->isChecked(),
                items[3]->isChecked()};
    }
    // Gives -1 when no line is selected, even if the list still has a current row.
    int selectedLine() const {
        const auto selected = panel->list()->selectedItems();
        return selected.isEmpty() ? -1 : panel->list()->row(selected.first());
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    QWidget window;
    QMenu view;
    QLineEdit* entry = nullptr;
    std::array<QAction*, 4> items{};
    quorvane::Engine engine;
    ScriptedDialogs dialogs;
    quorvane::ConstantsPanel* panel = nullptr;
    bool wide = false;
    int widthChanges = 0;
};

// A fresh current working folder holding the three supplied files, as a user
// who starts the program in the folder of their constants files has it.
class WorkingFolder {
  public:
    WorkingFolder() : previous_(QDir::currentPath()) {
        EXPECT_TRUE(folder_.isValid());
        QDir::setCurrent(folder_.path());
    }
    // Leaves the folder before the member destructor deletes it, since some platforms refuse to
    // remove a current folder.
    ~WorkingFolder() { QDir::setCurrent(previous_); }

    // Replaces an existing file of that name. The bytes go out unchanged, and the file is closed
    // on return, so the path can be read at once.
    QString write(const QString& name, std::string_view bytes) const {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path;
    }
    QString path(const QString& name) const { return folder_.filePath(name); }

  private:
    QString previous_;
    QTemporaryDir folder_;
};
