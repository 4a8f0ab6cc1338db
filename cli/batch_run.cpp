#include "cli/batch_run.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/line_calculator.h"
#include "cli/output_sink.h"
#include "cli/parallel_calculation.h"
#include "cli/record_writer.h"
#include "cli/run_settings.h"
#include "engine/passes/passes.h"
#include "files/history_format.h"
#include "files/task_entry.h"
#include "files/temporary_file_cleanup.h"
#include "files/text_decoding.h"
#include "files/text_line_reader.h"

namespace quorvane::cli {
namespace {

constexpr std::string_view kStandardInputArgument = "-";

void report(std::string_view name, std::string_view reason) {
    std::fprintf(stderr, "quorvane-cli: %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(reason.size()), reason.data());
}

// An argument is text in the same encodings as a file line.
std::u16string decodeArgument(std::string_view bytes) {
    std::u16string text;
    decodeUtf8OrWindows1252(bytes, text);
    return text;
}

struct InputFailure {
    std::string name;
    std::string reason;
};

class Batch {
  public:
    Batch(const Options& options, OutputSink& sink, std::string_view lineEnd)
        : options_(options),
          lineEnd_(lineEnd),
          calculator_(makeCalculator(options)),
          sink_(sink),
          records_(makeRecordWriter(sink, options, lineEnd)) {
        records_.writeHeader();
    }

    // False once the output has failed.
    bool calculateEntry(std::u16string_view entry) {
        if (isLong(entry)) {
            records_.calculateAndWriteLong(entry, calculator_);
        } else {
            calculator_.calculate(entry);
            records_.write(entry, calculator_);
        }
        // Only --strict asks; a test of every result would cost each line time.
        sawMessage_ = sawMessage_ || (options_.strict && calculator_.resultIsMessage());
        return sink_.flushIfFull();
    }

    // A very long entry is calculated in pieces; the columns of --tsv, the
    // composition, the exact masses, the pattern, the solution and the note
    // need its texts whole, so there it is calculated as any other, and so is
    // one that ends in a charge, which belongs to the whole entry.
    bool isLong(std::u16string_view entry) const {
        return !options_.tsv && !options_.composition && !options_.exact &&
               options_.adducts.empty() && !options_.pattern && !options_.solution.wanted() &&
               !options_.notes && entry.size() > LineCalculator::kLongEntry &&
               !findChargeSuffix(entry);
    }

    // False after a failure of the input (then `inputFailure` tells it) or of the output.
    bool calculateFile(const std::string& argument, std::optional<InputFailure>& inputFailure) {
        const bool standardInput = argument == kStandardInputArgument;
        TextLineReader reader;
        // What was calculated shows before the program waits for more input.
        reader.setBeforeRead([this] { sink_.flush(); });
        bool readable = standardInput ? reader.useStandardInput() : reader.openFile(argument);
        // A file that is all there is calculated on every core; input that may
        // still be typed goes line by line, so each result shows at once. So do
        // patterns: the records of a chunk are kept until it is written, and one
        // fine pattern may be a million lines.
        const unsigned threads = calculationThreads(options_.jobs);
        std::optional<ParallelCalculation> parallel;
        if (readable && reader.isRegularFile() && threads > 1 && !options_.pattern) {
            parallel.emplace(options_, lineEnd_, sink_, threads);
        }
        if (parallel && parallel->running()) {
            while (reader.readLine(line_)) {
                if (isTaskComment(line_)) continue;
                const std::u16string_view entry = taskEntry(line_);
                if (!isLong(entry)) {
                    if (!parallel->add(entry)) return false;
                    continue;
                }
                // In its place among the others, on this thread: the records before
                // it are written first, and no copy of it is queued.
                if (!parallel->finish() || !calculateEntry(entry)) return false;
            }
            if (!parallel->finish()) return false;
            sawMessage_ = sawMessage_ || parallel->sawMessage();
        } else {
            while (readable && reader.readLine(line_)) {
                if (isTaskComment(line_)) continue;
                if (!calculateEntry(taskEntry(line_))) return false;
            }
        }
        if (!reader.error().empty()) {
            inputFailure =
                InputFailure{standardInput ? "standard input" : argument, reader.error()};
            return false;
        }
        return !sink_.failed();
    }

    // Some result so far was a message of the calculation.
    bool sawMessage() const { return sawMessage_; }

  private:
    const Options& options_;
    std::string_view lineEnd_;
    LineCalculator calculator_;
    OutputSink& sink_;
    RecordWriter records_;
    std::u16string line_;  // reused, so that reading allocates nothing per line
    bool sawMessage_ = false;
};

}  // namespace

ExitStatus runBatch(const Options& options) {
    std::unique_ptr<OutputSink> sink;
    std::string_view lineEnd = "\n";
    if (options.outputPath) {
        removeTemporaryFilesOnTermination();
        auto file = std::make_unique<SafeFileSink>(*options.outputPath);
        if (!file->open()) {
            report(file->name(), file->error());
            return kFileFailure;
        }
        sink = std::move(file);
        lineEnd = kHistoryFileLineEnd;
    } else {
        sink = std::make_unique<StandardOutputSink>();
    }

    std::optional<InputFailure> inputFailure;
    bool sawMessage = false;
    {
        Batch batch(options, *sink, lineEnd);
        if (!options.entries.empty()) {
            for (const std::string& entry : options.entries) {
                if (!batch.calculateEntry(decodeArgument(entry))) break;
            }
        } else if (options.files.empty()) {
            batch.calculateFile(std::string(kStandardInputArgument), inputFailure);
        } else {
            for (const std::string& file : options.files) {
                if (!batch.calculateFile(file, inputFailure)) break;
            }
        }
        sawMessage = batch.sawMessage();
    }
    // On standard output an input that fails still leaves the records of the lines
    // before it, as a task file in the window keeps the pairs calculated before a
    // failure. A history file is written only when every input was read: a failed
    // run leaves it as it was.
    const bool written = inputFailure && options.outputPath ? true : sink->finish();
    if (inputFailure) report(inputFailure->name, inputFailure->reason);
    if (!written) report(sink->name(), sink->error());
    if (inputFailure || !written) return kFileFailure;
    return options.strict && sawMessage ? kMessageResult : kSuccess;
}

}  // namespace quorvane::cli
