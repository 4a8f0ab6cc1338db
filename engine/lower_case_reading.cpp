#include "engine/lower_case_reading.h"

#include <algorithm>
#include <vector>

#include "engine/char_classes.h"
#include "engine/element_table.h"
#include "engine/engine.h"
#include "engine/upper_case.h"

namespace quorvane {
namespace {

constexpr char16_t toLowerAscii(char16_t c) {
    return isUpper(c) ? static_cast<char16_t>(c + 0x20) : c;
}

// Two-letter symbols that are also two one-letter symbols a chemist types in
// lower case: "co" is carbon monoxide more often than cobalt.
constexpr std::u16string_view kAlsoTwoSymbols[] = {u"Co", u"No", u"Po", u"Ho",
                                                   u"Hf", u"Cf", u"Hs", u"Bh"};

bool isAlsoTwoSymbols(std::u16string_view symbol) {
    return std::find(std::begin(kAlsoTwoSymbols), std::end(kAlsoTwoSymbols), symbol) !=
           std::end(kAlsoTwoSymbols);
}

// A symbol a run may be read or split into: one of the elements, neither the
// exponent's "E" nor "D". Both weights hold the same symbols.
bool isUsableSymbol(std::u16string_view symbol) {
    return isElementSymbol(symbol);
}

// What the normalizer makes of each letter of a run.
enum class Role {
    SymbolStart,   // written as a capital: a symbol starts
    SecondLetter,  // kept small after a capital of the run
    Completes,     // kept small after the capital before the run
    Marker,        // part of "ln" or "log"
};

struct RunReading {
    std::vector<Role> roles;
    bool unreadable = false;  // a lacking symbol, or a logarithm among the letters
    bool split = false;       // a symbol was split into two one-letter symbols
};

std::u16string symbolAt(std::u16string_view letters, const std::vector<Role>& roles,
                        std::size_t at) {
    std::u16string symbol(1, toUpperWestern(letters[at]));
    if (at + 1 < letters.size() && roles[at + 1] == Role::SecondLetter) {
        symbol.push_back(letters[at + 1]);
    }
    return symbol;
}

// The normalizer's case rules over the run typed[begin, end): a letter after a
// capital keeps its case, any other letter becomes a capital; "ln" and "lo"
// make a logarithm ("lo" takes the character after it too).
RunReading readLowerRun(std::u16string_view typed, std::size_t begin, std::size_t end,
                        char16_t capitalBefore) {
    const std::u16string_view letters = typed.substr(begin, end - begin);
    RunReading reading;
    reading.roles.resize(letters.size(), Role::SymbolStart);
    bool afterCapital = capitalBefore != 0;
    for (std::size_t i = 0; i < letters.size();) {
        const char16_t next = begin + i + 1 < typed.size() ? typed[begin + i + 1] : 0;
        if (letters[i] == u'l' && (next == u'n' || next == u'o')) {
            const std::size_t taken = next == u'n' ? 2 : 3;
            for (std::size_t k = i; k < std::min(i + taken, letters.size()); ++k) {
                reading.roles[k] = Role::Marker;
            }
            reading.unreadable = true;
            i += taken;
            afterCapital = false;
            continue;
        }
        if (afterCapital) {
            reading.roles[i] = i == 0 ? Role::Completes : Role::SecondLetter;
            afterCapital = false;
        } else {
            afterCapital = true;
        }
        ++i;
    }
    if (!letters.empty() && reading.roles[0] == Role::Completes) {
        const std::u16string completed{capitalBefore, letters[0]};
        if (!isUsableSymbol(completed)) reading.unreadable = true;
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (reading.roles[i] != Role::SymbolStart) continue;
        const std::u16string symbol = symbolAt(letters, reading.roles, i);
        if (isAlsoTwoSymbols(symbol)) {
            reading.roles[i + 1] = Role::SymbolStart;
            reading.split = true;
            continue;  // both halves are usable symbols
        }
        if (!isUsableSymbol(symbol)) reading.unreadable = true;
    }
    return reading;
}

// The run's letters split into usable symbols, the symbols of `reading` kept
// in place where possible (see lowerCaseReading). Every split of a suffix is
// ranked the same way whatever comes before it, so the best split of each
// suffix is found once, from the end.
std::optional<std::u16string> splitIntoSymbols(std::u16string_view letters,
                                               const std::vector<Role>& reading) {
    const std::size_t n = letters.size();
    std::vector<std::u16string> readAt(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (reading[i] == Role::SymbolStart) readAt[i] = symbolAt(letters, reading, i);
    }
    struct Best {
        bool found = false;
        std::size_t kept = 0;
        std::size_t symbols = 0;
        std::size_t firstLength = 0;
    };
    auto better = [](const Best& a, const Best& b) {
        if (!b.found) return true;
        if (a.kept != b.kept) return a.kept > b.kept;
        if (a.symbols != b.symbols) return a.symbols > b.symbols;
        return a.firstLength < b.firstLength;
    };
    std::vector<Best> best(n + 1);
    best[n].found = true;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t length = 1; length <= 2 && i + length <= n; ++length) {
            std::u16string symbol(1, toUpperWestern(letters[i]));
            if (length == 2) symbol.push_back(toLowerAscii(letters[i + 1]));
            const Best& rest = best[i + length];
            if (!rest.found || !isUsableSymbol(symbol)) continue;
            const Best candidate{true, rest.kept + (readAt[i] == symbol ? 1 : 0), rest.symbols + 1,
                                 length};
            if (better(candidate, best[i])) best[i] = candidate;
        }
    }
    if (!best[0].found) return std::nullopt;
    std::u16string split;
    for (std::size_t i = 0; i < n; i += best[i].firstLength) {
        split.push_back(toUpperWestern(letters[i]));
        if (best[i].firstLength == 2) split.push_back(toLowerAscii(letters[i + 1]));
    }
    return split;
}

