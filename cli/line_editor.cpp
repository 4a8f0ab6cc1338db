#include "cli/line_editor.h"

#include <histedit.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>

#include "cli/completion.h"
#include "files/safe_file_writer.h"
#include "files/state_folder.h"

namespace quorvane::cli {
namespace {

// Set by SIGINT; the read it interrupts then ends with the line abandoned.
volatile sig_atomic_t interrupted = 0;
// A byte read just as Ctrl+C came, kept for the next line; -1 when there is none.
int typedAfterInterrupt = -1;

void onInterrupt(int) {
    interrupted = 1;
}

const char* prompt(EditLine*) {
    return "> ";
}

// Reads one character for the editor, as libedit's own reader does, but also
// ends the line at a Ctrl+C that came while the editor was busy between two
// reads (keys typed ahead of it are then not taken into the line).
int readCharacter(EditLine*, wchar_t* character) {
    std::mbstate_t state{};
    for (;;) {
        if (interrupted) {
            errno = EINTR;
            return -1;
        }
        char byte = 0;
        if (typedAfterInterrupt >= 0) {
            byte = char(typedAfterInterrupt);
            typedAfterInterrupt = -1;
        } else {
            const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
            if (got == 0) return 0;
            if (got < 0) {
                if (errno == EINTR) continue;  // a resize, or Ctrl+C: looked at above
                return -1;
            }
            // A key read as Ctrl+C came belongs to the next line.
            if (interrupted) {
                typedAfterInterrupt = static_cast<unsigned char>(byte);
                continue;
            }
        }
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, &byte, 1, &state);
        if (used == std::size_t(-2)) continue;  // more bytes of the character follow
        // A byte that is no character of the locale is taken as it is.
        *character = used == std::size_t(-1) ? wchar_t(static_cast<unsigned char>(byte)) : wide;
        return 1;
    }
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

}  // namespace

LineEditor::LineEditor(std::filesystem::path historyFile) : historyFile_(std::move(historyFile)) {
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
    el_set(editor_, EL_GETCFN, readCharacter);
    el_set(editor_, EL_HIST, ::history, history_);
    el_set(editor_, EL_ADDFN, "quorvane-complete", "complete element symbols and commands",
           complete);
    el_set(editor_, EL_BIND, "^I", "quorvane-complete", nullptr);
    el_source(editor_, nullptr);  // ~/.editrc, as in every libedit program
}

LineEditor::~LineEditor() {
    el_end(editor_);
    history_end(history_);
}

LineEditor::Read LineEditor::readLine(std::string& line) {
    // Only while a line is edited: during a calculation Ctrl+C ends the program,
    // as in a batch run, rather than go unanswered.
    interrupted = 0;
    struct sigaction previous {};
    const struct sigaction action = interruptAction();
    ::sigaction(SIGINT, &action, &previous);
    int count = 0;
    const char* read = el_gets(editor_, &count);
    ::sigaction(SIGINT, &previous, nullptr);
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
