/*
 * Splits a text at its line breaks in one pass, keeping empty lines between them.
 */
#include "window_common/pasted_lines.h"

namespace quorvane {

QStringList pastedLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') {
            ++i;
            continue;
        }
        lines << text.mid(start, i - start);
        i += c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
        start = i;
    }
    // After "a\n" start equals the size and no line is added; an empty text still gives one empty
    // line.
    if (start < text.size() || lines.isEmpty()) lines << text.mid(start);
    return lines;
}

}  // namespace quorvane
