#pragma once

#include <QString>

namespace quorvane {

// What the constants panel needs of the main window it lies in.
class ConstantsHost {
  public:
    virtual ~ConstantsHost() = default;

    // The window's outer width: wide (7350 twips) shows the panel, narrow
    // (3870 twips) cuts it off.
    virtual void setWide(bool wide) = 0;
    // Replaces the entry field's selection with `text`, or inserts it at the
    // caret when nothing is selected; the caret ends after it.
    virtual void replaceEntrySelection(const QString& text) = 0;
    virtual void focusEntry() = 0;
};

}  // namespace quorvane
