#pragma once

#include <QObject>

class QSocketNotifier;

namespace quorvane {

// SIGTERM (a logout, `kill`), SIGHUP (the terminal that started the program
// closed) and SIGINT (Ctrl+C there) end the event loop as Exit does, so that what
// is written at the end (the kept history) is written. A signal the program was
// started with ignored stays ignored. The program makes one, for as long as its
// event loop runs.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  private:
    void received();

    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quorvane
