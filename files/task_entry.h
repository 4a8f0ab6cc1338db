#pragma once

#include <string_view>

namespace quorvane {

// The entry of a task-file line: the text before its first "=", or the whole line.
// Nothing is trimmed; the normalizer drops the blanks. So a history line
// "H2O = 18.01528" reads back as the entry "H2O ".
constexpr std::u16string_view taskEntry(std::u16string_view line) {
    return line.substr(0, line.find(u'='));
}

}  // namespace quorvane
