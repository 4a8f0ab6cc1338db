#pragma once

#include <QString>
#include <optional>

namespace quorvane {

// The caption of the custom constants button for a chosen file: the name after
// the last folder separator without its last four characters, which are the
// extension and its dot when the extension has three letters
// ("/data/Acid.con" -> "Acid", "Table.text" -> "Table.", "ab.c" -> "").
// Both "/" and "\" count as separators, so a name carrying either works.
// Nothing when the name has fewer than four characters ("a.c").
std::optional<QString> customConstantCaption(const QString& path);

}  // namespace quorvane
