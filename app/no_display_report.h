#pragma once

#include <string>
#include <vector>

namespace quorvane {

// Watches the start of the platform plugin while the application object is
// made. Qt ends a program whose plugin cannot start (no display, an
// unreachable one, a plugin that is not there) with an abort and a page of
// advice; under this watch the program prints one line instead,
// "quorvane: no display to show the window on (REASON; try xvfb-run)", and
// exits with status 1. What Qt says while the plugin does start is held back
// and passed on, in its order, once the watch ends.
class NoDisplayReport {
  public:
    NoDisplayReport();
    ~NoDisplayReport();
    NoDisplayReport(const NoDisplayReport&) = delete;
    NoDisplayReport& operator=(const NoDisplayReport&) = delete;

    // The plugin has started: Qt's own handling of its messages comes back.
    void end();

    // One message Qt gave while the plugin started.
    struct Message {
        std::string category;
        std::string text;
    };
    // Why no window can be shown, told from what Qt said and the environment.
    static std::string reason(const std::vector<Message>& messages, bool displayNamedInEnvironment);
};

}  // namespace quorvane
