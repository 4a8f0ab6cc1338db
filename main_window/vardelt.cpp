/*
 * Builds the program's main window and connects its menus, buttons, keypad, panels and entry line
 * to one shared calculation engine. A formula from the entry, the history list or a command ends
 * up in convertChem2Text(), which runs the engine's request, shows the result and then lets the
 * panels and notes catch up through followRequest(). The engine is held by reference, so its
 * working text, separator and history flag carry state from one call to the next. The
 * constructor's steps depend on each other: menus, widgets, connections, tab order, then the
 * starting state.
 */
#include "main_window/vardelt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include "compact_window/short_qv.h"
#include "engine/passes/passes.h"
#include "main_window/about_box.h"
#include "main_window/click_watcher.h"
#include "main_window/client_area.h"
#include "main_window/composition_panel.h"
#include "main_window/constants_list.h"
#include "main_window/constants_panel.h"
#include "main_window/decimals_scroll_bar.h"
#include "main_window/entry_editing.h"
#include "main_window/entry_line_edit.h"
#include "main_window/exact_mass_panel.h"
#include "main_window/focus_reach.h"
#include "main_window/help_panel.h"
#include "main_window/history_file_commands.h"
#include "main_window/history_lists.h"
#include "main_window/isotope_pattern_command.h"
#include "main_window/kept_history.h"
#include "main_window/keypad.h"
#include "main_window/logo_label.h"
#include "main_window/main_menus.h"
#include "main_window/menu_shortcuts_first.h"
#include "main_window/notation_commands.h"
#include "main_window/note_presenter.h"
#include "main_window/number_format_panel.h"
#include "main_window/program_icon.h"
#include "main_window/result_display.h"
#include "main_window/solution_command.h"
#include "platform/dialogs.h"
#include "platform/topmost.h"
#include "window_common/history_recall.h"
#include "window_common/line_edit_entry.h"
#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {

namespace {

// The caption's "&" marks the letter that becomes the button's Alt shortcut. The parent owns the
// button, so the pointer returned must not be deleted by the caller.
QPushButton* smallButton(const char* name, const char* caption, const QRect& place,
                         QWidget& parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), &parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setFont(sansSerif(8.25));
    return button;
}

}  // namespace

// The window flags are listed one by one under CustomizeWindowHint, and the maximize hint is left
// out because the window's width is managed by setWide().
Vardelt::Vardelt(Engine& engine, Dialogs& dialogs, const Separators& separators, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      engine_(engine),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("Vardelt"));
    setWindowTitle(QStringLiteral("Belko. - Quorvane"));
    setWindowIcon(programIcon());

    // The menus come first and the client area second, because connectCommands() dereferences the
    // widgets and actions that both have made. The tab order follows once the widgets it chains
    // exist.
    menus_ = std::make_unique<MainMenus>(*menuBar());
    buildClientArea(separators);
    connectCommands();
    setTabOrderAsDesigned();
    // Only the height set here lasts: Form_Load() calls setWide(), which replaces the width and
    // keeps the height. The menu bar's hint is added because the client height does not include
    // it.
    resize(pixels(kClientWidthTwips), menuBar()->sizeHint().height() + pixels(kClientHeightTwips));
    Form_Load();
}

// Defined here rather than in the header, because destroying the unique_ptr members needs the
// complete types that this file includes.
Vardelt::~Vardelt() = default;

