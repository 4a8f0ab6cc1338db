#include "main_window/note_presenter.h"

#include <QAction>
#include <QLabel>
#include <QSettings>

#include "engine/passes/passes.h"
#include "main_window/main_menus.h"
#include "main_window/note_mark.h"
#include "main_window/reading_note_box.h"
#include "main_window/result_display.h"
#include "window_common/long_text_line_edit.h"
#include "window_common/stored_settings.h"

namespace quorvane {
namespace {

const QString kShowNotesKey = QStringLiteral("notes/showReadingNotes");

QString fromEngine(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// A button's caption shows "&" as itself.
QString caption(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

NotePresenter::NotePresenter(Engine& engine, ResultDisplay& display, LongTextLineEdit& entry,
                             const MainMenus& menus,
                             std::function<void(const QString&)> calculateOther, QWidget& window)
    : QObject(&window),
      engine_(engine),
      display_(display),
      entry_(entry),
      menus_(menus),
      calculateOther_(std::move(calculateOther)),
      window_(window) {
    mark_ = new NoteMark(*display.panel());
    connect(mark_, &NoteMark::clicked, this, &NotePresenter::openBox);
    connect(&entry, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(menus.mnuReadingNote, &QAction::triggered, this, &NotePresenter::openBox);
    // triggered, not toggled: only the user's choice is stored.
    connect(menus.mnuShowNotes, &QAction::triggered, this, [this](bool on) {
        storedSettings().setValue(kShowNotesKey, on);
        if (followed_) note_ = on ? finder_.find(engine_, typed_, engine_.workText) : ReadingNote{};
        present();
    });
}

void NotePresenter::restoreStored() {
    // Only "false" turns the notes off; anything else leaves them on.
    const QString stored = storedSettings().value(kShowNotesKey).toString();
    menus_.mnuShowNotes->setChecked(stored != QLatin1String("false"));
    if (!notesShown()) note_ = {};
    present();
}

bool NotePresenter::notesShown() const {
    return menus_.mnuShowNotes->isChecked();
}

void NotePresenter::follow(const std::u16string& typed) {
    // The same entry calculated again, unedited (a switched setting, a pick of
    // the same entry): its note still reads the letters as they were typed.
    const bool again = followed_ && !edited_ && typed == shownEntry_;
    if (!again) typed_ = typed;
    followed_ = true;
    edited_ = false;
    shownEntry_ = entry_.wholeText().toStdU16String();
    translation_ = entry_.toolTip();
    note_ = notesShown() ? finder_.find(engine_, typed_, engine_.workText) : ReadingNote{};
    present();
}

void NotePresenter::reformat() {
    present();
}

void NotePresenter::clear() {
    followed_ = false;
    typed_.clear();
    shownEntry_.clear();
    translation_.clear();
    note_ = {};
    present();
}

void NotePresenter::present() {
    const ResultFormatter format = [this](const std::u16string& r) {
        return display_.formatted(r);
    };
    const std::u16string hint = kUnitsHint.toStdU16String();
    const QString inLine = fromEngine(noteText(note_, format, hint, u" "));
    mark_->setToolTip(fromEngine(noteText(note_, format, hint, u"\n")));
    mark_->setAccessibleDescription(inLine);
    mark_->setVisible(!note_.empty());
    display_.label()->setAccessibleDescription(inLine);
    if (followed_) {
        entry_.setToolTip(note_.empty() ? translation_ : translation_ + QLatin1Char('\n') + inLine);
    }
    menus_.mnuReadingNote->setEnabled(!note_.empty());
    if (box_ && note_.empty()) box_->close();
}

void NotePresenter::openBox() {
    if (note_.empty()) return;
    const ResultFormatter format = [this](const std::u16string& r) {
        return display_.formatted(r);
    };
    QStringList sentences, buttons;
    for (const NoteSentence& sentence : note_.sentences) {
        sentences << fromEngine(sentenceText(sentence, format, kUnitsHint.toStdU16String()));
        buttons << (sentence.kind == NoteKind::ElementByElement
                        ? QStringLiteral("Formulas as Units")
                        : QStringLiteral("Calculate ") + caption(fromEngine(sentence.otherEntry)));
    }
    if (box_) box_->close();
    box_ = new ReadingNoteBox(sentences, buttons, &window_);
    connect(box_, &ReadingNoteBox::readingChosen, this, &NotePresenter::chooseReading);
    box_->open();
}

void NotePresenter::chooseReading(int index) {
    if (index < 0 || index >= static_cast<int>(note_.sentences.size())) return;
    const NoteSentence sentence = note_.sentences[static_cast<std::size_t>(index)];
    if (sentence.kind == NoteKind::ElementByElement) {
        // The item's own command: it sets the engine, stores the setting and
        // calculates the entry again.
        if (!menus_.mnuFormulaUnits->isChecked()) menus_.mnuFormulaUnits->trigger();
        return;
    }
    calculateOther_(fromEngine(sentence.otherEntry));
}

}  // namespace quorvane
