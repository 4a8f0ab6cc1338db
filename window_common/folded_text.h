#pragma once

#include <QString>
#include <optional>

namespace quorvane {

// The beginning of `text` as a list or a tooltip shows it: the whole text
// when it is at most `shownLength` characters long, else that many followed
// by an ellipsis, so that no more than a screenful is ever laid out.
QString shownPart(const QString& text, int shownLength);

// A text of any length and the part of it that a one-line field shows: at
// most `shownLength` characters of it, with an ellipsis "…" for each part
// left out before or after. Positions in the shown text map to positions in
// the whole text, each ellipsis standing for all it leaves out, and an edit
// of the shown text becomes the same edit of the whole.
class FoldedText {
  public:
    static constexpr QChar kEllipsis = QChar(0x2026);

    explicit FoldedText(int shownLength) : shownLength_(shownLength) {}

    const QString& whole() const { return whole_; }
    const QString& shown() const { return shown_; }
    bool isFolded() const { return offset_ > 0 || length_ < whole_.size(); }

    // Takes `text` as the whole, showing the part around `position`.
    void setWhole(const QString& text, int position);
    // Shows the part around [start, end] (its start when it is longer than
    // the part shown); true when the shown text changed.
    bool reveal(int start, int end);

    int toWhole(int shownPosition) const;
    // The shown position of `wholePosition`; one that is left out maps to
    // the side of its ellipsis that lies nearer the text's start.
    int toShown(int wholePosition) const;

    // The shown text was edited into `edited`, with the caret now at `caret`
    // in it: the whole text takes the same edit. When the edit reached into
    // a left-out part, or the shown part grew too long, another part is
    // shown: the whole position of the caret is returned, and `shown()`
    // differs from `edited`.
    std::optional<int> takeEdit(const QString& edited, int caret);

  private:
    bool leading() const { return offset_ > 0; }
    void placeAround(int start, int end);
    void makeShown();

    int shownLength_;
    QString whole_;
    QString shown_;
    int offset_ = 0;  // where the shown part starts in the whole text
    int length_ = 0;  // how much of the whole text it shows
};

}  // namespace quorvane
