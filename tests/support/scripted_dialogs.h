#pragma once

#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialogs.h"

// Answers the modal dialogs as a test tells it to and records what was asked,
// so that the code around the dialogs runs for real.
class ScriptedDialogs : public quorvane::Dialogs {
  public:
    struct FileRequest {
        QString filters;
        int selectedFilter = 0;
    };
    struct Message {
        QString title;
        QString text;
    };

    // Nothing: the user cancels.
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    // Answers of the save dialog taken in turn before `saveAnswer` answers the rest.
    std::deque<std::optional<QString>> saveAnswers;
    // Answers of the yes-or-no questions in turn; Yes once they have run out.
    std::deque<bool> questionAnswers;
    // Sets the printer up as the user would in the dialog; empty: the user cancels.
    std::function<void(QPrinter&)> printerAnswer;

    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    int printerRequests = 0;
    std::vector<Message> errors;
    std::vector<Message> informations;
    std::vector<Message> questions;

    std::optional<QString> openFileName(QWidget*, const QString& filters,
                                        int selectedFilter) override {
        openRequests.push_back({filters, selectedFilter});
        return openAnswer;
    }
    std::optional<QString> saveFileName(QWidget*, const QString& filters,
                                        int selectedFilter) override {
        saveRequests.push_back({filters, selectedFilter});
        if (saveAnswers.empty()) return saveAnswer;
        std::optional<QString> answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        ++printerRequests;
        if (!printerAnswer) return false;
        printerAnswer(printer);
        return true;
    }
    void showInformation(QWidget*, const QString& title, const QString& text) override {
        informations.push_back({title, text});
    }
    void showError(QWidget*, const QString& title, const QString& text) override {
        errors.push_back({title, text});
    }
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        questions.push_back({title, text});
        if (questionAnswers.empty()) return true;
        const bool answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
};
