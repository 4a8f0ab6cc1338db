/*
 * Installs a Qt message handler while the application object is made and stores what comes in. The
 * watch ends in one of three ways: end() restores Qt's handler and replays the messages; a fatal
 * message about the platform plugin becomes a one-line reason and the process exits; another fatal
 * message is handed to Qt after the earlier ones. The class itself has no data: its state is one
 * process-wide Watch behind a mutex, so two objects must not overlap. Both replays come after the
 * handler is reset, or the messages would be held again.
 */
#include "app/no_display_report.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace quorvane {

namespace {

// Keeps copies, since the handler is given only pointers and a reference. An empty file or
// function stands for a null pointer, and replay() turns it back into one.
struct HeldMessage {
    QtMsgType type;
    NoDisplayReport::Message message;
    std::string file;
    std::string function;
    int line;
};

// The message handler is a plain function, so what it holds lives here, for
// the one watch that may run at a time.
struct Watch {
    std::mutex mutex;
    bool active = false;
    std::vector<HeldMessage> held;
};

Watch& watch() {
    static Watch instance;
    return instance;
}

bool isDisplaySet(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value != nullptr && *value != '\0';
}

void tidy(std::string& text, std::string_view ending) {
    if (text.size() >= ending.size() && text.ends_with(ending)) {
        text.resize(text.size() - ending.size());
    }
}

// A message of Qt's as a clause inside the line: no full stop, no empty folder.
std::string asClause(std::string text) {
    // The full stop goes first, because it would hide the other ending: a text that closes with
    // "foo" in "". is cut down to end with "foo".
    tidy(text, ".");
    tidy(text, " in \"\"");
    return text;
}

void replay(const std::vector<HeldMessage>& messages) {
    for (const HeldMessage& held : messages) {
        const QMessageLogger logger(held.file.empty() ? nullptr : held.file.c_str(), held.line,
                                    held.function.empty() ? nullptr : held.function.c_str(),
                                    held.message.category.c_str());
        const char* text = held.message.text.c_str();
        switch (held.type) {
            case QtDebugMsg:
                // The text is an argument of "%s", so that a per cent sign in it is not read as a
                // format.
                logger.debug("%s", text);
                break;
            case QtInfoMsg:
                logger.info("%s", text);
                break;
            case QtWarningMsg:
                logger.warning("%s", text);
                break;
            case QtCriticalMsg:
            // holdOrReport() does not store fatal messages; logging one as critical here would not
            // abort the program.
            case QtFatalMsg:
                logger.critical("%s", text);
                break;
        }
    }
}

void holdOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Watch& w = watch();
    std::unique_lock lock(w.mutex);
    NoDisplayReport::Message message{context.category ? context.category : "", text.toStdString()};
    if (type != QtFatalMsg) {
        w.held.push_back({type, std::move(message), context.file ? context.file : "",
                          context.function ? context.function : "", context.line});
        return;
    }
    if (text.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        std::vector<NoDisplayReport::Message> said;
        for (const HeldMessage& held : w.held) said.push_back(held.message);
        const std::string reason = NoDisplayReport::reason(
            said, isDisplaySet("DISPLAY") || isDisplaySet("WAYLAND_DISPLAY"));
        std::fprintf(stderr, "quorvane: no display to show the window on (%s; try xvfb-run)\n",
                     reason.c_str());
        // _Exit() need not flush the C streams, so the line is pushed out first.
        std::fflush(stderr);
        // The application object is half made: nothing of it may run down.
        std::_Exit(1);
    }
    // Any other fatal error is Qt's to report, after what came before it.
    std::vector<HeldMessage> earlier;
    // Taken out under the lock but replayed after its release, so that no logging happens while
    // the mutex is held.
    earlier.swap(w.held);
    w.active = false;
    lock.unlock();
    qInstallMessageHandler(nullptr);
    replay(earlier);
    qt_message_output(type, context, text);
}

}  // namespace

NoDisplayReport::NoDisplayReport() {
    {
        const std::lock_guard lock(watch().mutex);
        watch().active = true;
        watch().held.clear();
    }
    qInstallMessageHandler(holdOrReport);
}

NoDisplayReport::~NoDisplayReport() {
    end();
}

void NoDisplayReport::end() {
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(watch().mutex);
        // The destructor calls end() again after an explicit call; the flag makes that second call
        // leave the handler alone.
        if (!watch().active) return;
        watch().active = false;
        held.swap(watch().held);
    }
    qInstallMessageHandler(nullptr);
    replay(held);
}

std::string NoDisplayReport::reason(const std::vector<Message>& messages,
                                    bool displayNamedInEnvironment) {
    constexpr std::string_view kNoConnection = "could not connect to display";
    constexpr std::string_view kNoPlugin = "Could not find the Qt platform plugin";
    constexpr std::string_view kNotLoaded = "Could not load the Qt platform plugin";
    for (const Message& message : messages) {
        if (!message.text.starts_with(kNoConnection)) continue;
        // Only a message that names the display is worth showing: "could not connect to display
        // :7" has a colon at position 29 and is returned, while the bare text with nothing but
        // spaces from position 28 on is passed over.
        if (message.text.find_first_not_of(' ', kNoConnection.size()) != std::string::npos) {
            return asClause(message.text);
        }
    }
    for (const Message& message : messages) {
        // The clause follows an opening bracket in the printed line, hence the small first letter.
        if (message.text.starts_with(kNoPlugin)) return "c" + asClause(message.text).substr(1);
    }
    if (!displayNamedInEnvironment) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // With a display named in the environment, the first other message of Qt's platform layer has
    // to explain the failure.
    for (const Message& message : messages) {
        if (message.category.starts_with("qt.qpa") && !message.text.starts_with(kNotLoaded) &&
            !message.text.starts_with(kNoConnection)) {
            return asClause(message.text);
        }
    }
    return "the platform plugin could not start";
}

}  // namespace quorvane
