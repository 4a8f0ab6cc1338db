#pragma once

#include <filesystem>
#include <string>

struct editline;
struct history;

namespace quorvane::cli {

// Line editing for the terminal calculator, with libedit (BSD): the prompt
// "> ", Emacs keys (and the user's ~/.editrc), history recall with Up and
// Down, kept in a file between sessions, and Tab completion (completion.h).
// Ctrl+C abandons the line being edited, not the program; between two lines
// (while one is calculated) it ends the program as in a batch run.
class LineEditor {
  public:
    static constexpr int kKeptLines = 1000;

    // `historyFile` may be empty: then nothing is kept.
    explicit LineEditor(std::filesystem::path historyFile);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    enum class Read { Line, Abandoned, End };
    // Shows the prompt and reads one line, without its line end.
    Read readLine(std::string& line);
    // Adds a line to the history and writes the history file; a file that cannot
    // be written is reported on standard error, once.
    void remember(const std::string& line);

  private:
    editline* editor_ = nullptr;
    history* history_ = nullptr;
    std::filesystem::path historyFile_;
    bool failureReported_ = false;
};

}  // namespace quorvane::cli
