/*
 * Shows a long text as a short part between ellipses and carries edits of that part back to the
 * whole. setWhole() and reveal() pick the part through placeAround(), which sets offset_ and
 * length_ and then rebuilds shown_; the position mappings read the same fields. takeEdit()
 * compares the edited text with shown_, so shown_ must be what the line edit held before the edit.
 */
#include "window_common/folded_text.h"

#include <algorithm>

namespace quorvane {

namespace {

// Moves `position` off the middle of a surrogate pair, towards the start.
int notInsidePair(const QString& text, int position) {
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate()) {
        return position - 1;
    }
    return position;
}

struct Edit {
    int from;  // [from, to) of the text before the edit ...
    int to;
    QString inserted;  // ... became this
};

int commonStart(const QString& a, const QString& b, int most) {
    int n = 0;
    while (n < most && a[n] == b[n]) ++n;
    return n;
}

int commonEnd(const QString& a, const QString& b, int most) {
    int n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

// The one contiguous change that turns `before` into `after`. A caret that
// stands just after the change (typing) or where it was (a deletion) decides
// where a change between equal characters took place.
Edit findEdit(const QString& before, const QString& after, int caret) {
    const int n = int(before.size());
    const int m = int(after.size());
    const int end = m - caret;
    // The caret is trusted only if all the text after it also ended the old text. With a second
    // ellipsis typed before the trailing one, caret 12 of 13 leaves a tail of 1, so the insertion
    // is at 11, inside the text; a plain comparison from the start would put it at 12, past the
    // trailing ellipsis.
    if (caret >= 0 && end >= 0 && end <= n && commonEnd(before, after, end) == end) {
        const int start = commonStart(before, after, std::min(caret, n - end));
        return {start, n - end, after.mid(start, m - start - end)};
    }
    const int start = commonStart(before, after, std::min(n, m));
    // Limited to what the common start left over, so that the two never overlap in repeated
    // characters.
    const int tail = commonEnd(before, after, std::min(n, m) - start);
    return {start, n - tail, after.mid(start, m - start - tail)};
}

}  // namespace

QString shownPart(const QString& text, int shownLength) {
    if (text.size() <= shownLength) return text;
    return text.left(notInsidePair(text, shownLength)) + FoldedText::kEllipsis;
}

void FoldedText::setWhole(const QString& text, int position) {
    whole_ = text;
    placeAround(position, position);
}

bool FoldedText::reveal(int start, int end) {
    if (start >= offset_ && end <= offset_ + length_) return false;
    const QString before = shown_;
    placeAround(start, end);
    return shown_ != before;
}

void FoldedText::placeAround(int start, int end) {
    const int size = int(whole_.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    if (size <= shownLength_) {
        offset_ = 0;
        length_ = size;
    } else {
        const int room = shownLength_ - (end - start);
        // Centres the stretch, but keeps the part inside the text; a stretch too long for it is
        // shown from its start.
        const int offset = room <= 0 ? start : std::clamp(start - room / 2, 0, size - shownLength_);
        offset_ = notInsidePair(whole_, offset);
        length_ = notInsidePair(whole_, offset_ + shownLength_) - offset_;
    }
    makeShown();
}

void FoldedText::makeShown() {
    shown_.clear();
    if (leading()) shown_ += kEllipsis;
    shown_ += QStringView(whole_).mid(offset_, length_);
    if (offset_ + length_ < whole_.size()) shown_ += kEllipsis;
}

int FoldedText::toWhole(int shownPosition) const {
    const int lead = leading() ? 1 : 0;
    // Before a leading ellipsis is the start of the whole text, not of the part.
    if (shownPosition <= 0) return 0;
    const int inPart = shownPosition - lead;
    if (inPart <= length_) return offset_ + std::max(inPart, 0);
    return int(whole_.size());
}

int FoldedText::toShown(int wholePosition) const {
    const int lead = leading() ? 1 : 0;
    if (wholePosition < offset_) return 0;
    if (wholePosition <= offset_ + length_) return lead + wholePosition - offset_;
    return int(shown_.size());
}

std::optional<int> FoldedText::takeEdit(const QString& edited, int caret) {
    const Edit edit = findEdit(shown_, edited, caret);
    const int lead = leading() ? 1 : 0;
    const bool wasFolded = isFolded();
    // Both ends must be mapped before whole_ changes, because toWhole() depends on its size. An
    // edit that takes in an ellipsis so covers all the text hidden behind it.
    const int from = toWhole(edit.from);
    const int to = toWhole(edit.to);
    whole_.replace(from, to - from, edit.inserted);
    const int grown = int(edit.inserted.size()) - (to - from);
    const bool insidePart = edit.from >= lead && edit.to <= lead + length_;
    const bool nowFits = whole_.size() <= shownLength_;
    // The part can stay only if no ellipsis was touched, it is still short enough, and a folded
    // text hasn't become short enough to show in full.
    if (insidePart && length_ + grown <= shownLength_ && !(wasFolded && nowFits)) {
        length_ += grown;
        shown_ = edited;
        return std::nullopt;
    }
    // An ellipsis was edited, the part grew too long, or the whole text fits
    // again: show the part around the caret.
    const int wholeCaret = from + int(edit.inserted.size());
    placeAround(wholeCaret, wholeCaret);
    return wholeCaret;
}

}  // namespace quorvane
