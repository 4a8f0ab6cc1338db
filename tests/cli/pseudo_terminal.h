#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// quorvane-cli in a pseudo-terminal, as in a terminal window: keys are typed
// into it and what it writes to the terminal is read back as the terminal gets
// it (echo and line editing included, LF shown as CR LF). Standard input or
// standard output may be a pipe instead, to see the program tell them apart.
class TerminalRun {
  public:
    struct Setup {
        std::vector<std::string> arguments;
        std::filesystem::path home;  // HOME; XDG_STATE_HOME is HOME/state
        // Standard input a pipe that gives these bytes, instead of the terminal.
        std::optional<std::string> pipedInput;
        // Standard output a pipe (read with pipedOutput()), instead of the terminal.
        bool outputToPipe = false;
    };

    explicit TerminalRun(const Setup& setup) {
        int terminal = -1;
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        if (::openpty(&master_, &terminal, nullptr, nullptr, &size) != 0) return;
        int input[2] = {-1, -1};
        int output[2] = {-1, -1};
        if (setup.pipedInput && ::pipe(input) != 0) return;
        if (setup.outputToPipe && ::pipe(output) != 0) return;
        std::vector<std::string> arguments{QUORVANE_CLI};
        arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string home = setup.home.string();
        const std::string state = (setup.home / "state").string();

        child_ = ::fork();
        if (child_ == 0) {
            // A session of its own with the terminal as its controlling terminal,
            // so that Ctrl+C there is its SIGINT.
            ::setsid();
            ::ioctl(terminal, TIOCSCTTY, 0);
            ::dup2(setup.pipedInput ? input[0] : terminal, STDIN_FILENO);
            ::dup2(setup.outputToPipe ? output[1] : terminal, STDOUT_FILENO);
            ::dup2(terminal, STDERR_FILENO);
            for (int fd : {terminal, master_, input[0], input[1], output[0], output[1]}) {
                if (fd > STDERR_FILENO) ::close(fd);
            }
            ::signal(SIGINT, SIG_DFL);
            ::setenv("TERM", "xterm", 1);
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::unsetenv("EDITRC");
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(terminal);
        if (setup.pipedInput) {
            ::close(input[0]);
            const std::string& bytes = *setup.pipedInput;
            for (std::size_t done = 0; done < bytes.size();) {
                const ssize_t written = ::write(input[1], bytes.data() + done, bytes.size() - done);
                if (written <= 0) break;
                done += std::size_t(written);
            }
            ::close(input[1]);
        }
        if (setup.outputToPipe) {
            ::close(output[1]);
            outputPipe_ = output[0];
        }
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
    }

    ~TerminalRun() {
        if (child_ > 0 && !ended_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
        if (outputPipe_ >= 0) ::close(outputPipe_);
    }

    bool started() const { return child_ > 0; }

    // Types `keys` as the keyboard sends them ("\r" is Enter, "\x1b[A" Up).
    void type(std::string_view keys) {
        while (!keys.empty()) {
            const ssize_t written = ::write(master_, keys.data(), keys.size());
            if (written < 0) {
                if (errno == EAGAIN || errno == EINTR) {
                    readSome(10);
                    continue;
                }
                return;
            }
            keys.remove_prefix(std::size_t(written));
        }
    }

    // Waits until the terminal has shown `text` after what an earlier wait found;
    // false when it does not within the timeout.
    bool waitFor(std::string_view text, std::chrono::seconds timeout = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::size_t found = shown_.find(text, searched_);
            if (found != std::string::npos) {
                searched_ = found + text.size();
                return true;
            }
            if (std::chrono::steady_clock::now() > end || !readSome(50)) return false;
        }
    }

    // Waits for the program to end; its exit status, or -1 when it did not end
    // within the timeout (or ended by a signal).
    int exitStatus(std::chrono::seconds timeout = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!ended_ && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(child_, &status, WNOHANG) == child_) {
                ended_ = true;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            readSome(20);
        }
        if (ended_) drain();
        return ended_ ? status_ : -1;
    }

    // Everything the terminal showed so far.
    const std::string& shown() const { return shown_; }

    // What went to the output pipe; after exitStatus().
    std::string pipedOutput() {
        std::string bytes;
        char chunk[4096];
        ssize_t got = 0;
        while ((got = ::read(outputPipe_, chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
        return bytes;
    }

  private:
    // Reads what the terminal has within `milliseconds`; false once it has
    // nothing more to give (the program ended and closed it).
    bool readSome(int milliseconds) {
        pollfd wait{master_, POLLIN, 0};
        if (::poll(&wait, 1, milliseconds) <= 0) return true;
        char chunk[4096];
        const ssize_t got = ::read(master_, chunk, sizeof chunk);
        if (got > 0) {
            shown_.append(chunk, std::size_t(got));
            return true;
        }
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    }

    // Takes what is left once the program has ended.
    void drain() {
        char chunk[4096];
        ssize_t got = 0;
        while ((got = ::read(master_, chunk, sizeof chunk)) > 0)
            shown_.append(chunk, std::size_t(got));
    }

    int master_ = -1;
    int outputPipe_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    int status_ = -1;
    std::string shown_;
    std::size_t searched_ = 0;
};
