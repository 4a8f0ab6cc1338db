/*
 * Works out what Tab offers for the letters before the cursor and what it then types.
 * completionFor cuts the word off the text, gathers the element symbols it begins and, on an
 * otherwise blank line, the commands. completedWord takes that Completion and returns the
 * replacement, or nothing when the candidates only can be listed. Letters are ASCII here, so
 * digits, brackets and bytes of multi-byte characters end a word.
 */
#include "cli/completion.h"

#include <algorithm>

#include "engine/elements/elements.h"

namespace quorvane::cli {
namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

char lower(char c) {
    return isCapital(c) ? char(c - 'A' + 'a') : c;
}

// Every symbol the element table answers, in alphabetical order; "E" is the
// exponent, not an element.
const std::vector<std::string>& elementSymbols() {
    // Built by the first call by trying 26 single letters and 676 pairs against the table, then
    // shared by later calls.
    static const std::vector<std::string> symbols = [] {
        std::vector<std::string> found;
        for (char first = 'A'; first <= 'Z'; ++first) {
            // One letter, then the two-letter symbols it begins.
            std::u16string symbol(1, char16_t(first));
            if (atomicMassValueOf(symbol)) found.emplace_back(1, first);
            for (char second = 'a'; second <= 'z'; ++second) {
                symbol.resize(1);
                symbol.push_back(char16_t(second));
                if (atomicMassValueOf(symbol)) found.push_back({first, second});
            }
        }
        return found;
    }();
    return symbols;
}

bool beginsCaseBlind(std::string_view text, std::string_view start) {
    if (start.size() > text.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (lower(text[i]) != lower(start[i])) return false;
    }
    return true;
}

}  // namespace

Completion completionFor(std::string_view beforeCursor) {
    std::size_t start = beforeCursor.size();
    while (start > 0 && isLetter(beforeCursor[start - 1])) --start;
    const std::string_view letters = beforeCursor.substr(start);
    std::size_t capital = letters.size();
    while (capital > 0 && !isCapital(letters[capital - 1])) --capital;
    // `capital` is one past the last capital, hence the minus one: "2NaC" gives the letters "NaC",
    // capital 3 and the word "C".
    const std::string_view word = capital > 0 ? letters.substr(capital - 1) : letters;

    Completion completion;
    completion.wordLength = word.size();
    for (const std::string& symbol : elementSymbols()) {
        // An empty word begins every symbol, so Tab after a digit or a blank offers them all.
        if (beginsCaseBlind(symbol, word)) completion.candidates.push_back(symbol);
    }
    const std::string_view before = beforeCursor.substr(0, beforeCursor.size() - word.size());
    // Judged on the text before the word, not before the letters: in "Nah" the word is "Nah", but
    // in "NaH" it is "H" with "Na" before it, so no command is offered.
    const bool lineStart = before.find_first_not_of(" \t") == std::string_view::npos;
    if (lineStart) {
        for (const std::string_view command : kCommands) {
            if (command.substr(0, word.size()) == word) completion.candidates.emplace_back(command);
        }
    }
    return completion;
}

std::string completedWord(const Completion& completion) {
    const std::vector<std::string>& candidates = completion.candidates;
    if (candidates.empty()) return {};
    // Returned even when no longer than the word, since it may still correct the case: "cl"
    // becomes "Cl".
    if (candidates.size() == 1) return candidates.front();
    std::string shared = candidates.front();
    for (const std::string& candidate : candidates) {
        const auto difference =
            std::mismatch(shared.begin(), shared.end(), candidate.begin(), candidate.end());
        // The comparison minds case, so "H" and "help" share nothing. It stops at the shorter
        // text, and `shared` can only shrink.
        shared.erase(difference.first, shared.end());
    }
    return shared.size() > completion.wordLength ? shared : std::string();
}

}  // namespace quorvane::cli
