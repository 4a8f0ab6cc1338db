/*
 * Runs a one-line calculator window that stands in for the main window, sharing its engine and
 * history. The window is filled from the host when it opens, calculates on Enter, the button or
 * further pasted lines through one common method, and hands its texts back when it closes. The
 * engine works on the entry field through an adapter and shows its result through a callback. The
 * engine and the host are held by reference and must outlive the window.
 */
#include "compact_window/short_qv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "compact_window/compact_host.h"
#include "compact_window/result_field.h"
#include "engine/passes/passes.h"
#include "platform/topmost.h"
#include "quorvane/version.h"
#include "window_common/history_recall.h"
#include "window_common/left_to_right_text_style.h"
#include "window_common/line_edit_entry.h"
#include "window_common/long_text_line_edit.h"
#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {

// The window is created on the heap and deletes itself when closed, so the caller must neither
// delete it nor use the pointer after that.
ShortQV* ShortQV::open(Engine& engine, CompactHost& host) {
    auto* window = new ShortQV(engine, host);
    window->Form_Load();
    return window;
}

ShortQV::ShortQV(Engine& engine, CompactHost& host)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      engine_(engine),
      host_(host) {
    setAttribute(Qt::WA_DeleteOnClose);
    // One line of entry, "=" and result, left to right in every language as
    // the main window's face is.
    LeftToRightTextStyle::keepLeftToRight(*this);
    setWindowTitle(QStringLiteral("belko - Quorvane"));
    setWindowIcon(QApplication::windowIcon());
    // The three controls are laid out for this fixed size: the entry ends at 10 + 2535 = 2545, the
    // button spans 2640 to 3135 and the result ends at 3200 + 1455 = 4655, inside 4680.
    setFixedSize(pixels(4680), pixels(345));

    txtUnosShort_ = new LongTextLineEdit(this);
    txtUnosShort_->setObjectName(QStringLiteral("txtUnosShort"));
    txtUnosShort_->setAccessibleName(QStringLiteral("Entry"));
    txtUnosShort_->setGeometry(twipsRect(10, 25, 2535, 300));
    // The filter sees Enter and Escape before the field does, so it can act on them and keep them
    // from it.
    txtUnosShort_->installEventFilter(this);
    // Each further line of pasted text is calculated as it would be from a task file.
    txtUnosShort_->setLineCalculation([this] { cmdJednako_Click(); });

    cmdJednako_ = new QPushButton(QStringLiteral("="), this);
    cmdJednako_->setObjectName(QStringLiteral("cmdJednako"));
    cmdJednako_->setAccessibleName(QStringLiteral("Calculate"));
    cmdJednako_->setGeometry(twipsRect(2640, 25, 495, 300));
    cmdJednako_->setFont(sansSerif(12, false));
    connect(cmdJednako_, &QPushButton::clicked, this, &ShortQV::cmdJednako_Click);

    txtRezNovi_ = new ResultField(QChar(engine_.decimalSep), this);
    // This text stands in the result field until the first calculation or Escape replaces it, and
    // is handed to the host if the window closes before that.
    txtRezNovi_->setWholeText(QStringLiteral("Plimsa " QUORVANE_SHORT_VERSION));
    txtRezNovi_->setObjectName(QStringLiteral("txtRezNovi"));
    txtRezNovi_->setAccessibleName(QStringLiteral("Result"));
    txtRezNovi_->setGeometry(twipsRect(3200, 25, 1455, 300));
    txtRezNovi_->setAlignment(Qt::AlignCenter);
    // The text is already set, so the font change makes the field shorten it again with the new
    // metrics.
    txtRezNovi_->setFont(sansSerif(8.25, true));

    // Up and Down recall the shared history; this window has no drop-down.
    recall_ = new HistoryRecall(
        *txtUnosShort_, [this] { return host_.historyCount(); },
        [this](int index) { return host_.historyEntry(index); });
}

void ShortQV::Form_Load() {
    // The main window's caret position is kept in the engine and applied further down, once the
    // entry text is in place for it to refer to.
    engine_.caretPos = host_.mainCaretPosition();
    txtUnosShort_->setWholeText(host_.mainEntryText());

    const QRect screenArea = screen()->availableGeometry();
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screenArea).topLeft());
    show();
    setStaysOnTop(*this, true);

    LineEditEntry(*txtUnosShort_).setCaretPosition(engine_.caretPos);
    // The main window has just been hidden, so this window takes the keyboard.
    activateWindow();
    txtUnosShort_->setFocus(Qt::OtherFocusReason);
}

void ShortQV::cmdJednako_Click() {
    LineEditEntry entry(*txtUnosShort_);
    // The engine passes its working text here to be shown; it is returned unchanged because this
    // window does not format results.
    const DisplayAction showUnformatted = [this](const std::u16string& workText) {
        txtRezNovi_->setWholeText(QString::fromStdU16String(workText));
        txtRezNovi_->setWholeCursorPosition(0);  // a long message shows from its start
        return workText;
    };
    // The typed text is copied before the request, which receives the entry field itself and may
    // change it. The note is looked up from what was typed.
    const std::u16string typed = entry.text();
    engine_.request(entry, showUnformatted, host_.history());
    // The history may have grown, so the next Up or Down starts afresh instead of from an old
    // position.
    recall_->reset();
    // With notes switched off an empty note is still passed on, which clears the one left by the
    // previous result.
    showNote(host_.showsReadingNotes() ? notes_.find(engine_, typed, engine_.workText)
                                       : ReadingNote{});
}

void ShortQV::showNote(const ReadingNote& note) {
    // Results in the note as this window shows results: unchanged.
    const ResultFormatter unchanged = [](const std::u16string& result) { return result; };
    const std::u16string_view hint = u"View > Formulas as Units";
    // Both texts say the same and differ in what separates the sentences: a line break for the
    // tooltip, a blank for the accessible description.
    txtRezNovi_->setNote(QString::fromStdU16String(noteText(note, unchanged, hint, u"\n")),
                         QString::fromStdU16String(noteText(note, unchanged, hint, u" ")));
}

bool ShortQV::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtUnosShort_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                cmdJednako_Click();
                // Returning true ends the handling of the key, so the field does not process it a
                // second time.
                return true;
            case Qt::Key_Escape:
                // Escape empties the window but does not close it. The note is cleared separately,
                // because clearing the field's text does not touch it.
                txtUnosShort_->clear();
                txtRezNovi_->clear();
                showNote({});
                return true;
            default:
                break;
        }
    }
    // Other keys, and events of other objects, take the normal route, so typing and the recall
    // keys still reach the field.
    return QWidget::eventFilter(watched, event);
}

// The texts are handed over while the fields still exist; accepting the close then lets the window
// delete itself.
void ShortQV::closeEvent(QCloseEvent* event) {
    // The whole texts: the result field only paints a long result shortened.
    host_.returnFromCompact(txtUnosShort_->wholeText(), txtRezNovi_->wholeText());
    event->accept();
}

}  // namespace quorvane
