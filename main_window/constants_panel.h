#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <array>

#include "main_window/constants_folders.h"

class QAction;
class QPushButton;
class QWidget;

namespace quorvane {

class ConstantsHost;
class ConstantsList;
class Dialogs;
class Engine;

// The right-hand strip of the main window: three buttons over a list of
// constants read from a file, opened and closed by the View menu's four
// constants items. The panel is never hidden widget by widget: the host widens
// the window to show it and narrows it to cut it off.
// The design's names it keeps are explained in docs/glossary.md.
class ConstantsPanel : public QObject {
    Q_OBJECT
  public:
    static constexpr int kItems = 4;      // SI units, physical, custom, new custom
    static constexpr int kNewCustom = 3;  // the item that asks for a file
    static constexpr int kButtons = 3;    // one button per list

    // Creates cmdConstant_0..2, shpConstant_0..2 and lstConstants on `client`
    // (the window's client widget). `menuItems` are mnuConstants_0..3, checkable;
    // the panel keeps their check marks. `dataFolders` are searched for the
    // supplied files after the current working folder.
    ConstantsPanel(QWidget& client, const std::array<QAction*, kItems>& menuItems, Engine& engine,
                   Dialogs& dialogs, ConstantsHost& host,
                   QStringList dataFolders = constantsDataFolders());

    // mnuConstants_Click: shows list `index` (0 to 2), or hides it when its
    // item has the check mark; 3 asks for a new custom file and shows it.
    // Connect each item's triggered() here. The panel's own record of the
    // check marks decides, so the toggle a checkable QAction makes on its own
    // before triggered() does not matter.
    void choose(int index);

    // Another panel takes this one's place: no list keeps its check mark.
    void uncheckAll();
    // While another panel lies over this one, its buttons and list take neither
    // the keyboard nor the mouse.
    void setCovered(bool covered);

    QPushButton* button(int index) const { return cmdConstant_[index]; }
    QWidget* bar(int index) const { return shpConstant_[index]; }
    ConstantsList* list() const { return lstConstants_; }

    static inline const QColor kChosenFace{0xE0, 0xE0, 0xE0};
    static inline const QColor kChosenBar{0x00, 0x00, 0x00};
    static inline const QColor kOtherFaceAndBar{0xC0, 0xC0, 0xC0};
    static inline const QColor kListText{0, 0, 192};

  private:
    void showList(int index);
    void hideList(int index);
    void chooseNewCustomFile();
    void finishShowing(int index);
    // Replaces the list's lines by the file's; false when it cannot be opened
    // or read (the lines read until then stay).
    bool loadList(const QString& name);
    void recolour(int chosen);
    void setChecked(int index, bool checked);
    void lstConstants_DblClick();
    QString fileOf(int index) const;

    Engine& engine_;
    Dialogs& dialogs_;
    ConstantsHost& host_;
    QWidget& client_;
    QStringList dataFolders_;
    std::array<QAction*, kItems> mnuConstants_;
    std::array<bool, kItems> checked_{};
    std::array<QPushButton*, kButtons> cmdConstant_{};
    std::array<QWidget*, kButtons> shpConstant_{};
    ConstantsList* lstConstants_ = nullptr;
};

}  // namespace quorvane
