#include <QApplication>
#include <QLocale>

#include "engine/engine.h"
#include "main_window/program_icon.h"
#include "main_window/vardelt.h"
#include "platform/locale_separators.h"
#include "platform/qt_dialogs.h"
#include "quorvane/version.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_SHORT_VERSION));
    QApplication::setWindowIcon(quorvane::programIcon());

    const QLocale locale;
    quorvane::Engine engine(quorvane::decimalSeparator(locale));
    quorvane::QtDialogs dialogs;
    quorvane::Vardelt window(engine, dialogs,
                             quorvane::resultSeparators(locale, engine.decimalSep));
    window.restoreStoredSettings();
    window.showCentred();
    return QApplication::exec();
}
