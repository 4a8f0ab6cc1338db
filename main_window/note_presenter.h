#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "engine/notes/notes.h"

class QWidget;

namespace quorvane {

class Engine;
class LongTextLineEdit;
class NoteMark;
class ReadingNoteBox;
class ResultDisplay;
struct MainMenus;

// The reading note of the main window's shown result: the note mark in the
// result panel with the note as its tooltip, the result label's accessible
// description, a line under the translation in the entry's tooltip, and the
// box with one button per sentence (View > Reading Note). View > Show Reading
// Notes turns them off; that setting is stored with the notation's.
class NotePresenter : public QObject {
    Q_OBJECT
  public:
    static inline const QString kUnitsHint = QStringLiteral("View > Formulas as Units");

    // `calculateOther` puts a text into the entry and raises the calculation
    // request, as typing it and pressing Enter would.
    NotePresenter(Engine& engine, ResultDisplay& display, LongTextLineEdit& entry,
                  const MainMenus& menus, std::function<void(const QString&)> calculateOther,
                  QWidget& window);

    // Sets the item as the stored setting says (on when nothing is stored).
    void restoreStored();
    bool notesShown() const;

    // After a request of the main window: the note of `typed`, the entry as
    // typed, whose result the engine holds.
    void follow(const std::u16string& typed);
    // After the number format changed: the note's results in the new format.
    void reformat();
    // The shown result went (Delete, Clear List) or came from elsewhere.
    void clear();
    // The note mark's click and View > Reading Note.
    void openBox();

    NoteMark& mark() const { return *mark_; }
    const ReadingNote& note() const { return note_; }

  private:
    void present();
    void chooseReading(int index);

    Engine& engine_;
    ResultDisplay& display_;
    LongTextLineEdit& entry_;
    const MainMenus& menus_;
    std::function<void(const QString&)> calculateOther_;
    QWidget& window_;
    NoteMark* mark_ = nullptr;
    QPointer<ReadingNoteBox> box_;

    NoteFinder finder_;
    ReadingNote note_;
    // The latest request's entry as typed, the entry it showed after it and
    // the translation it left as the entry's tooltip; none after clear().
    bool followed_ = false;
    std::u16string typed_;
    std::u16string shownEntry_;
    bool edited_ = false;  // the user edited the entry since
    QString translation_;
};

}  // namespace quorvane
