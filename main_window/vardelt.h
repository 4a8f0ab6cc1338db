#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "compact_window/compact_host.h"
#include "engine/numbers/numbers.h"
#include "main_window/constants_host.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane {

class ClientArea;
class CompositionPanel;
class ExactMassPanel;
class ConstantsPanel;
class Dialogs;
class EntryEditing;
class EntryLineEdit;
class FocusReach;
class Engine;
class HelpPanel;
class HistoryRecall;
class HistoryFileCommands;
class HistoryLists;
class IsotopePatternCommand;
class KeptHistory;
class Keypad;
class MenuShortcutsFirst;
class NotationCommands;
class NotePresenter;
class NumberFormatPanel;
class ResultDisplay;
class SolutionCommand;
struct MainMenus;
struct TaskFileRun;

// The main window: the calculator column with its result, entry, history
// and keypad, the number format and help panels, and the menu bar.
// The design's names it keeps are explained in docs/glossary.md.
class Vardelt : public QMainWindow, public CompactHost, public ConstantsHost {
    Q_OBJECT
  public:
    // Outer widths, frame included, in twips.
    static constexpr int kNarrowTwips = 3870;
    static constexpr int kWideTwips = 7350;
    // The client area as designed, below the menu bar.
    static constexpr int kClientWidthTwips = 7260;
    static constexpr int kClientHeightTwips = 3750;

    // `separators` are those the result formats write (the user's locale).
    Vardelt(Engine& engine, Dialogs& dialogs, const Separators& separators,
            QWidget* parent = nullptr);
    ~Vardelt() override;

    // Shows the window centred on its screen, with the focus in the entry.
    void showCentred();
    // Sets the stored settings (the chemist's notation) as the last run left them.
    void restoreStoredSettings();
    // File > Keep History keeps the history in `file`: fills the lists from it as
    // the last session left them (when the stored setting says so), and writes
    // it from then on. Until this is called the item is disabled.
    void keepHistoryIn(std::filesystem::path file);
    // Null until keepHistoryIn().
    const KeptHistory* keptHistory() const { return keptHistory_.get(); }

    // The widgets and parts the other commands work on.
    QLineEdit* entry() const;
    QLabel* resultLabel() const;
    HistoryLists& historyLists() const { return *history_; }
    const MainMenus& menus() const { return *menus_; }
    // The window's own surface, the parent of every widget of the client area.
    QWidget* client() const;
    ResultDisplay& resultDisplay() const { return *display_; }
    NumberFormatPanel& numberFormatPanel() const { return *frmNumber_; }
    HelpPanel& helpPanel() const { return *frmHelp_; }
    ConstantsPanel& constantsPanel() const { return *constants_; }
    CompositionPanel& compositionPanel() const { return *composition_; }
    ExactMassPanel& exactMassPanel() const { return *exactMass_; }
    IsotopePatternCommand& isotopePattern() const { return *pattern_; }
    SolutionCommand& solution() const { return *solution_; }
    Keypad& keypad() const { return *keypad_; }
    EntryEditing& editing() const { return *editing_; }
    Engine& engine() const { return engine_; }
    Dialogs& dialogs() const { return dialogs_; }

    // The outer width: wide (7350 twips) or narrow (3870 twips); the height
    // stays as it is.
    void setWide(bool wide) override;
    bool isWide() const { return wide_; }
    // Replaces the entry's selection by `text`, or inserts it at the caret.
    void replaceEntrySelection(const QString& text) override;
    void focusEntry() override;

    // The calculation request on the entry field (Enter, "=").
    void convertChem2Text();
    // Sets the entry to `entryText` and calculates it, as if it had been typed.
    void calculate(const QString& entryText);
    // Shows the engine's last result again, in the format now chosen.
    void PokaziRezultat();
    // File > Open's task file is still being calculated.
    bool taskFileUnderWay() const;
    // Calculates the entry again after a setting of the engine changed, as a
    // pick from the history does (nothing is appended); an empty entry stays.
    void recalculateEntry();

    // CompactHost
    QString mainEntryText() const override;
    int mainCaretPosition() const override;
    History& history() override;
    int historyCount() const override;
    QString historyEntry(int index) const override;
    void returnFromCompact(const QString& entryText, const QString& result) override;
    bool showsReadingNotes() const override;

  protected:
    void moveEvent(QMoveEvent* event) override;

  private:
    void buildClientArea(const Separators& separators);
    void connectCommands();
    void setTabOrderAsDesigned();
    void Form_Load();

    void mnuUsage_Click();
    void cmdHelp_Click();
    void mnuAbout_Click();
    void mnuNumber_Click();
    void cmdHide_Click();
    void Form_MouseUp(const QPoint& globalPos, QWidget* under);
    void mnuTop_Click();
    void mnuShort_Click();
    void mnuExit_Click();
    void cmdNum_Click(int index);
    void cmbLista_Click(int index);
    void mnuIoni_Click(int index);
    void pressDefaultButton();

    // The constants panel and the file commands (vardelt_hooks.cpp); the
    // constants panel is made before the help panel, which must lie over it.
    void createConstantsPanel();
    void mnuConstants_Click(int index);
    void mnuOpen_Click();
    void followTaskFile(const TaskFileRun& run);
    // After a request of the main window, typed or a task file's last line:
    // history recall, the panels and tool windows and the reading note follow
    // it. `typed` is its entry as typed.
    void followRequest(const std::u16string& typed);
    void mnuSave_Click();
    void mnuPrint_Click();

    Engine& engine_;
    Dialogs& dialogs_;
    bool wide_ = false;
    // The frame's width when the outer width was last set.
    int frameWidthUsed_ = 0;

    std::unique_ptr<MainMenus> menus_;
    ClientArea* client_ = nullptr;
    NumberFormatPanel* frmNumber_ = nullptr;
    std::unique_ptr<ResultDisplay> display_;
    QPushButton* cmdCopy_ = nullptr;
    QLabel* imgBelko_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    HistoryLists* history_ = nullptr;
    EntryLineEdit* txtUnosFormule_ = nullptr;
    Keypad* keypad_ = nullptr;
    HelpPanel* frmHelp_ = nullptr;
    ConstantsPanel* constants_ = nullptr;
    CompositionPanel* composition_ = nullptr;
    ExactMassPanel* exactMass_ = nullptr;
    HistoryRecall* recall_ = nullptr;
    std::unique_ptr<HistoryFileCommands> fileCommands_;
    std::unique_ptr<EntryEditing> editing_;
    MenuShortcutsFirst* shortcutsFirst_ = nullptr;
    FocusReach* focusReach_ = nullptr;
    NotationCommands* notation_ = nullptr;
    IsotopePatternCommand* pattern_ = nullptr;
    SolutionCommand* solution_ = nullptr;
    NotePresenter* notes_ = nullptr;
    // Enter while the number format panel is shown (its Close is the default button).
    QAction* defaultButton_ = nullptr;
    // Esc anywhere clicks "&Delete".
    QAction* cancelButton_ = nullptr;
    // Last, so that it goes first, while the lists it writes are still there.
    std::unique_ptr<KeptHistory> keptHistory_;
};

}  // namespace quorvane