// Creates the widgets in stacking order, then the helpers that hold references to them. A helper
// moved above the widget it refers to would dereference a pointer that is not yet set.
void Vardelt::buildClientArea(const Separators& separators) {
    client_ = new ClientArea(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFont(windowFont());
    QPalette surface = client_->palette();
    // The surface takes the menus' background colour. Without setAutoFillBackground() below, a
    // plain child widget would not paint that colour itself.
    surface.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    client_->setPalette(surface);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    // Created from the back to the front: later siblings lie over earlier ones.
    frmNumber_ = new NumberFormatPanel(client_);
    // Takes the number panel by reference, so frmNumber_ has to exist first although it lies at
    // the back.
    display_ =
        std::make_unique<ResultDisplay>(*client_, *frmNumber_, engine_.decimalSep, separators);

    cmdCopy_ = smallButton("cmdCopy", "&Copy", twipsRect(540, 675, 800, 350), *client_);
    imgBelko_ = new LogoLabel(client_);
    imgBelko_->setObjectName(QStringLiteral("imgBelko"));
    imgBelko_->setAccessibleName(QStringLiteral("Quorvane logo"));
    imgBelko_->setGeometry(twipsRect(1695, 600, 420, 525));
    imgBelko_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdClear_ = smallButton("cmdClear", "&Delete", twipsRect(2385, 675, 800, 350), *client_);

    history_ = new HistoryLists(*client_);
    txtUnosFormule_ = new EntryLineEdit(client_);
    txtUnosFormule_->setObjectName(QStringLiteral("txtUnosFormule"));
    // The tooltip, the translation, is what a screen reader reads after the name.
    txtUnosFormule_->setAccessibleName(QStringLiteral("Entry"));
    txtUnosFormule_->setGeometry(twipsRect(120, 1110, 3300, 360));
    // Dark blue on white under any colour scheme.
    QPalette darkBlue = txtUnosFormule_->palette();
    darkBlue.setColor(QPalette::Text, QColor(0, 0, 192));
    darkBlue.setColor(QPalette::Base, Qt::white);
    txtUnosFormule_->setPalette(darkBlue);

    keypad_ = new Keypad(*client_);
    // The number panel was created before the keypad and would otherwise be covered by it.
    frmNumber_->raise();  // over the keypad
    // The panels have to be in place before the button loop and the beyondNarrow list below, which
    // reach into constants_, composition_ and exactMass_.
    createConstantsPanel();
    frmHelp_ = new HelpPanel(client_);
    frmHelp_->raise();  // over everything

    editing_ = std::make_unique<EntryEditing>(*txtUnosFormule_, *display_->label(), *history_);
    // Each further line of pasted text is calculated as it would be from a task file.
    txtUnosFormule_->setLineCalculation([this] { convertChem2Text(); });
    // The recall keeps no copy of the history: it asks for the count and the entries through these
    // callbacks, so it sees lines added later.
    recall_ = new HistoryRecall(
        *txtUnosFormule_, [this] { return historyCount(); },
        [this](int index) { return historyEntry(index); },
        [this] { history_->entries()->showPopup(); });

    // A click on a key or button leaves the focus, and the entry's caret and
    // selection, where they are; Tab still reaches every button. Enter on a
    // focused button clicks it.
    for (QAbstractButton* button : client_->findChildren<QAbstractButton*>()) {
        // findChildren() searches all levels below client_, so buttons inside the panels are
        // included, but a button created after this loop would keep Qt's default policy. Radio
        // buttons and check boxes get the focus policy only, since auto-default belongs to
        // QPushButton.
        button->setFocusPolicy(Qt::TabFocus);
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(true);
    }
    history_->entries()->setFocusPolicy(Qt::TabFocus);
    // Push buttons keep no accessible name of their own: Qt reads the caption
    // as it stands, so a renamed button is heard by its new name.

    QList<QWidget*> beyondNarrow{constants_->list()};
    for (int i = 0; i < ConstantsPanel::kButtons; ++i) beyondNarrow << constants_->button(i);
    beyondNarrow << composition_->list() << exactMass_->list() << exactMass_->copyTableButton();
    focusReach_ = new FocusReach(*client_, *txtUnosFormule_, beyondNarrow,
                                 {frmNumber_, composition_->list(), exactMass_->panel(), frmHelp_});
}

// The lambdas read members such as notes_ when a command runs, not when it is connected, so they
// may name objects that are created further down in this method.
void Vardelt::connectCommands() {
    const MainMenus& m = *menus_;
    // Commands that open a modal dialog run from a queued call, so that the
    // menu command (and a screen reader's press on it) returns at once.
    connect(m.mnuOpen, &QAction::triggered, this, &Vardelt::mnuOpen_Click, Qt::QueuedConnection);
    connect(m.mnuSave, &QAction::triggered, this, &Vardelt::mnuSave_Click, Qt::QueuedConnection);
    connect(m.mnuPrint, &QAction::triggered, this, &Vardelt::mnuPrint_Click, Qt::QueuedConnection);
    connect(m.mnuExit, &QAction::triggered, this, &Vardelt::mnuExit_Click);

    // The lambdas keep this raw pointer, so editing_ must not be replaced once the commands are
    // connected.
    EntryEditing* editing = editing_.get();
    connect(m.mnuCut, &QAction::triggered, this, [editing] { editing->cut(); });
    // What is copied depends on the focus. The Copy button triggers this same action, and a mouse
    // click on it does not take the focus, so a list that has the focus is still the one copied.
    connect(m.mnuCopy, &QAction::triggered, this, [this, editing] {
        if (composition_->hasFocus()) {
            composition_->copy();
        } else if (exactMass_->hasFocus()) {
            exactMass_->copy();  // the HRMS line
        } else {
            editing->copy();
        }
    });
    // The value and the separator are read from the engine at the moment of the command, so it
    // copies the latest result and not the one present when the connection was made.
    connect(m.mnuCopyValue, &QAction::triggered, this,
            [this, editing] { editing->copyValue(engine_.workText, engine_.decimalSep); });
    connect(m.mnuPaste, &QAction::triggered, this, [editing] { editing->paste(); });
    connect(m.mnuDelete, &QAction::triggered, this, [this, editing] {
        editing->deleteSelection();
        notes_->clear();  // the result is gone
    });
    connect(m.mnuSelect, &QAction::triggered, this, [editing] { editing->selectAll(); });
    connect(m.mnuClear, &QAction::triggered, this, [this, editing] {
        editing->clearList();
        recall_->reset();
        notes_->clear();
    });
    for (int i = 0; i < MainMenus::kGroups; ++i) {
        // Separators share the array with the real items. Skipping them without renumbering keeps
        // i equal to the item's place in mnuIoni, which mnuIoni_Click() uses to look it up.
        if (m.mnuIoni[i]->isSeparator()) continue;
        connect(m.mnuIoni[i], &QAction::triggered, this, [this, i] { mnuIoni_Click(i); });
    }
    for (int i = 0; i < MainMenus::kConstants; ++i) {
        // The last item asks for a file in a modal dialog.
        const Qt::ConnectionType type =
            i == MainMenus::kConstants - 1 ? Qt::QueuedConnection : Qt::AutoConnection;
        connect(
            m.mnuConstants[i], &QAction::triggered, this, [this, i] { mnuConstants_Click(i); },
            type);
    }
    connect(m.mnuNumber, &QAction::triggered, this, &Vardelt::mnuNumber_Click);
    connect(m.mnuShort, &QAction::triggered, this, &Vardelt::mnuShort_Click);
    connect(m.mnuTop, &QAction::triggered, this, &Vardelt::mnuTop_Click);
    // The constants, composition and exact-mass panels share one place.
    connect(m.mnuComposition, &QAction::triggered, this, [this] {
        exactMass_->dismiss();
        composition_->choose();
    });
    connect(m.mnuExactMass, &QAction::triggered, this, [this] {
        composition_->dismiss();
        exactMass_->choose();
    });
    pattern_ = new IsotopePatternCommand(*m.mnuPattern, engine_, dialogs_, *this);
    // The entry is handed over as a callback, so the command gets the text as it stands when it
    // asks.
    solution_ = new SolutionCommand(
        *m.mnuSolution, engine_, [this] { return txtUnosFormule_->wholeText(); }, *this);
    connect(m.mnuAbout, &QAction::triggered, this, &Vardelt::mnuAbout_Click);
    connect(m.mnuUsage, &QAction::triggered, this, &Vardelt::mnuUsage_Click);
    // The first callback puts a piece of text into the entry and gives the focus back to it; the
    // second calculates the entry again without adding a history line.
    notation_ = new NotationCommands(
        engine_, m,
        [this, editing](const QString& text) {
            editing->writeSelectedText(text);
            focusEntry();
        },
        [this] { recalculateEntry(); }, this);
    notes_ = new NotePresenter(
        engine_, *display_, *txtUnosFormule_, m, [this](const QString& text) { calculate(text); },
        *this);

    // cmdCopy_Click and cmdClear_Click run the menu items' commands.
    connect(cmdCopy_, &QPushButton::clicked, m.mnuCopy, &QAction::trigger);
    connect(cmdClear_, &QPushButton::clicked, m.mnuDelete, &QAction::trigger);
    connect(keypad_, &Keypad::keyClicked, this, &Vardelt::cmdNum_Click);
    connect(keypad_, &Keypad::enterClicked, this, &Vardelt::convertChem2Text);
    connect(txtUnosFormule_, &EntryLineEdit::enterPressed, this, &Vardelt::convertChem2Text);
    connect(history_, &HistoryLists::picked, this, &Vardelt::cmbLista_Click);

    auto* aboutClick = new ClickWatcher(*imgBelko_);
    connect(aboutClick, &ClickWatcher::clicked, this, &Vardelt::mnuAbout_Click);
    auto* resultClick = new ClickWatcher(*display_->panel());
    connect(resultClick, &ClickWatcher::clicked, this, &Vardelt::mnuNumber_Click);
    connect(client_, &ClientArea::rightButtonReleased, this, &Vardelt::Form_MouseUp);

    // A change of number format only shows the present result anew; no request runs for it.
    connect(frmNumber_, &NumberFormatPanel::changed, this, &Vardelt::PokaziRezultat);
    connect(frmNumber_, &NumberFormatPanel::closeClicked, this, &Vardelt::cmdHide_Click);
    connect(frmHelp_, &HelpPanel::closeClicked, this, &Vardelt::cmdHelp_Click);

    defaultButton_ = new QAction(this);
    defaultButton_->setObjectName(QStringLiteral("defaultButton"));
    defaultButton_->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                                  QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)});
    defaultButton_->setShortcutContext(Qt::WindowShortcut);
    // Off at first, so Enter goes to the focused widget and the entry can calculate.
    // mnuNumber_Click() and cmdHide_Click() switch it along with the number panel.
    defaultButton_->setEnabled(false);
    addAction(defaultButton_);
    connect(defaultButton_, &QAction::triggered, this, &Vardelt::pressDefaultButton);

    cancelButton_ = new QAction(this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelButton_->setShortcutContext(Qt::WindowShortcut);
    addAction(cancelButton_);
    // Escape takes the whole path of the Delete button: the click triggers mnuDelete, which
    // deletes the selection and clears the note.
    connect(cancelButton_, &QAction::triggered, cmdClear_, &QPushButton::click);

    // The text boxes give the window's shortcuts the keys they would take
    // for themselves. The help text keeps Enter for its own new lines.
    QList<QAction*> windowKeys = menus_->withShortcuts();
    windowKeys << cancelButton_ << defaultButton_;
    shortcutsFirst_ = new MenuShortcutsFirst(windowKeys, {}, this);
    shortcutsFirst_->watch(*txtUnosFormule_);
    shortcutsFirst_->watch(*frmNumber_->decimalsText());
    shortcutsFirst_->watch(*composition_->list());
    shortcutsFirst_->watch(*exactMass_->list());
    auto* helpKeys = new MenuShortcutsFirst(menus_->withShortcuts() << cancelButton_, {}, this);
    helpKeys->watch(*frmHelp_->text());
}

