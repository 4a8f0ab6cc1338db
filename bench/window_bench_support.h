// What the window benchmarks share: dialogs that answer without a user, and a
// watch of the longest time the window's event loop goes unanswered.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPrinter>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/dialogs.h"

namespace quorvane::bench {

// File > Open gets `openAnswer` (nothing: the user cancels); every other
// dialog is cancelled; errors are counted, so that a run can tell it failed.
class BenchDialogs : public Dialogs {
  public:
    explicit BenchDialogs(std::optional<QString> openAnswer = std::nullopt)
        : openAnswer_(std::move(openAnswer)) {}
    std::optional<QString> openFileName(QWidget*, const QString&, int) override {
        return openAnswer_;
    }
    std::optional<QString> saveFileName(QWidget*, const QString&, int) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    void showInformation(QWidget*, const QString&, const QString&) override {}
    void showError(QWidget*, const QString&, const QString&) override { ++errors; }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    int errors = 0;

  private:
    std::optional<QString> openAnswer_;
};

// A timer that should tick every 10 ms on the window's event loop: the longest
// stretch between two ticks is the longest the window went unanswered. Each
// tick also calls `onTick` with the milliseconds since start().
class UnansweredWatch {
  public:
    explicit UnansweredWatch(std::function<void(qint64)> onTick = {}) {
        QObject::connect(&poll_, &QTimer::timeout, [this, onTick = std::move(onTick)] {
            const qint64 now = clock_.elapsed();
            note(now);
            if (onTick) onTick(now);
        });
    }
    void start() {
        clock_.start();
        poll_.start(10);
    }
    qint64 elapsed() const { return clock_.elapsed(); }
    // Stops ticking; the stretch from the last tick to now counts too.
    void stop() {
        poll_.stop();
        note(clock_.elapsed());
    }
    qint64 longestGap() const { return longestGap_; }

  private:
    void note(qint64 now) {
        if (lastTick_ >= 0) longestGap_ = std::max(longestGap_, now - lastTick_);
        lastTick_ = now;
    }

    QElapsedTimer clock_;
    QTimer poll_;
    qint64 lastTick_ = -1;
    qint64 longestGap_ = 0;
};

}  // namespace quorvane::bench
