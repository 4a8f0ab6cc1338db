#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

class QWidget;

namespace quorvane {

struct InPlaceWrite {
    bool cancelled = false;
    // Why the bytes could not all be written; empty when they were (or on Cancel).
    std::string failure;
};

// What a FIFO without a reader is reported as.
inline constexpr const char* kFifoWithoutReader = "No program is reading from the FIFO.";

// Writes `bytes` into the FIFO or device at `path`, where it is, for the
// program that reads it, without ever waiting on the window's thread: the
// target is opened and written without blocking, a FIFO without a reader is
// reported at once, and the rest goes in as the reader takes it, while the
// window paints. Once that takes longer than `progressDelay`, a modal
// progress dialog over `parent` offers Cancel, which ends the writing (the
// reader then sees the end of what came so far). A reader that leaves half-way
// is reported ("Broken pipe") and does not end the program.
InPlaceWrite writeInPlace(const std::filesystem::path& path, std::string_view bytes,
                          QWidget* parent,
                          std::chrono::milliseconds progressDelay = std::chrono::milliseconds(500));

}  // namespace quorvane
