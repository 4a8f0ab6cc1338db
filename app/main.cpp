/*
 * Runs the window program. A command line that asks for help or the version, or that is refused,
 * is answered first and ends the program; otherwise the application, the engine and the window are
 * built in turn and the event loop's result becomes the exit status. They are locals, destroyed in
 * reverse order, so the engine and the dialogs handed to the window outlive it.
 */
#include <QApplication>
#include <QLocale>
#include <iostream>

#include "app/no_display_report.h"
#include "app/program_identity.h"
#include "app/startup_options.h"
#include "app/termination_signals.h"
#include "engine/passes/passes.h"
#include "files/kept_history_file.h"
#include "main_window/program_icon.h"
#include "main_window/vardelt.h"
#include "platform/locale_separators.h"
#include "platform/qt_dialogs.h"
#include "window_common/left_to_right_text_style.h"

int main(int argc, char** argv) {
    const quorvane::StartupOptions options = quorvane::readStartupOptions(argc, argv);
    if (const std::optional<int> answered =
            quorvane::answerWithoutWindow(options, std::cout, std::cerr)) {
        return *answered;
    }
    // Has to stand before the application object, which keeps using argc and argv and so must be
    // destroyed first.
    quorvane::ApplicationArguments qtArguments(options.qtArguments);
    quorvane::setProgramIdentity();
    quorvane::NoDisplayReport noDisplay;
    QApplication application(qtArguments.argc(), qtArguments.argv());
    noDisplay.end();
    quorvane::LeftToRightTextStyle::install();
    QApplication::setWindowIcon(quorvane::programIcon());

    const QLocale locale;
    quorvane::Engine engine(quorvane::decimalSeparator(locale));
    quorvane::QtDialogs dialogs;
    quorvane::Vardelt window(engine, dialogs,
                             quorvane::resultSeparators(locale, engine.decimalSep));
    window.restoreStoredSettings();
    if (const std::filesystem::path kept = quorvane::keptHistoryFile(); !kept.empty()) {
        window.keepHistoryIn(kept);
    }
    const quorvane::TerminationSignals termination;
    window.showCentred();
    return QApplication::exec();
}
