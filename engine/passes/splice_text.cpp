/*
 * Keeps a text with a movable gap in its buffer, so that repeated replacements near each other
 * shift few characters. Callers use positions in the text without the gap; those at or after
 * `gapStart_` have `gapLength_` added to reach the buffer. The second class keeps the first
 * position of one character up to date across replacements, mostly without a new search.
 */
#include "engine/passes/splice_text.h"

#include <algorithm>

namespace quorvane {

void SpliceText::assign(std::u16string_view text) {
    buffer_.assign(text);
    gapStart_ = buffer_.size();
    gapLength_ = 0;
}

std::size_t SpliceText::find(char16_t c, std::size_t from) const {
    const std::u16string_view all(buffer_);
    if (from < gapStart_) {
        const std::size_t hit = all.substr(0, gapStart_).find(c, from);
        if (hit != npos) return hit;
        // Nothing was found before the gap, so the search goes on just behind it; the gap's
        // leftover characters must not be matched.
        from = gapStart_;
    }
    const std::size_t hit = all.find(c, from + gapLength_);
    return hit == npos ? npos : hit - gapLength_;
}

std::size_t SpliceText::findBefore(char16_t c, std::size_t before) const {
    for (std::size_t i = before; i > 0; --i) {
        if ((*this)[i - 1] == c) return i - 1;
    }
    return npos;
}

void SpliceText::moveGapTo(std::size_t pos) {
    if (pos < gapStart_) {
        // The ranges may overlap: moving right needs the copy from the back, moving left the one
        // from the front.
        std::copy_backward(buffer_.begin() + static_cast<std::ptrdiff_t>(pos),
                           buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                           buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gapLength_));
    } else if (pos > gapStart_) {
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gapLength_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(pos + gapLength_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
    }
    gapStart_ = pos;
}

// The removed characters simply join the gap, and the new text is written over its start. `with`
// must not point into this buffer, which is shifted and may be reallocated before it is read.
void SpliceText::replace(std::size_t pos, std::size_t count, std::u16string_view with) {
    moveGapTo(pos);
    gapLength_ += count;
    if (gapLength_ < with.size()) {
        // Grow the gap by at least the text's size, so growth stays amortised.
        const std::size_t grow = std::max(with.size() - gapLength_ + 64, buffer_.size() / 2);
        buffer_.insert(gapStart_ + gapLength_, grow, u'\0');
        gapLength_ += grow;
    }
    std::copy(with.begin(), with.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
    gapStart_ += with.size();
    gapLength_ -= with.size();
}

void SpliceText::copy(std::size_t pos, std::size_t count, std::u16string& out) const {
    out.clear();
    const std::u16string_view all(buffer_);
    if (pos < gapStart_) {
        const std::size_t before = std::min(count, gapStart_ - pos);
        out.append(all.substr(pos, before));
        pos += before;
        count -= before;
    }
    if (count > 0) out.append(all.substr(pos + gapLength_, count));
}

// Copies into `scratch` only when the range spans the gap. The result holds until the text or
// `scratch` changes.
std::u16string_view SpliceText::view(std::size_t pos, std::size_t count,
                                     std::u16string& scratch) const {
    const std::u16string_view all(buffer_);
    if (pos + count <= gapStart_) return all.substr(pos, count);
    if (pos >= gapStart_) return all.substr(pos + gapLength_, count);
    copy(pos, count, scratch);
    return scratch;
}

// Call this after the replacement, since the search below reads the new text.
void FirstOccurrence::afterReplace(std::size_t pos, std::size_t removed,
                                   std::u16string_view inserted) {
    if (position_ != SpliceText::npos && position_ < pos) return;  // before the splice: unchanged
    const std::size_t inText = inserted.find(c_);
    if (inText != std::u16string_view::npos) {
        position_ = pos + inText;
    } else if (position_ == SpliceText::npos) {
        // None before and none inserted: none after either, the tail is unchanged.
    } else if (position_ >= pos + removed) {
        // With position 9, a splice at 4, 3 removed and 5 inserted, the new position is 11.
        position_ = position_ - removed + inserted.size();
    } else {
        position_ = text_.find(c_, pos + inserted.size());  // it was in the removed part
    }
}

}  // namespace quorvane
