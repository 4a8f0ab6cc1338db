#pragma once

#include <QObject>
#include <QThread>
#include <memory>
#include <stop_token>

#include "isotope_pattern/isotope_pattern.h"

namespace quorvane {

// Calculates patterns on a thread of its own, so that the window never waits
// for one. A newer request stops the one under way and drops its result: only
// the latest request's pattern is delivered. (The coarse view stops at once;
// IsoSpec's part of the fine view runs to its end, which its limit keeps short.)
class PatternCalculation : public QObject {
    Q_OBJECT
  public:
    explicit PatternCalculation(QObject* parent = nullptr);
    // Stops what is under way and waits for the thread.
    ~PatternCalculation() override;

    void calculate(PatternFormula formula, PatternView view, double coverage);
    // Stops what is under way; nothing more is delivered until the next request.
    void cancel();
    // A request has been made whose pattern has not been delivered yet.
    bool busy() const { return delivered_ != requested_; }
    // How many calculations were stopped before their end, or whose result came
    // too late.
    int droppedCount() const { return dropped_; }

  signals:
    void calculated(std::shared_ptr<const IsotopePattern> pattern);

  private:
    void deliver(quint64 number, std::shared_ptr<const IsotopePattern> pattern);

    QThread thread_;
    QObject* worker_ = nullptr;  // lives on thread_
    std::stop_source current_;
    quint64 requested_ = 0;
    quint64 delivered_ = 0;
    int dropped_ = 0;
};

}  // namespace quorvane
