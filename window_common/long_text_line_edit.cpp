/*
 * Keeps the line edit's text and a FoldedText in step, in both directions. An edit in the field
 * arrives by textChanged, and takeShownEdit carries it into the whole text; a change by code goes
 * into folded_ first, and showPart then puts the part to show into the field. Both ways end in
 * wholeTextChanged, while moving the caret or the selection can show another part without that
 * signal. The key, menu, mouse and drop handlers step in before QLineEdit so that the clipboard
 * works with whole texts.
 */
#include "window_common/long_text_line_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <limits>

#include "window_common/pasted_lines.h"

namespace quorvane {

namespace {

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

// A command of QLineEdit's own context menu, found by its caption as Qt
// translates it (its shortcut follows a tab).
QAction* standardAction(const QMenu& menu, const char* caption) {
    const QString wanted = QCoreApplication::translate("QLineEdit", caption);
    for (QAction* action : menu.actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == wanted) return action;
    }
    return nullptr;
}

}  // namespace

LongTextLineEdit::LongTextLineEdit(QWidget* parent) : QLineEdit(parent) {
    // A text set by code is never cut (a line edit stops at 32,767 by default).
    setMaxLength(std::numeric_limits<int>::max());
    // The setText in showPart emits textChanged too; taken as an edit, it would change the whole
    // text when merely another part of it is shown.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& shown) {
        if (!showing_) takeShownEdit(shown);
    });
}

void LongTextLineEdit::takeShownEdit(const QString& shown) {
    // When the same part stays in view there is no caret to place, and the field is left alone,
    // with the undo steps that setText would clear.
    if (const std::optional<int> caret = folded_.takeEdit(shown, cursorPosition()))
        showPart(*caret);
    emit wholeTextChanged(folded_.whole());
}

void LongTextLineEdit::showPart(int wholeCaret) {
    showing_ = true;
    setText(folded_.shown());
    showing_ = false;
    // setText has moved the cursor to the end, so it is placed afterwards.
    setCursorPosition(folded_.toShown(wholeCaret));
}

void LongTextLineEdit::setWholeText(const QString& text) {
    folded_.setWhole(text, int(text.size()));
    showPart(int(text.size()));
    emit wholeTextChanged(folded_.whole());
}

void LongTextLineEdit::insertWhole(const QString& text) {
    const int start = hasSelectedText() ? wholeSelectionStart() : wholeCursorPosition();
    const int end = hasSelectedText() ? folded_.toWhole(selectionEnd()) : start;
    // With 2000 characters held and 100 of them selected, 148 new ones make 2048 and still fit;
    // with 149 the whole text is rebuilt below.
    const bool fitsShown =
        !folded_.isFolded() && folded_.whole().size() - (end - start) + text.size() <= kShownLength;
    if (fitsShown) {
        // Its textChanged updates folded_ and leads to wholeTextChanged, so neither is done here.
        insert(text);  // the line edit's own, which Undo takes back
        return;
    }
    QString whole = folded_.whole();
    whole.replace(start, end - start, text);
    const int caret = start + int(text.size());
    folded_.setWhole(whole, caret);
    showPart(caret);
    emit wholeTextChanged(folded_.whole());
}

QString LongTextLineEdit::wholeSelectedText() const {
    if (!hasSelectedText()) return {};
    // An ellipsis inside the selection stands for all it leaves out, so the result can be far
    // longer than what is selected on screen.
    const int start = folded_.toWhole(selectionStart());
    return folded_.whole().mid(start, folded_.toWhole(selectionEnd()) - start);
}

int LongTextLineEdit::wholeCursorPosition() const {
    return folded_.toWhole(cursorPosition());
}

int LongTextLineEdit::wholeSelectionStart() const {
    return hasSelectedText() ? folded_.toWhole(selectionStart()) : -1;
}

void LongTextLineEdit::setWholeCursorPosition(int position) {
    if (folded_.reveal(position, position)) {
        showPart(position);
    } else {
        setCursorPosition(folded_.toShown(position));
    }
}

void LongTextLineEdit::setWholeSelection(int start, int length) {
    // The part is chosen before the range is mapped, since shown positions hold only for the part
    // in view.
    if (folded_.reveal(start, start + length)) showPart(start);
    const int shownStart = folded_.toShown(start);
    setSelection(shownStart, folded_.toShown(start + length) - shownStart);
}

void LongTextLineEdit::setLineCalculation(std::function<void()> calculate) {
    calculate_ = std::move(calculate);
}

void LongTextLineEdit::pasteText(const QString& text) {
    const QStringList lines = pastedLines(text);
    if (lines.size() == 1 || !calculate_) {
        insertWhole(lines.join(QLatin1Char(' ')));
        return;
    }
    // With "2+" in the entry and the caret at its end, pasting the lines "3", "" and "4"
    // calculates "2+3" and then "4": only the first line joins the text already there.
    insertWhole(lines.first());
    calculate_();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        setWholeText(lines[i]);
        calculate_();
    }
}

void LongTextLineEdit::copyWhole() {
    if (hasSelectedText()) clipboard().setText(wholeSelectedText());
}

void LongTextLineEdit::cutWhole() {
    if (!hasSelectedText() || isReadOnly()) return;
    copyWhole();
    // Inserting an empty text removes the selection, so copyWhole has to read it first.
    insertWhole({});
}

void LongTextLineEdit::keyPressEvent(QKeyEvent* event) {
    // A paste into a read-only field goes on to QLineEdit; a cut there is accepted, but cutWhole
    // does nothing.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteText(clipboard().text());
    } else if (event->matches(QKeySequence::Copy)) {
        copyWhole();
    } else if (event->matches(QKeySequence::Cut)) {
        cutWhole();
    } else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LongTextLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Cu&t", [this] { cutWhole(); }},
        {"&Copy", [this] { copyWhole(); }},
        {"&Paste", [this] { pasteText(clipboard().text()); }},
    };
    for (const auto& [caption, command] : commands) {
        if (QAction* action = standardAction(*menu, caption)) {
            // The action keeps its caption and enabled state but loses QLineEdit's own slot, which
            // would otherwise run as well, on the shown characters.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, command);
        }
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LongTextLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    const bool selectionPaste =
        event->button() == Qt::MiddleButton && clipboard().supportsSelection() && !isReadOnly();
    if (!selectionPaste) {
        QLineEdit::mouseReleaseEvent(event);
        // The selection the mouse made, whole, for a middle-click elsewhere.
        if (event->button() == Qt::LeftButton && folded_.isFolded() && hasSelectedText() &&
            clipboard().supportsSelection()) {
            // QLineEdit has just put the shown characters there, so this has to come after its
            // handler.
            clipboard().setText(wholeSelectedText(), QClipboard::Selection);
        }
        return;
    }
    // Without a selection the text goes in at the caret and replaces nothing.
    deselect();
    pasteText(clipboard().text(QClipboard::Selection));
    event->accept();
}

void LongTextLineEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    pasteText(event->mimeData()->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

}  // namespace quorvane
