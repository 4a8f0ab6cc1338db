#pragma once

#include <QString>
#include <vector>

#include "platform/dialogs.h"

namespace quorvane::testing {

// Answers the modal dialogs that would wait for a person, and records them.
class RecordingDialogs : public Dialogs {
  public:
    struct Message {
        QString title;
        QString text;
    };

    std::optional<QString> openFileName(QWidget*, const QString&, int) override { return {}; }
    std::optional<QString> saveFileName(QWidget*, const QString&, int) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    void showInformation(QWidget*, const QString& title, const QString& text) override {
        information.push_back({title, text});
    }
    void showError(QWidget*, const QString& title, const QString& text) override {
        errors.push_back({title, text});
    }

    std::vector<Message> information;
    std::vector<Message> errors;
};

}  // namespace quorvane::testing
