#pragma once

#include <QList>
#include <array>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace quorvane {

// The menu bar's five menus and their items, named as the handlers know them.
// The design's names it keeps are explained in docs/glossary.md.
struct MainMenus {
    static constexpr int kGroups = 16;    // mnuIoni_0 .. mnuIoni_15
    static constexpr int kConstants = 4;  // mnuConstants_0 .. mnuConstants_3

    // Fills `bar`; the items are children of their menus.
    explicit MainMenus(QMenuBar& bar);

    // Every item that has a shortcut.
    QList<QAction*> withShortcuts() const;

    QMenu* mnuFile;
    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* mnuPrint;
    QAction* mnuExit;
    // After the design's items, behind a separator: the history kept between sessions.
    QAction* mnuKeepHistory;

    QMenu* mnuEdit;
    QAction* mnuCut;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QAction* mnuDelete;
    QAction* mnuSelect;
    QAction* mnuClear;
    // After the design's items, behind a separator: the result's value for a spreadsheet.
    QAction* mnuCopyValue;

    QMenu* mnuInsert;
    // Separators at 5 and 10.
    std::array<QAction*, kGroups> mnuIoni;

    QMenu* mnuView;
    std::array<QAction*, kConstants> mnuConstants;
    QAction* mnuNumber;
    QAction* mnuShort;
    QAction* mnuTop;
    // After the design's items.
    QAction* mnuComposition;
    QAction* mnuExactMass;
    QAction* mnuPattern;   // the Isotope Pattern tool window
    QAction* mnuSolution;  // the Solution tool window
    // The reading notes, after the additions' items: the box of the shown
    // result's note, and whether notes are shown at all (stored).
    QAction* mnuReadingNote;
    QAction* mnuShowNotes;

    // The chemist's notation, after the designed items behind a separator:
    // Insert > Hydrate Dot, View > Formulas as Units and View > Atomic Weights.
    QAction* mnuHydrateDot;
    QAction* mnuFormulaUnits;
    QMenu* mnuWeights;
    QActionGroup* weightsGroup;
    QAction* mnuWeightsClassic;
    QAction* mnuWeights2024;

    QMenu* mnuHelp;
    QAction* mnuAbout;
    QAction* mnuUsage;
};

}  // namespace quorvane
