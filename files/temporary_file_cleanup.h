#pragma once

#include <signal.h>

namespace quorvane {

// Named temporary files (made where a file system has no unnamed ones) would
// stay behind when the program is stopped by a signal. A program that wants
// them removed calls this once at start: SIGINT and SIGTERM then remove every
// registered file and end the program as the signal would have. A signal that
// the program ignores (SIGINT for a background job) stays ignored.
void removeTemporaryFilesOnTermination();

// For the writers: a file to remove on those signals, until it is unregistered.
// `path` must stay valid while registered. Returns a slot for unregistering,
// or -1 when every slot is taken (the file is then not removed on a signal).
int registerTemporaryFile(const char* path);
void unregisterTemporaryFile(int slot);

// Holds SIGINT and SIGTERM back while it lives, so that a step that creates,
// renames or removes a temporary file is not cut in half by them.
class TerminationSignalsHeld {
  public:
    TerminationSignalsHeld();
    ~TerminationSignalsHeld();
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace quorvane
