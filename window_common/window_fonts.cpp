#include "window_common/window_fonts.h"

#include <QStringList>

namespace quorvane {

QFont sansSerif(qreal pointSize, bool bold) {
    QFont font;
    // Where the design's font is missing, an Arial-metric sans keeps captions
    // and the help text's lines near the widths they were laid out for.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace quorvane
