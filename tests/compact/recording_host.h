#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "compact_window/compact_host.h"
#include "engine/passes/entry_field.h"

namespace quorvane::testing {

using TextPair = std::pair<QString, QString>;

// Stands in for the main window: a main entry to hand over, a history to
// append to, and a record of what the compact window handed back.
class RecordingHost : public CompactHost, public History {
  public:
    QString mainEntryText() const override { return mainEntry; }
    int mainCaretPosition() const override { return mainCaret; }
    History& history() override { return *this; }
    int historyCount() const override { return static_cast<int>(pairs.size()); }
    QString historyEntry(int index) const override {
        return pairs[static_cast<std::size_t>(index)].first;
    }
    // Like the main window, the returned entry becomes the main entry.
    void returnFromCompact(const QString& entry, const QString& result) override {
        returns.emplace_back(entry, result);
        mainEntry = entry;
        if (mainWindow != nullptr) mainWindow->show();
    }
    bool showsReadingNotes() const override { return readingNotes; }
    void append(const std::u16string& entry, const std::u16string& shownResult) override {
        pairs.emplace_back(QString::fromStdU16String(entry),
                           QString::fromStdU16String(shownResult));
    }

    QString mainEntry;
    int mainCaret = 0;
    bool readingNotes = true;  // View > Show Reading Notes
    std::vector<TextPair> pairs;
    std::vector<TextPair> returns;
    // When set, shown again on return, as the main window is.
    QWidget* mainWindow = nullptr;
};

}  // namespace quorvane::testing
