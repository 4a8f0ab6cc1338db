#pragma once

#include <QString>

namespace quorvane {

class History;

// What the compact window needs of the main window it stands in for.
class CompactHost {
  public:
    virtual ~CompactHost() = default;

    virtual QString mainEntryText() const = 0;
    virtual int mainCaretPosition() const = 0;
    // The main window's history; the compact window appends to it.
    virtual History& history() = 0;
    // The history's entries, oldest first, for recalling them with the keyboard.
    virtual int historyCount() const = 0;
    virtual QString historyEntry(int index) const = 0;
    // Shows the main window again with the compact entry in its entry field and
    // the compact result, unformatted, as its result caption.
    virtual void returnFromCompact(const QString& entry, const QString& result) = 0;
    // Whether results come with their reading notes (View > Show Reading Notes).
    virtual bool showsReadingNotes() const { return true; }
};

}  // namespace quorvane
