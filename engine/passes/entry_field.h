#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvane {

// What a calculation request needs of an editable one-line text field.
// Caret positions count characters from 0 (before the first character).
class EntryField {
  public:
    virtual ~EntryField() = default;

    virtual std::u16string text() const = 0;
    // The text into `out` (replacing its contents), so that a caller can reuse
    // its buffer; a field that holds its text as such can copy it without a new one.
    virtual void readText(std::u16string& out) const { out = text(); }
    virtual void setText(const std::u16string& text) = 0;
    virtual int caretPosition() const = 0;
    // Moves the caret and clears any selection; a position past the end puts it at the end.
    virtual void setCaretPosition(int position) = 0;
    // Selects `length` characters from the caret position.
    virtual void setSelectionLength(int length) = 0;
    virtual void setToolTip(const std::u16string& text) = 0;
    virtual void giveFocus() = 0;
    // Shows the text written so far before the rest of the request runs.
    virtual void repaintNow() = 0;
};

// The place calculations are recorded: the entry as normalized and the result as shown.
class History {
  public:
    virtual ~History() = default;
    virtual void append(const std::u16string& entry, const std::u16string& shownResult) = 0;
};

// Shows the engine's final text and returns it as the user now sees it
// (formatted in the main window, unchanged in the compact window).
using DisplayAction = std::function<std::u16string(const std::u16string& workText)>;

}  // namespace quorvane
