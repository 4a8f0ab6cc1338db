/*
 * Turns termination signals into a normal end of the event loop by way of a socket pair. The
 * handler writes the signal's number as one byte to the first socket; the notifier on the second
 * wakes the event loop, where received() empties the socket and asks for exit status 0. The
 * handler finds its socket through a single file-wide variable, so two objects must not be alive
 * together.
 */
#include "app/termination_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace quorvane {
namespace {

// The handler may only write to a descriptor: the event loop does the rest.
volatile sig_atomic_t signalSocket = -1;

void onTerminationSignal(int signalNumber) {
    // write() can change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    if (signalSocket >= 0) {
        // Nothing to do when the socket is full: a byte is already waiting.
        const ssize_t written = ::write(signalSocket, &byte, 1);
        static_cast<void>(written);
    }
    errno = savedErrno;
}

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0) return;
    signalSocket = sockets_[0];
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::received);
    for (const int signalNumber : kSignals) {
        struct sigaction previous {};
        if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (const int signalNumber : kSignals) {
        struct sigaction current {};
        if (::sigaction(signalNumber, nullptr, &current) == 0 &&
            current.sa_handler == onTerminationSignal) {
            ::signal(signalNumber, SIG_DFL);
        }
    }
    // Cleared before the sockets are closed, so that the handler no longer writes to a descriptor
    // number that may be reused.
    signalSocket = -1;
    for (const int socket : sockets_) {
        if (socket >= 0) ::close(socket);
    }
}

void TerminationSignals::received() {
    char bytes[16];
    // The sockets are non-blocking: once the socket is empty read() returns -1 and the loop ends.
    while (::read(sockets_[1], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::exit(0);
}

}  // namespace quorvane
