#pragma once

#include <QEventLoop>
#include <QTimer>
#include <optional>

#include "main_window/history_file_commands.h"
#include "main_window/task_file_run.h"

// File > Open as the window runs it: starts the run and lets the event loop
// go on, as the window's does, until the run has ended (a minute at most).
// What the run gave, or nothing when no run started (a cancelled dialog).
inline quorvane::TaskFileRun openAndWait(quorvane::HistoryFileCommands& commands,
                                         const quorvane::TaskFileTarget& target) {
    std::optional<quorvane::TaskFileRun> outcome;
    QEventLoop loop;
    const bool started = commands.open(target, [&](const quorvane::TaskFileRun& run) {
        outcome = run;
        loop.quit();
    });
    if (!started) return {};
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!outcome) loop.exec();
    return outcome.value_or(quorvane::TaskFileRun{});
}
