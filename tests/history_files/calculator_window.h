#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "engine/passes/engine.h"
#include "files/history_format.h"
#include "main_window/task_file_run.h"
#include "window_common/line_edit_entry.h"
#include "window_common/long_text_line_edit.h"

// The parts of the main window that task files and the history go through: an
// entry field, a result label and the history, with the real calculation request.
class CalculatorWindow : public quorvane::History {
  public:
    CalculatorWindow() {
        entry = new quorvane::LongTextLineEdit(&window);
        result = new QLabel(&window);
        window.resize(258, 250);
    }

    // What the main window does for each task-file line.
    void calculate(const QString& text) {
        entry->setText(text);
        quorvane::LineEditEntry field(*entry);
        engine.request(
            field,
            [this](const std::u16string& workText) {
                result->setText(QString::fromStdU16String(workText));
                return workText;
            },
            *this);
    }

    // Shows a result as the main window's display does; `beforeShow` may slow it down.
    std::u16string show(const std::u16string& workText) {
        if (beforeShow) beforeShow();
        result->setText(QString::fromStdU16String(workText));
        return workText;
    }

    // What a task file is calculated into.
    quorvane::TaskFileTarget target() {
        if (!field) field.emplace(*entry);
        return {engine, *field, [this](const std::u16string& workText) { return show(workText); },
                *this};
    }

    void append(const std::u16string& entryText, const std::u16string& shownResult) override {
        pairs.push_back({entryText, shownResult});
    }

    QStringList entries() const {
        QStringList list;
        for (const auto& pair : pairs) list << QString::fromStdU16String(pair.entry);
        return list;
    }
    QStringList results() const {
        QStringList list;
        for (const auto& pair : pairs) list << QString::fromStdU16String(pair.result);
        return list;
    }

    QWidget window;
    quorvane::LongTextLineEdit* entry = nullptr;
    QLabel* result = nullptr;
    quorvane::Engine engine;
    std::vector<quorvane::HistoryPair> pairs;
    std::function<void()> beforeShow;

  private:
    std::optional<quorvane::LineEditEntry> field;
};