// Callable only after construction, since connectCommands() creates both objects.
void Vardelt::restoreStoredSettings() {
    notation_->restoreStored();
    notes_->restoreStored();
}

void Vardelt::keepHistoryIn(std::filesystem::path file) {
    keptHistory_ = std::make_unique<KeptHistory>(*history_, *menus_->mnuKeepHistory, dialogs_,
                                                 *this, std::move(file));
    // Up starts again at the newest entry once the kept ones are in.
    connect(keptHistory_.get(), &KeptHistory::filled, recall_, &HistoryRecall::reset);
    // Comes after the connection above, so that a filled() sent during this call already reaches
    // the recall.
    keptHistory_->restore(*client_);
}

// Collects the widgets in the wanted order, then links each to its successor: for A, B, C the
// calls are (A, B) and (B, C). They must run from front to back, because each call places its
// second widget after its first.
void Vardelt::setTabOrderAsDesigned() {
    QList<QWidget*> order;
    auto add = [&order](QWidget* widget) {
        // A null widget is left out, so its two neighbours are linked directly to each other.
        if (widget != nullptr) order << widget;
    };
    auto key = [this](int index) -> QWidget* { return keypad_->key(index); };
    add(txtUnosFormule_);
    add(keypad_->enterKey());
    for (int index : {11, 10, 12, 13, 17}) add(key(index));
    NumberFormatPanel& f = *frmNumber_;
    add(f.separatorBox());
    add(f.decimalsText());
    add(f.decimalsBar());
    add(f.option(0));
    add(f.option(1));
    add(f.closeButton());
    add(f.option(2));
    add(history_->results());
    add(cmdCopy_);
    add(cmdClear_);
    // Together with the five keys added near the top, this covers the indexes 0 to 21 once each. A
    // new key has to be added to one of the two lists.
    for (int index : {9, 8, 7, 16, 15, 0, 1, 2, 3, 4, 5, 6, 14, 18, 19, 20, 21}) add(key(index));
    add(history_->entries());
    add(constants_->list());
    for (int i = 0; i < ConstantsPanel::kButtons; ++i) add(constants_->button(i));
    add(composition_->list());
    add(exactMass_->list());
    add(exactMass_->copyTableButton());
    add(frmHelp_->text());
    add(frmHelp_->closeButton());
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

// Overwrites three fields of the engine passed in, so values the caller put there before
// construction do not survive.
void Vardelt::Form_Load() {
    setWide(false);
    engine_.symbolOk = true;
    engine_.addToHistory = true;
    engine_.customConFile = u"Prefix.con";
    txtUnosFormule_->setFocus(Qt::OtherFocusReason);
}

void Vardelt::showCentred() {
    // The available geometry leaves out space reserved for task bars and the like. In an area of
    // 1920 by 1040 at the origin, a 400 by 300 window goes to (760, 370).
    const QRect screenArea =
        (screen() != nullptr ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(), screenArea)
             .topLeft());
    show();
    activateWindow();
    txtUnosFormule_->setFocus(Qt::OtherFocusReason);
}

