#pragma once

#include <QString>

namespace quorvane {

// The About box's title and its nine lines, each ended by CR LF.
QString aboutTitle();
QString aboutText();

}  // namespace quorvane
