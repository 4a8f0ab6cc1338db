#include "files/temporary_file_cleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace quorvane {
namespace {

// A signal handler may only read lock-free atomics; a handful of slots is
// plenty, as a program writes one file at a time.
constexpr int kSlots = 16;
std::atomic<const char*> registered[kSlots];

void removeAndStop(int signalNumber) {
    for (auto& slot : registered) {
        if (const char* path = slot.load()) ::unlink(path);
    }
    std::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void installFor(int signalNumber) {
    struct sigaction current {};
    if (::sigaction(signalNumber, nullptr, &current) != 0) return;
    if (current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = removeAndStop;
    // Neither signal cuts the other's removals short.
    action.sa_mask = terminationSignals();
    ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void removeTemporaryFilesOnTermination() {
    installFor(SIGINT);
    installFor(SIGTERM);
}

int registerTemporaryFile(const char* path) {
    for (int i = 0; i < kSlots; ++i) {
        const char* empty = nullptr;
        if (registered[i].compare_exchange_strong(empty, path)) return i;
    }
    return -1;
}

void unregisterTemporaryFile(int slot) {
    if (slot >= 0 && slot < kSlots) registered[slot].store(nullptr);
}

TerminationSignalsHeld::TerminationSignalsHeld() {
    const sigset_t held = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

TerminationSignalsHeld::~TerminationSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace quorvane