// setWide() records the frame width it worked with, so the comparison below settles after one
// correction and ordinary moves cause no resize.
void Vardelt::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A window manager frames the window only after it is mapped, which moves
    // it; the outer width then takes the frame in. A frame dragged to another
    // size by the user is left as it is.
    if (frameGeometry().width() - width() != frameWidthUsed_) setWide(wide_);
}

QLineEdit* Vardelt::entry() const {
    return txtUnosFormule_;
}

QLabel* Vardelt::resultLabel() const {
    return display_->label();
}

QWidget* Vardelt::client() const {
    return client_;
}

// The chosen width is the outer one, so the frame is subtracted: for 500 pixels outside and a
// frame of 10 in all, the window is resized to 490. The height stays as it is.
void Vardelt::setWide(bool wide) {
    wide_ = wide;
    if (focusReach_ != nullptr) focusReach_->setWide(wide);
    const int frameWidth = frameGeometry().width() - width();
    // Stored before resize(), so that a move event following from it compares equal in moveEvent()
    // and does not call back here.
    frameWidthUsed_ = frameWidth;
    resize(pixels(wide ? kWideTwips : kNarrowTwips) - frameWidth, height());
}

void Vardelt::replaceEntrySelection(const QString& text) {
    editing_->writeSelectedText(text);
}

