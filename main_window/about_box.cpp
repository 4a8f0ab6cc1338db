#include "main_window/about_box.h"

namespace quorvane {

QString aboutTitle() {
    return QStringLiteral(" Belko.  -  Quorvane");
}

QString aboutText() {
    static const char* const kLines[] = {
        "Quorvane 1.6",
        "",
        "The Quorvane developers",
        "Quorvane project",
        "Molar mass calculator for chemists",
        "No postal address: please write through the page below",
        "",
        "URL: https://github.com/quorvane/quorvane",
        "E-mail: none; the page above takes questions and reports",
    };
    QString text;
    for (const char* line : kLines) text += QString::fromLatin1(line) + QStringLiteral("\r\n");
    return text;
}

}  // namespace quorvane