// The run written with the case of its reading.
std::u16string writtenAsRead(std::u16string_view letters, const std::vector<Role>& roles) {
    std::u16string written(letters);
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (roles[i] == Role::SymbolStart) written[i] = toUpperWestern(written[i]);
    }
    return written;
}

bool isDroppedByNormalizer(char16_t c) {
    return c < 36 || c == u'$' || c == u'\u00A5' || c == u'\u00A3' || (c >= u':' && c <= u'@');
}

// An operator after which the normalizer reads on as at the start: the next
// letter becomes a capital whatever came before. (A "+" after "E" may be an
// exponent's, which leaves the "E" as the character before.)
bool startsAfresh(std::u16string_view typed, std::size_t i) {
    const char16_t c = typed[i];
    if (c == u'*' || c == u'/' || c == u'^') return true;
    return c == u'+' && !(i > 0 && (typed[i - 1] == u'E' || typed[i - 1] == u'e'));
}

// The capital the normalizer wrote last before a run of small letters, which
// the run's first letter completes when there is one. Most runs follow a
// character that tells at once; the others ask the normalizer, from the last
// operator after which it reads afresh, within a budget of characters so that
// no entry costs more than a few passes over it.
class CapitalBefore {
  public:
    CapitalBefore(std::u16string_view typed, Engine& scratch) : typed_(typed), scratch_(scratch) {}

    char16_t at(std::size_t begin) {
        std::size_t q = begin;
        while (q > 0 && isDroppedByNormalizer(typed_[q - 1])) --q;
        if (q == 0) return 0;
        const char16_t c = typed_[q - 1];
        const bool afterCapital = q == begin;
        // A capital is written as typed unless "lo" took it: "loC".
        const bool takenByLog = q >= 3 && typed_[q - 3] == u'l' && typed_[q - 2] == u'o';
        if (isUpper(c) && !takenByLog) return c;
        // Written as typed, taken by "lo", or written as "^", "1*-" or "(":
        // never a capital.
        constexpr std::u16string_view kNeverCapital = u"0123456789.,(*/^-[{]}";
        if (kNeverCapital.find(c) != std::u16string_view::npos) return 0;
        // A "+" goes or stays; only an exponent's leaves a capital "E" before it.
        if (c == u'+' && !(q >= 2 && (typed_[q - 2] == u'E' || typed_[q - 2] == u'e'))) return 0;
        // ")" stays unless it closes an empty "(" that vanishes with it.
        if (c == u')' && !(q >= 2 && (typed_[q - 2] == u'(' || typed_[q - 2] == u'[' ||
                                      typed_[q - 2] == u'{'))) {
            return 0;
        }
        // The last letter of the run before, a few blanks back.
        if (isLower(c) && !afterCapital && q == previousRunEnd_) return previousRunCapital_;
        return asked(begin);
    }

    // What the run typed[begin, end) left as the last character written.
    void ranTo(std::size_t end, char16_t lastCapital) {
        previousRunEnd_ = end;
        previousRunCapital_ = lastCapital;
    }

  private:
    static constexpr std::size_t kBudget = 4 * kLongestEvaluatedText;

