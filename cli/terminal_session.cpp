/*
 * Runs the interactive calculator: a loop reads a line, handles it as a command or calculates it,
 * and flushes the answer before the next prompt. One calculator and one record writer serve the
 * whole session. Leaving the loop by any way leads to the same closing step, which finishes the
 * output and picks the exit status.
 */
#include "cli/terminal_session.h"

#include <unistd.h>

#include <clocale>
#include <string>
#include <string_view>

#include "cli/line_calculator.h"
#include "cli/line_editor.h"
#include "cli/output_sink.h"
#include "cli/record_writer.h"
#include "cli/run_settings.h"
#include "files/state_folder.h"
#include "files/task_entry.h"
#include "files/text_decoding.h"

namespace quorvane::cli {
namespace {

constexpr std::string_view kHelp =
    "Type an entry and press Enter: a formula (H2SO4, CuSO4\u00B75H2O), arithmetic\n"
    "(2*(1+3)^2) or both; the result follows as \"= RESULT\", in the format the\n"
    "command line chose. Up and Down recall earlier lines; Tab completes element\n"
    "symbols and commands. Ctrl+C abandons the line being typed.\n"
    "Commands: help, quit, exit (or Ctrl+D).\n";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // A first non-blank character exists here, so the search from the end finds one too. For "
    // quit " the positions are 2 and 5, giving a length of 4. The view points into the caller's
    // text.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool wantsTerminalSession(const Options& options) {
    return options.entries.empty() && options.files.empty() && !options.outputPath &&
           !options.tsv && ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

ExitStatus runTerminalSession(const Options& options) {
    // The editor reads characters as the terminal's locale encodes them.
    std::setlocale(LC_CTYPE, "");
    const std::filesystem::path folder = stateFolder();
    // An empty folder is passed on as an empty path; joining the file name to it would name a file
    // in the current directory.
    LineEditor editor(folder.empty() ? folder : folder / "cli_history");
    StandardOutputSink sink;
    LineCalculator calculator = makeCalculator(options);
    RecordWriter records = makeRecordWriter(sink, options, "\n");
    records.writeResultLines();
    bool sawMessage = false;
    std::string line;
    for (;;) {
        const LineEditor::Read read = editor.readLine(line);
        if (read == LineEditor::Read::End) {
            sink.buffer().append("\n");  // the shell's prompt on a line of its own
            break;
        }
        if (read == LineEditor::Read::Abandoned) {
            sink.buffer().append("^C\n");
            // A failed write ends the session here, and the error is reported after the loop.
            if (!sink.flush()) break;
            continue;
        }
        const std::string_view command = trimmed(line);
        if (command.empty()) continue;
        // The line is remembered untrimmed and before the commands are tested, so commands can be
        // recalled as well.
        editor.remember(line);
        if (command == "quit" || command == "exit") break;
        if (command == "help") {
            sink.buffer().append(kHelp);
        } else {
            // In the terminal's encoding: UTF-8, or else Windows-1252, as in a file.
            std::u16string text;
            decodeUtf8OrWindows1252(line, text);
            if (isTaskComment(text)) continue;
            const std::u16string_view entry = taskEntry(text);
            calculator.calculate(entry);
            records.write(entry, calculator);
            // Once set under strict, the flag stays set: a later good result does not change the
            // exit status back.
            sawMessage = sawMessage || (options.strict && calculator.resultIsMessage());
        }
        if (!sink.flush()) break;
    }
    // Output failure is tested first, so it outranks a message result in the exit status.
    if (!sink.finish()) {
        std::fprintf(stderr, "quorvane-cli: %s: %s\n", sink.name().c_str(), sink.error().c_str());
        return kFileFailure;
    }
    return sawMessage ? kMessageResult : kSuccess;
}

}  // namespace quorvane::cli