void Vardelt::focusEntry() {
    txtUnosFormule_->setFocus(Qt::OtherFocusReason);
}

void Vardelt::convertChem2Text() {
    LineEditEntry entryField(*txtUnosFormule_);
    // Copied before the request, which may rewrite the entry; the notes need the text as it was
    // typed.
    const std::u16string typed = entryField.text();
    engine_.request(
        entryField,
        [this](const std::u16string& workText) { return display_->PokaziRezultat(workText); },
        *history_);
    followRequest(typed);
}

// Expects the engine to hold the finished request already, since the followers are brought up to
// date with it. Up in the entry starts again at the newest history line.
void Vardelt::followRequest(const std::u16string& typed) {
    recall_->reset();
    composition_->follow();
    exactMass_->follow();
    pattern_->follow();
    solution_->follow();
    notes_->follow(typed);
}

void Vardelt::recalculateEntry() {
    // Leaves before the flag below is touched; otherwise addToHistory would be false with no
    // request to go with it.
    if (txtUnosFormule_->wholeText().isEmpty()) return;
    engine_.addToHistory = false;
    convertChem2Text();
}

// Replaces the whole entry and leaves addToHistory as it stands, unlike recalculateEntry().
void Vardelt::calculate(const QString& entryText) {
    txtUnosFormule_->setWholeText(entryText);
    convertChem2Text();
}

// Formats the engine's last working text again, leaving the entry and the history alone. The null
// test covers a call before connectCommands() has made notes_.
void Vardelt::PokaziRezultat() {
    display_->PokaziRezultat(engine_.workText);
    if (notes_ != nullptr) notes_->reformat();
}

