#pragma once

#include <QString>
#include <string>

class QLabel;

namespace quorvane {

class HistoryLists;
class LongTextLineEdit;

// The commands that edit the entry field: keypad keys, "(...)", the Edit
// menu's clipboard commands, Delete, Select All, Clear List and Insert.
// Every command but Select All ends with the focus in the entry field.
// The design's names it keeps are explained in docs/glossary.md.
class EntryEditing {
  public:
    EntryEditing(LongTextLineEdit& entry, QLabel& result, HistoryLists& history);

    // Replaces the selection by `text`, or inserts it at the caret; the caret
    // ends after it with nothing selected.
    void writeSelectedText(const QString& text);

    // cmdNum_Click
    void keypadKey(int index);
    // "(...)": brackets round the selection, or round the whole entry.
    void brackets();
    // mnuCopy_Click: the selection, or else the result as shown.
    void copy();
    // Copy Value: the shown result's value as the engine calculated it (`workText`,
    // with `decimalSep`, no grouping, every digit), or the message shown; nothing
    // while no result is shown.
    void copyValue(const std::u16string& workText, char16_t decimalSep);
    // mnuCut_Click: the selection, or else the whole entry, moves to the clipboard.
    void cut();
    // mnuPaste_Click: text with line breaks is calculated line by line.
    void paste();
    // mnuDelete_Click: the selection, or else the whole entry; with the
    // result caption and the translation in the tooltip.
    void deleteSelection();
    // mnuSelect_Click
    void selectAll();
    // mnuClear_Click: entry, result caption and both history lists.
    void clearList();
    // mnuIoni_Click with the item's caption.
    void insertGroup(const QString& caption);

  private:
    void focusEntry();

    LongTextLineEdit& entry_;
    QLabel& result_;
    HistoryLists& history_;
};

}  // namespace quorvane