    char16_t asked(std::size_t begin) {
        std::size_t from = begin;
        while (from > 0 && !startsAfresh(typed_, from - 1) && begin - from <= budget_) --from;
        if (begin - from > budget_) {
            budget_ = 0;  // spent: from here on taken for no capital
            return 0;
        }
        budget_ -= begin - from;
        scratch_.workText.assign(typed_.substr(from, begin - from));
        scratch_.workText.push_back(u'a');
        scratch_.normalizeEntry();
        const std::u16string& marked = scratch_.markedText;
        const std::size_t probe = marked.find_last_of(u"aA");
        if (probe == std::u16string::npos || probe == 0 || marked[probe] != u'a') return 0;
        return isUpper(marked[probe - 1]) ? marked[probe - 1] : 0;
    }

    std::u16string_view typed_;
    Engine& scratch_;
    std::size_t budget_ = kBudget;
    std::size_t previousRunEnd_ = std::u16string_view::npos;
    char16_t previousRunCapital_ = 0;
};

std::size_t endOfRun(std::u16string_view typed, std::size_t begin, bool (*inRun)(char16_t)) {
    std::size_t end = begin;
    while (end < typed.size() && inRun(typed[end])) ++end;
    return end;
}

bool isSmallLetter(char16_t c) {
    return isLower(c);
}
bool isCapitalLetter(char16_t c) {
    return isUpper(c);
}

// A run of one small letter after a capital that completes a usable symbol
// ("Na", "Cl"): the most common run of all, read as typed.
bool completesUsableSymbol(std::u16string_view typed, std::size_t begin, std::size_t end) {
    if (end != begin + 1 || begin == 0 || !isUpper(typed[begin - 1])) return false;
    if (begin >= 3 && typed[begin - 3] == u'l' && typed[begin - 2] == u'o') return false;
    const std::u16string_view symbol = typed.substr(begin - 1, 2);
    return !isAlsoTwoSymbols(symbol) && isUsableSymbol(symbol);
}

}  // namespace

std::optional<std::u16string> lowerCaseReading(std::u16string_view typed, Engine& scratch) {
    std::optional<std::u16string> reread;
    auto rewrite = [&](std::size_t begin, const std::u16string& written) {
        if (!reread) reread.emplace(typed);
        reread->replace(begin, written.size(), written);
    };
    CapitalBefore capitalBefore(typed, scratch);
    for (std::size_t begin = 0; begin < typed.size();) {
        const char16_t c = typed[begin];
        if (isLower(c)) {
            const std::size_t end = endOfRun(typed, begin, isSmallLetter);
            const std::u16string_view letters = typed.substr(begin, end - begin);
            if (completesUsableSymbol(typed, begin, end)) {
                capitalBefore.ranTo(end, 0);
            } else {
                const RunReading reading = readLowerRun(typed, begin, end, capitalBefore.at(begin));
                const bool endsWithCapital = reading.roles.back() == Role::SymbolStart;
                capitalBefore.ranTo(end, endsWithCapital ? toUpperWestern(letters.back()) : 0);
                std::optional<std::u16string> written;
                if (letters == u"ln" || letters == u"log") {
                    // a logarithm on its own
                } else if (reading.unreadable) {
                    written = splitIntoSymbols(letters, reading.roles);
                } else if (reading.split) {
                    written = writtenAsRead(letters, reading.roles);
                }
                if (written) rewrite(begin, *written);
            }
            begin = end;
        } else if (isUpper(c)) {
            const std::size_t end = endOfRun(typed, begin, isCapitalLetter);
            const bool alone = (begin == 0 || !isLower(typed[begin - 1])) &&
                               (end == typed.size() || !isLower(typed[end]));
            const std::u16string_view capitals = typed.substr(begin, end - begin);
            // Capitals typed as such mean what they say where the table has
            // them: "D" is deuterium (decision 17), so CD3OD and ND3 are left
            // as they are, not split into cadmium and neodymium.
            const bool lacking = std::any_of(capitals.begin(), capitals.end(), [](char16_t l) {
                const std::u16string_view symbol(&l, 1);
                return symbol == u"E" || !elementTableHolds(symbol);
            });
            if (alone && lacking) {
                std::u16string letters(capitals);
                for (char16_t& l : letters) l = toLowerAscii(l);
                const std::vector<Role> reading(letters.size(), Role::SymbolStart);
                if (auto written = splitIntoSymbols(letters, reading)) {
                    rewrite(begin, *written);
                }
            }
            begin = end;
        } else {
            ++begin;
        }
    }
    return reread;
}

}  // namespace quorvane
