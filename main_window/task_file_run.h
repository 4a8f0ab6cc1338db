#pragma once

#include <QString>
#include <chrono>
#include <string>

#include "engine/entry_field.h"

class QWidget;

namespace quorvane {

class Engine;

struct TaskFileRun {
    bool opened = false;
    int linesCalculated = 0;
    bool cancelled = false;
    bool progressShown = false;
    // Why the file could not be opened or read to its end; empty when nothing failed.
    QString failure;
    // The last line's entry as read (cut before its first "="), before the
    // request normalized it.
    std::u16string lastEntry;
};

// What a task file is calculated into: the window's engine, entry field,
// display action and history, all used on the window's thread only.
struct TaskFileTarget {
    Engine& engine;
    EntryField& entry;
    DisplayAction display;
    History& history;
};

// Calculates a task file: each line's entry (the text before its first "=",
// the whole line when it has none; empty lines count too) goes through the
// calculation request, and each pair reaches the history in the order of the
// lines, as if typed one after another.
//
// The file is read and each request runs on a worker thread, on a copy of the
// engine with an entry field of its own, so that the window stays responsive
// however long a line is; the window's engine, result and history take each
// line's outcome in turn, and the entry field the last one's when the run ends.
// A run that lasts longer than `progressDelay` shows a modal progress dialog
// over `parent`; its Cancel ends the run at once, dropping the line under way,
// and the lines done so far stay done. The worker never waits on the file in a
// way Cancel cannot end (a FIFO without a writer included) and reads nothing
// after Cancel; it is joined before the run returns, or, when it is still in a
// long line's request, as soon as that stops, at the latest when `parent`'s
// window goes. A file that cannot be opened calculates nothing; a read error
// ends the run at that line. Either way `failure` tells why.
TaskFileRun runTaskFile(const QString& path, QWidget* parent, const TaskFileTarget& target,
                        std::chrono::milliseconds progressDelay = std::chrono::milliseconds(500));

}  // namespace quorvane
