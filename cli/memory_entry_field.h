#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/passes/passes.h"

namespace quorvane::cli {

// The entry field of a calculation without a window: text, caret and tooltip in memory.
class MemoryEntryField final : public EntryField {
  public:
    // As if the user had typed `text`: the caret stands at its end.
    void type(std::u16string_view text) {
        text_.assign(text);
        caret_ = static_cast<int>(text_.size());
        selectionLength_ = 0;
    }

    std::u16string text() const override { return text_; }
    void readText(std::u16string& out) const override { out = text_; }
    void setText(const std::u16string& text) override { text_ = text; }
    int caretPosition() const override { return caret_; }
    void setCaretPosition(int position) override {
        caret_ = std::clamp(position, 0, static_cast<int>(text_.size()));
        selectionLength_ = 0;
    }
    void setSelectionLength(int length) override { selectionLength_ = length; }
    void setToolTip(const std::u16string& text) override { toolTip_ = text; }
    void giveFocus() override {}
    void repaintNow() override {}

    const std::u16string& currentText() const { return text_; }
    const std::u16string& toolTip() const { return toolTip_; }

  private:
    std::u16string text_;
    std::u16string toolTip_;
    int caret_ = 0;
    int selectionLength_ = 0;
};

}  // namespace quorvane::cli
