#pragma once

#include <QString>
#include <chrono>
#include <functional>

class QWidget;

namespace quorvane {

struct TaskFileRun {
    bool opened = false;
    int linesCalculated = 0;
    bool cancelled = false;
    bool progressShown = false;
    // Why the file could not be opened or read to its end; empty when nothing failed.
    QString failure;
};

// Calculates a task file: for each line, `calculate` gets the text before the
// line's first "=" (the whole line when it has none); empty lines count too.
// A run that lasts longer than `progressDelay` shows a modal progress dialog
// over `parent`, keeping the program responsive; its Cancel stops the run after
// the line being calculated, and the lines done so far stay done. A file that
// cannot be opened calculates nothing; a read error ends the run at that line.
// Either way `failure` tells why.
TaskFileRun runTaskFile(const QString& path, QWidget* parent,
                        const std::function<void(const QString& entry)>& calculate,
                        std::chrono::milliseconds progressDelay = std::chrono::milliseconds(500));

}  // namespace quorvane
