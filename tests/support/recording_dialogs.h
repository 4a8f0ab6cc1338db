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

    // The file dialogs answer `fileToChoose`, or cancel while it is empty.
    std::optional<QString> openFileName(QWidget*, const QString& filters, int selected) override {
        asked.push_back({filters, selected});
        return fileToChoose;
    }
    std::optional<QString> saveFileName(QWidget*, const QString& filters, int selected) override {
        asked.push_back({filters, selected});
        return fileToChoose;
    }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    void showInformation(QWidget*, const QString& title, const QString& text) override {
        information.push_back({title, text});
    }
    void showError(QWidget*, const QString& title, const QString& text) override {
        errors.push_back({title, text});
    }
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        questions.push_back({title, text});
        return questionAnswer;
    }

    struct FileQuestion {
        QString filters;
        int selectedFilter;
    };

    std::optional<QString> fileToChoose;
    std::vector<FileQuestion> asked;
    std::vector<Message> information;
    std::vector<Message> errors;
    // Every question is answered `questionAnswer`.
    bool questionAnswer = true;
    std::vector<Message> questions;
};

}  // namespace quorvane::testing
