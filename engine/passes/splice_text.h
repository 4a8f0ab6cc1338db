#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// A text kept as a gap buffer. The evaluator rewrites its text one operation at
// a time, and the operations of a pass (and the bracket groups of a text)
// follow each other from left to right, so moving the gap to each splice costs
// only the distance from the previous one: long texts stay linear instead of
// copying their whole tail at every step.
class SpliceText {
  public:
    static constexpr std::size_t npos = std::u16string::npos;

    void assign(std::u16string_view text);
    std::size_t size() const { return buffer_.size() - gapLength_; }
    char16_t operator[](std::size_t i) const {
        return i < gapStart_ ? buffer_[i] : buffer_[i + gapLength_];
    }
    // The first `c` at or after `from`, or npos.
    std::size_t find(char16_t c, std::size_t from) const;
    // The last `c` before `before`, or npos.
    std::size_t findBefore(char16_t c, std::size_t before) const;
    void replace(std::size_t pos, std::size_t count, std::u16string_view with);
    // Copies `count` characters from `pos` into `out` (replacing its contents).
    void copy(std::size_t pos, std::size_t count, std::u16string& out) const;
    // The `count` characters from `pos`: a view into the text when they lie on
    // one side of the gap, otherwise copied into `scratch`.
    std::u16string_view view(std::size_t pos, std::size_t count, std::u16string& scratch) const;

  private:
    void moveGapTo(std::size_t pos);

    std::u16string buffer_;
    std::size_t gapStart_ = 0;
    std::size_t gapLength_ = 0;
};

// The index of the first occurrence of one character in a SpliceText, kept up
// to date across splices so that "where is the first '+'?" costs nothing on a
// long text.
class FirstOccurrence {
  public:
    FirstOccurrence(const SpliceText& text, char16_t c) : text_(text), c_(c) {
        position_ = text.find(c, 0);
    }
    std::size_t position() const { return position_; }
    // Call after text.replace(pos, removed, inserted).
    void afterReplace(std::size_t pos, std::size_t removed, std::u16string_view inserted);

  private:
    const SpliceText& text_;
    char16_t c_;
    std::size_t position_;
};

}  // namespace quorvane
