/*
 * Runs the isotopePattern() calls one after another on a worker thread and hands the results back
 * by queued calls to this object's own thread, so the counters need no lock as long as callers use
 * that thread too. Every request gets a number and a fresh stop source, and a result is emitted
 * only while its number is still the latest.
 */
#include "pattern_window/pattern_calculation.h"

namespace quorvane {

PatternCalculation::PatternCalculation(QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("isotope pattern"));
    // Without a parent, because Qt refuses to move an object that has one.
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

PatternCalculation::~PatternCalculation() {
    current_.request_stop();
    thread_.quit();
    thread_.wait();
}

void PatternCalculation::calculate(PatternFormula formula, PatternView view, double coverage) {
    current_.request_stop();
    current_ = std::stop_source();
    const quint64 number = ++requested_;
    // The worker runs requests in turn; one stopped before it starts is skipped.
    QMetaObject::invokeMethod(
        worker_,
        [this, number, formula = std::move(formula), view, coverage, stop = current_.get_token()] {
            if (stop.stop_requested()) {
                QMetaObject::invokeMethod(this, [this] { ++dropped_; });
                return;
            }
            auto pattern = std::make_shared<const IsotopePattern>(
                isotopePattern(formula, view, coverage, stop));
            QMetaObject::invokeMethod(this, [this, number, pattern] { deliver(number, pattern); });
        },
        Qt::QueuedConnection);
}

void PatternCalculation::cancel() {
    current_.request_stop();
    // Ends busy(), and makes deliver() drop a result already queued, which the stop request can no
    // longer reach.
    delivered_ = requested_;
}

void PatternCalculation::deliver(quint64 number, std::shared_ptr<const IsotopePattern> pattern) {
    if (number != requested_ || pattern->cancelled || delivered_ == requested_) {
        ++dropped_;
        return;
    }
    delivered_ = number;
    emit calculated(std::move(pattern));
}

}  // namespace quorvane
