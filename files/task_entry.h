#pragma once

#include <string_view>

namespace quorvane {

// The entry of a task-file line: the text before its first "=", or the whole line.
// Nothing is trimmed; the normalizer drops the blanks. So a history line
// "H2O = 18.01528" reads back as the entry "H2O ".
constexpr std::u16string_view taskEntry(std::u16string_view line) {
    return line.substr(0, line.find(u'='));
}

// A line whose first character other than a blank or a tab is "#" is a comment:
// it is neither calculated nor added to the history. History files read back as
// before: their entries are normalized, and the normalizer drops every "#".
constexpr bool isTaskComment(std::u16string_view line) {
    const std::size_t first = line.find_first_not_of(u" \t");
    return first != std::u16string_view::npos && line[first] == u'#';
}

}  // namespace quorvane