QString Vardelt::mainEntryText() const {
    return txtUnosFormule_->wholeText();
}

int Vardelt::mainCaretPosition() const {
    return LineEditEntry(*txtUnosFormule_).caretPosition();
}

History& Vardelt::history() {
    return *history_;
}

int Vardelt::historyCount() const {
    return history_->count();
}

QString Vardelt::historyEntry(int index) const {
    return history_->entry(index);
}

// Takes over a finished result: the text goes straight to the label and no request runs, so no
// history line is added. The window was hidden by mnuShort_Click() and has to be shown before it
// can be activated and take the focus.
void Vardelt::returnFromCompact(const QString& entryText, const QString& result) {
    notes_->clear();  // the compact window's result, whose note stays there
    show();
    txtUnosFormule_->setWholeText(entryText);
    display_->label()->setText(result);
    activateWindow();
    txtUnosFormule_->setFocus(Qt::OtherFocusReason);
}

bool Vardelt::showsReadingNotes() const {
    return notes_->notesShown();
}

// The width goes with the help panel: wide when it opens, narrow when it closes.
void Vardelt::mnuUsage_Click() {
    if (frmHelp_->isVisible()) {
        frmHelp_->hide();
        setWide(false);
    } else {
        frmHelp_->show();
        setWide(true);
    }
}

void Vardelt::cmdHelp_Click() {
    frmHelp_->hide();
    setWide(false);
}

void Vardelt::mnuAbout_Click() {
    // Queued, so that the menu command (and a screen reader's press on it)
    // returns before the modal box takes over.
    QMetaObject::invokeMethod(
        this, [this] { dialogs_.showInformation(this, aboutTitle(), aboutText()); },
        Qt::QueuedConnection);
}

void Vardelt::mnuNumber_Click() {
    frmNumber_->setVisible(!frmNumber_->isVisible());
    // Read after the switch above, so the action matches the panel's new state.
    defaultButton_->setEnabled(frmNumber_->isVisible());
    focusEntry();
}

// Also reached by Enter, when pressDefaultButton() clicks the panel's Close button.
void Vardelt::cmdHide_Click() {
    frmNumber_->hide();
    defaultButton_->setEnabled(false);
    focusEntry();
}

// Runs only while the number panel is open. With the focus on the Copy button Enter copies; with
// the focus in the entry it closes the panel instead of calculating. A button focused in another
// window does not count.
void Vardelt::pressDefaultButton() {
    // Enter clicks the focused button, if another has the focus, else Close.
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    (focused != nullptr && focused->window() == this ? focused : frmNumber_->closeButton())
        ->click();
}

void Vardelt::Form_MouseUp(const QPoint& globalPos, QWidget* under) {
    // The bare surface, and the shapes drawn on it, or a keypad key; any
    // other widget keeps its own right-button behaviour.
    const bool onSurface =
        under == nullptr || under->objectName().startsWith(QLatin1String("shpConstant"));
    // popup() returns at once; the chosen item arrives later through its own triggered signal.
    if (onSurface || keypad_->isKey(under)) menus_->mnuInsert->popup(globalPos);
}

void Vardelt::mnuTop_Click() {
    // A checkable action changes its state before it sends triggered, so isChecked() already gives
    // the new choice.
    setStaysOnTop(*this, menus_->mnuTop->isChecked());
}

void Vardelt::mnuShort_Click() {
    hide();
    // The compact window works on the same engine and is given this window to come back to,
    // through returnFromCompact().
    ShortQV::open(engine_, *this);
}

void Vardelt::mnuExit_Click() {
    // Leaves the event loop directly, so this window gets no close event on this way out.
    QCoreApplication::exit(0);
}

void Vardelt::cmdNum_Click(int index) {
    editing_->keypadKey(index);
}

void Vardelt::cmbLista_Click(int index) {
    txtUnosFormule_->setWholeText(history_->entry(index));
    // The line is already in the history, so calculating it again must not add it a second time.
    engine_.addToHistory = false;
    convertChem2Text();
}

void Vardelt::mnuIoni_Click(int index) {
    // The item's caption is itself the text inserted, so rewording a menu item changes what goes
    // into the entry.
    editing_->insertGroup(menus_->mnuIoni[index]->text());
}

}  // namespace quorvane
