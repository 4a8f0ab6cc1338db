#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace quorvane {

// Characters for the end of a string, gathered in a small buffer and appended
// to it in one go when the buffer fills and when the AppendBuffer goes. Each
// push_back or append of a few characters costs a string tens of instructions
// (its length, its room, a copy call); over a task file texts such as the
// exact-mass line are made of many such pieces for every line.
// `Text` is std::u16string or std::string (ASCII characters are put into it).
template <typename Text>
class AppendBuffer {
  public:
    using Char = typename Text::value_type;
    // The most characters room() gives at once.
    static constexpr std::size_t kRoom = 256;

    explicit AppendBuffer(Text& out) : out_(out) {}
    ~AppendBuffer() { flush(); }
    AppendBuffer(const AppendBuffer&) = delete;
    AppendBuffer& operator=(const AppendBuffer&) = delete;

    void put(Char c) {
        if (used_ == kRoom) flush();
        buffer_[used_++] = c;
    }
    // A text of ASCII characters (or UTF-16 ones for a std::u16string).
    template <typename Piece>
    void put(std::basic_string_view<Piece> text) {
        if (text.size() > kRoom) {
            flush();
            for (const Piece c : text) out_.push_back(static_cast<Char>(c));
            return;
        }
        Char* to = room(text.size());
        if constexpr (std::is_same_v<Piece, Char>) {
            std::memcpy(to, text.data(), text.size() * sizeof(Char));
            to += text.size();
        } else {
            for (const Piece c : text) *to++ = static_cast<Char>(c);
        }
        wrote(to);
    }

    // Room for `size` characters (at most kRoom) at the end: write them through
    // the pointer, then hand wrote() the end of what was written. Characters
    // written through a local pointer are not read back from memory each time,
    // as those stored through a member might be.
    Char* room(std::size_t size) {
        if (size > kRoom - used_) flush();
        return buffer_ + used_;
    }
    void wrote(const Char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

    void flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }

  private:
    Text& out_;
    Char buffer_[kRoom];
    std::size_t used_ = 0;
};

}  // namespace quorvane
