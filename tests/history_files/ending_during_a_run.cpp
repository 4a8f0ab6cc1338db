// The main window as the program makes it, with File > Open answered by the
// file named on the command line, for what only a whole process shows: how it
// ends during a run.
//
//   ending_during_a_run FILE exit MILLISECONDS
//       ends the event loop (as File > Exit does) that long after the run started;
//   ending_during_a_run FILE quit MILLISECONDS
//       quits, closing the windows first (as the end of the session does);
//   ending_during_a_run FILE cancel-then-exit MILLISECONDS
//       clicks Cancel in the progress dialog then, and exits once the run ended.
//
// Prints "under way" when the run was still going at that moment, and returns
// from main() as the program does; exit status 3 when there was nothing to end.
#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/numbers/number_format.h"
#include "engine/passes/engine.h"
#include "main_window/main_menus.h"
#include "main_window/vardelt.h"
#include "recording_dialogs.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 4) return 2;
    const bool cancelFirst = std::strcmp(argv[2], "cancel-then-exit") == 0;
    const bool quit = std::strcmp(argv[2], "quit") == 0;
    const int delay = std::atoi(argv[3]);

    quorvane::Engine engine;
    quorvane::testing::RecordingDialogs dialogs;
    dialogs.fileToChoose = QString::fromLocal8Bit(argv[1]);
    quorvane::Vardelt window(engine, dialogs, quorvane::Separators::forDecimal(u'.'));
    window.showCentred();
    window.menus().mnuOpen->trigger();

    QTimer::singleShot(delay, [&] {
        if (!window.taskFileUnderWay()) {
            QCoreApplication::exit(3);
            return;
        }
        std::puts("under way");
        std::fflush(stdout);
        if (quit) {
            QCoreApplication::quit();
            return;
        }
        if (!cancelFirst) {
            QCoreApplication::exit(0);
            return;
        }
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        QPushButton* cancel = progress ? progress->findChild<QPushButton*>() : nullptr;
        if (!cancel) {
            QCoreApplication::exit(3);
            return;
        }
        QTest::mouseClick(cancel, Qt::LeftButton);
        auto* ended = new QTimer(&window);
        QObject::connect(ended, &QTimer::timeout, [&] {
            if (!window.taskFileUnderWay()) QCoreApplication::exit(0);
        });
        ended->start(10);
    });
    return QApplication::exec();
}
