#include "cli/line_editor.h"

#include <histedit.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/completion.h"
#include "files/safe_file_writer.h"
#include "files/state_folder.h"

namespace quorvane::cli {
namespace {

// Set by SIGINT; the read it interrupts then ends with the line abandoned.
volatile sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
}

const char* prompt(EditLine*) {
    return "> ";
}

unsigned char complete(EditLine* editor, int) {
    const LineInfo* line = el_line(editor);
    const Completion completion =
        completionFor(std::string_view(line->buffer, std::size_t(line->cursor - line->buffer)));
    if (completion.candidates.empty()) return CC_ERROR;
    const std::string word = completedWord(completion);
    if (!word.empty()) {
        el_deletestr(editor, int(completion.wordLength));
        el_insertstr(editor, word.c_str());
        return CC_REFRESH;
    }
    std::string list = "\n";
    for (const std::string& candidate : completion.candidates) {
        if (list.size() > 1) list += "  ";
        list += candidate;
    }
    list += '\n';
    std::fputs(list.c_str(), stdout);
    std::fflush(stdout);
    return CC_REDISPLAY;
}

// No SA_RESTART, so that the read waiting for a key ends at Ctrl+C.
struct sigaction interruptAction() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    return action;
}

struct sigaction previousInterrupt {};

}  // namespace

LineEditor::LineEditor(std::filesystem::path historyFile) : historyFile_(std::move(historyFile)) {
    const struct sigaction action = interruptAction();
    ::sigaction(SIGINT, &action, &previousInterrupt);

    history_ = history_init();
    HistEvent event;
    ::history(history_, &event, H_SETSIZE, kKeptLines);
    ::history(history_, &event, H_SETUNIQUE, 1);
    if (!historyFile_.empty()) ::history(history_, &event, H_LOAD, historyFile_.c_str());

    editor_ = el_init("quorvane-cli", stdin, stdout, stderr);
    el_set(editor_, EL_EDITOR, "emacs");
    // The terminal is put back as it was on a stop or a termination, and follows a resize.
    el_set(editor_, EL_SIGNAL, 1);
    el_set(editor_, EL_PROMPT, prompt);
    el_set(editor_, EL_HIST, ::history, history_);
    el_set(editor_, EL_ADDFN, "quorvane-complete", "complete element symbols and commands",
           complete);
    el_set(editor_, EL_BIND, "^I", "quorvane-complete", nullptr);
    el_source(editor_, nullptr);  // ~/.editrc, as in every libedit program
}

LineEditor::~LineEditor() {
    el_end(editor_);
    history_end(history_);
    ::sigaction(SIGINT, &previousInterrupt, nullptr);
}

LineEditor::Read LineEditor::readLine(std::string& line) {
    interrupted = 0;
    int count = 0;
    const char* read = el_gets(editor_, &count);
    if (read == nullptr || count <= 0) return interrupted ? Read::Abandoned : Read::End;
    line.assign(read, std::size_t(count));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return Read::Line;
}

void LineEditor::remember(const std::string& line) {
    HistEvent event;
    ::history(history_, &event, H_ENTER, line.c_str());
    if (historyFile_.empty()) return;
    // Written whole after each line, by the safe writer: a session that is
    // killed, or two at once, never leave half a file. libedit writes its format
    // only into a real file, so it goes through an unnamed one first.
    std::string problem;
    std::string bytes;
    const std::unique_ptr<FILE, decltype(&std::fclose)> listed(std::tmpfile(), &std::fclose);
    if (!listed || ::history(history_, &event, H_SAVE_FP, listed.get()) < 0 ||
        std::fflush(listed.get()) != 0) {
        problem = "the lines could not be listed";
    } else {
        std::rewind(listed.get());
        char chunk[4096];
        while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, listed.get())) {
            bytes.append(chunk, got);
        }
        problem = createStateFolder(historyFile_.parent_path());
    }
    if (problem.empty()) problem = writeFileSafely(historyFile_, bytes);
    if (problem.empty() || failureReported_) return;
    // Once: the calculator goes on, without keeping its lines.
    failureReported_ = true;
    std::fprintf(stderr, "quorvane-cli: %s: %s\n", historyFile_.c_str(), problem.c_str());
}

}  // namespace quorvane::cli
