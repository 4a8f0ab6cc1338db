#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::cli {

// What Tab offers in the terminal calculator for the word before the cursor.
struct Completion {
    std::size_t wordLength = 0;           // bytes before the cursor that a choice replaces
    std::vector<std::string> candidates;  // the choices, in order
};

// The word is the letters before the cursor from the last capital among them
// (so "NaC" offers what follows "C"), or all of them when none is a capital
// (lower-case entries are read so too). It is offered the element symbols it
// begins, in either case ("cl" is Cl), and at the start of the line the
// commands it begins, in lower case.
Completion completionFor(std::string_view beforeCursor);

// What replaces the word: the one candidate, or the longest beginning that all
// candidates share when it is longer than the word; empty when Tab has only
// the list of candidates to show.
std::string completedWord(const Completion& completion);

// The terminal calculator's commands.
inline constexpr std::string_view kCommands[] = {"exit", "help", "quit"};

}  // namespace quorvane::cli
