#include "main_window/about_box.h"

#include "quorvane/version.h"

namespace quorvane {

QString aboutTitle() {
    return QStringLiteral(" Belko.  -  Quorvane");
}

QString aboutText() {
    static const char* const kLines[] = {
        "Quorvane " QUORVANE_SHORT_VERSION,
        "",
        "The Quorvane developers",
        "Quorvane project",
        "Molar mass calculator for chemists",
        "No postal address",
        "",
        // Addresses under the domain reserved for examples: the project has no
        // site or mailbox of its own yet, and must not name somebody else's.
        "URL: https://www.example.org/quorvane",
        "E-mail: quorvane@example.org",
    };
    QString text;
    for (const char* line : kLines) text += QString::fromLatin1(line) + QStringLiteral("\r\n");
    return text;
}

}  // namespace quorvane
