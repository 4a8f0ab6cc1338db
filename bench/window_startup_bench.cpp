// The window program's start-up, as a user meets it: from starting the process to
// its window being mapped on the X server, with no kept history and with one of
// 10,000 pairs (File > Keep History, on by default). Whole-process runs; each is
// then ended with SIGTERM, which the program answers as Exit.
// Needs an X server without a window manager (xvfb-run).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// POSIX leaves the declaration of environ to the program; the benchmark copies it to build the
// child's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

#ifndef QUORVANE_PROGRAM
// posix_spawn makes no PATH search, so this fallback is a path relative to the working directory.
#define QUORVANE_PROGRAM "quorvane"
#endif
#ifndef QUORVANE_SOURCE_DIR
#define QUORVANE_SOURCE_DIR "."
#endif

// A kept history of `pairs` real compounds with their results, as the program writes it.
void writeKeptHistory(const fs::path& file, int pairs) {
    std::vector<std::string> lines;
    std::ifstream table(QUORVANE_SOURCE_DIR "/tests/data/formulas.tsv");
    std::string row;
    // The first row holds the column names and is dropped.
    std::getline(table, row);
    while (std::getline(table, row)) {
        const auto formulaEnd = row.find('\t');
        // Columns one and two become a pair: in "H2O\t18.015\tx" the tabs are at 3 and 10, so 6
        // characters from 4 give "H2O = 18.015". With no second tab the count runs past the end
        // and substr takes the rest of the row.
        const auto massEnd = row.find('\t', formulaEnd + 1);
        lines.push_back(row.substr(0, formulaEnd) + " = " +
                        row.substr(formulaEnd + 1, massEnd - formulaEnd - 1));
    }
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The rows repeat in turn when more pairs are wanted than the table has: with 3 rows, pair 3
    // is row 0 again.
    for (int i = 0; i < pairs; ++i) out << lines[std::size_t(i) % lines.size()] << "\r\n";
}

struct Connection {
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0;
};

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    // The 0 is only_if_exists: the atom is created if no client has named it yet, so its value is
    // known before the program starts.
    auto cookie = xcb_intern_atom(x, 0, uint16_t(std::char_traits<char>::length(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(x, cookie, nullptr), &std::free);
    return reply ? reply->atom : 0;
}

bool ownedBy(const Connection& c, xcb_window_t window, pid_t pid) {
    // The last argument counts 32-bit units, so 1 asks for the 4 bytes of one process id. A window
    // without the property gives a length of 0 and is refused below.
    auto cookie = xcb_get_property(c.x, 0, window, c.pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c.x, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return false;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == uint32_t(pid);
}

// Waits until a top-level window of `pid` is mapped; false when the process ends first.
bool waitForMappedWindow(const Connection& c, pid_t pid) {
    while (xcb_generic_event_t* event = xcb_wait_for_event(c.x)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        // The top bit of response_type only marks an event sent by another client, so it is masked
        // off before comparing.
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (map->event == c.root && ownedBy(c, map->window, pid)) return true;
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
    }
    return false;
}

void BM_WindowStartUp(benchmark::State& state) {
    Connection c;
    c.x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c.x)) {
        state.SkipWithError("no X server (run under xvfb-run)");
        xcb_disconnect(c.x);
        return;
    }
    c.root = xcb_setup_roots_iterator(xcb_get_setup(c.x)).data->root;
    c.pidAtom = atom(c.x, "_NET_WM_PID");
    // This reports the mapping of the root's direct children. It is selected and flushed before
    // the first spawn, so that an early window is not missed.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c.x, c.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c.x);

    const fs::path folder =
        fs::temp_directory_path() / ("quorvane-startup-" + std::to_string(getpid()));
    const int pairs = int(state.range(0));
    // With 0 pairs no file is written, and the program starts without a history.
    if (pairs > 0) writeKeptHistory(folder / "state/quorvane/history.txt", pairs);
    fs::create_directories(folder / "config");
    fs::create_directories(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all);

    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
    variables.push_back("XDG_STATE_HOME=" + (folder / "state").string());
    variables.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    variables.push_back("XDG_RUNTIME_DIR=" + (folder / "runtime").string());
    variables.push_back("QT_QPA_PLATFORM=xcb");
    variables.push_back("LC_ALL=C.UTF-8");
    std::vector<char*> environment;
    // These pointers lead into the strings of `variables`, which must not grow or change from here
    // on.
    for (std::string& v : variables) environment.push_back(v.data());
    environment.push_back(nullptr);
    char program[] = QUORVANE_PROGRAM;
    char* arguments[] = {program, nullptr};

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environment.data()) != 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        const bool mapped = waitForMappedWindow(c, pid);
        // The time is taken before the SIGTERM, so ending the process does not count.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ::kill(pid, SIGTERM);
        // Waiting for the end keeps this process from overlapping the next start.
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!mapped) {
            state.SkipWithError("the window was not mapped");
            break;
        }
    }
    xcb_disconnect(c.x);
    fs::remove_all(folder);
}
// Each Arg is a number of pairs, read as state.range(0).
BENCHMARK(BM_WindowStartUp)->Arg(0)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The window lives in the started process, so this main needs no QApplication.
BENCHMARK_MAIN();
