#include "main_window/constants_caption.h"

#include <algorithm>

namespace quorvane {

std::optional<QString> customConstantCaption(const QString& path) {
    const qsizetype nameStart =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype length = path.size() - nameStart - 4;
    if (length < 0) return std::nullopt;
    return path.mid(nameStart, length);
}

}  // namespace quorvane
