#include "main_window/main_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace quorvane {

namespace {

QMenu* addMenu(QMenuBar& bar, const char* name, const char* caption) {
    QMenu* menu = bar.addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* addItem(QMenu& menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut = {}) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    return item;
}

QAction* addItem(QMenu& menu, const char* name, const char* caption,
                 const QKeySequence& shortcut = {}) {
    return addItem(menu, QString::fromLatin1(name), QString::fromLatin1(caption), shortcut);
}

QAction* addSeparator(QMenu& menu, const QString& name) {
    QAction* separator = menu.addSeparator();
    separator->setObjectName(name);
    return separator;
}

const char* const kGroupCaptions[MainMenus::kGroups] = {
    "H2O", "OH",  "CN", "CH2", "CO3", "-",   "NO2",  "NO3",
    "NH3", "NH4", "-",  "SO3", "SO4", "PO4", "CrO4", "Cr2O7",
};

const char* const kConstantsCaptions[MainMenus::kConstants] = {
    "SI &Units", "&Physical Constants", "&Custom Constant", "&New Custom Constant..."};

}  // namespace

MainMenus::MainMenus(QMenuBar& bar) {
    mnuFile = addMenu(bar, "mnuFile", "&File");
    mnuOpen = addItem(*mnuFile, "mnuOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSave = addItem(*mnuFile, "mnuSave", "&Save As...", QKeySequence(Qt::CTRL | Qt::Key_S));
    addSeparator(*mnuFile, QStringLiteral("mnuFileCrta1"));
    mnuPrint = addItem(*mnuFile, "mnuPrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P));
    addSeparator(*mnuFile, QStringLiteral("mnuFileCrta2"));
    mnuExit = addItem(*mnuFile, "mnuExit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    addSeparator(*mnuFile, QStringLiteral("mnuFileCrta3"));
    mnuKeepHistory = addItem(*mnuFile, "mnuKeepHistory", "&Keep History");
    mnuKeepHistory->setCheckable(true);
    mnuKeepHistory->setChecked(true);
    // Until the window is given a file to keep it in.
    mnuKeepHistory->setEnabled(false);

    mnuEdit = addMenu(bar, "mnuEdit", "&Edit");
    mnuCut = addItem(*mnuEdit, "mnuCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuCopy = addItem(*mnuEdit, "mnuCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste = addItem(*mnuEdit, "mnuPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuDelete = addItem(*mnuEdit, "mnuDelete", "&Delete", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    addSeparator(*mnuEdit, QStringLiteral("mnuEditCrta"));
    mnuSelect = addItem(*mnuEdit, "mnuSelect", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuClear = addItem(*mnuEdit, "mnuClear", "Clear &List     ");
    addSeparator(*mnuEdit, QStringLiteral("mnuEditCrta2"));
    mnuCopyValue = addItem(*mnuEdit, "mnuCopyValue", "Copy &Value");

    mnuInsert = addMenu(bar, "mnuInsert", "&Insert");
    for (int i = 0; i < kGroups; ++i) {
        const QString name = QStringLiteral("mnuIoni_%1").arg(i);
        const QString caption = QString::fromLatin1(kGroupCaptions[i]);
        mnuIoni[i] = caption == QLatin1String("-") ? addSeparator(*mnuInsert, name)
                                                   : addItem(*mnuInsert, name, caption);
    }

    mnuView = addMenu(bar, "mnuView", "&View");
    for (int i = 0; i < kConstants; ++i) {
        mnuConstants[i] = addItem(*mnuView, QStringLiteral("mnuConstants_%1").arg(i),
                                  QString::fromLatin1(kConstantsCaptions[i]));
        mnuConstants[i]->setCheckable(true);
    }
    mnuConstants[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    addSeparator(*mnuView, QStringLiteral("mnuViewCrta"));
    mnuNumber =
        addItem(*mnuView, "mnuNumber", "Number &Format...", QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuShort = addItem(*mnuView, "mnuShort", "&Short QV", QKeySequence(Qt::Key_F12));
    addSeparator(*mnuView, QStringLiteral("mnuViewCrta1"));
    mnuTop = addItem(*mnuView, "mnuTop", "Always On &Top", QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuTop->setCheckable(true);

    // The hydrate dot (decision 15). No shortcut for it: Ctrl+period is an
    // input-method key on many desktops.
    addSeparator(*mnuInsert, QStringLiteral("mnuInsertCrta"));
    mnuHydrateDot =
        addItem(*mnuInsert, QStringLiteral("mnuHydrateDot"), QStringLiteral("Hydrate &Dot \u00B7"));
    addSeparator(*mnuView, QStringLiteral("mnuViewCrta2"));
    mnuFormulaUnits = addItem(*mnuView, "mnuFormulaUnits", "Formulas as Un&its");
    mnuFormulaUnits->setCheckable(true);
    mnuWeights = mnuView->addMenu(QStringLiteral("Atomic &Weights"));
    mnuWeights->setObjectName(QStringLiteral("mnuWeights"));
    mnuWeights->menuAction()->setObjectName(QStringLiteral("mnuWeights"));
    weightsGroup = new QActionGroup(mnuWeights);
    mnuWeightsClassic = addItem(*mnuWeights, "mnuWeightsClassic", "Classic Table");
    mnuWeights2024 = addItem(*mnuWeights, "mnuWeights2024", "IUPAC 2024");
    for (QAction* item : {mnuWeightsClassic, mnuWeights2024}) {
        item->setCheckable(true);
        weightsGroup->addAction(item);
    }
    mnuWeightsClassic->setChecked(true);
    addSeparator(*mnuView, QStringLiteral("mnuViewCrta3"));
    mnuComposition =
        addItem(*mnuView, "mnuComposition", "Co&mposition", QKeySequence(Qt::CTRL | Qt::Key_M));
    mnuComposition->setCheckable(true);
    mnuExactMass =
        addItem(*mnuView, "mnuExactMass", "E&xact Mass", QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuExactMass->setCheckable(true);
    addSeparator(*mnuView, QStringLiteral("mnuViewCrta4"));
    mnuPattern = addItem(*mnuView, "mnuPattern", "Isotope P&attern...");
    mnuSolution = addItem(*mnuView, "mnuSolution", "So&lution...");
    addSeparator(*mnuView, QStringLiteral("mnuViewCrta5"));
    mnuReadingNote =
        addItem(*mnuView, "mnuReadingNote", "&Reading Note", QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuReadingNote->setEnabled(false);  // until a result has a note
    mnuShowNotes = addItem(*mnuView, "mnuShowNotes", "Show Readin&g Notes");
    mnuShowNotes->setCheckable(true);
    mnuShowNotes->setChecked(true);

    mnuHelp = addMenu(bar, "mnuHelp", "&Help");
    mnuAbout = addItem(*mnuHelp, "mnuAbout", "&About Plimsa");
    mnuUsage = addItem(*mnuHelp, "mnuUsage", "&Usage Plimsa");
}

QList<QAction*> MainMenus::withShortcuts() const {
    return {mnuOpen,  mnuSave,        mnuPrint,     mnuExit,         mnuCut,    mnuCopy,
            mnuPaste, mnuDelete,      mnuSelect,    mnuConstants[0], mnuNumber, mnuShort,
            mnuTop,   mnuComposition, mnuExactMass, mnuReadingNote};
}

}  // namespace quorvane
