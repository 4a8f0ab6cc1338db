#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/passes/entry_field.h"

namespace quorvane::testing {

// An entry field in memory that records what the request did to it.
class RecordingEntry : public EntryField {
  public:
    explicit RecordingEntry(std::u16string text = {}, int caret = 0)
        : text_(std::move(text)), caret_(caret) {}

    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override {
        text_ = text;
        caret_ = 0;
        selectionLength_ = 0;
    }
    int caretPosition() const override { return caret_; }
    void setCaretPosition(int position) override {
        // A position past the end becomes the end: 5 in "H2O" gives 3. The selection is cleared,
        // so the caret must be set before the selection length.
        caret_ = std::min(position, static_cast<int>(text_.size()));
        selectionLength_ = 0;
    }
    void setSelectionLength(int length) override { selectionLength_ = length; }
    void setToolTip(const std::u16string& text) override { toolTip_ = text; }
    void giveFocus() override { ++focusCount_; }
    // Keeps the text as it is at this call; a later setText leaves the copy alone.
    void repaintNow() override { shownBeforeEnd_ = text_; }

    std::u16string selectedText() const {
        // The selection runs forward from the caret. A caret beyond the text, which the
        // constructor accepts, makes substr throw.
        return text_.substr(static_cast<std::size_t>(caret_),
                            static_cast<std::size_t>(selectionLength_));
    }
    int selectionLength() const { return selectionLength_; }
    const std::u16string& toolTip() const { return toolTip_; }
    int focusCount() const { return focusCount_; }
    const std::u16string& shownBeforeEnd() const { return shownBeforeEnd_; }

  private:
    std::u16string text_;
    int caret_ = 0;
    int selectionLength_ = 0;
    std::u16string toolTip_;
    int focusCount_ = 0;
    std::u16string shownBeforeEnd_;
};

class RecordingHistory : public History {
  public:
    void append(const std::u16string& entry, const std::u16string& shownResult) override {
        pairs.emplace_back(entry, shownResult);
    }
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
};

// The display of the compact window: the engine's text, unchanged.
inline std::u16string showUnchanged(const std::u16string& workText) {
    return workText;
}

}  // namespace quorvane::testing
