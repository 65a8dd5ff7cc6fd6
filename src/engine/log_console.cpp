/*
 * Sends each log entry first to a single replaceable sink, or to standard error when none is set,
 * and then to the listeners. writeLog and writeException both go through writeLine and notify, and
 * differ in the type and stack trace the listeners get. Sink and listeners have separate mutexes,
 * while the lowest severity and the listener flag are atomics, so logWanted answers without a
 * lock. On the way to standard error, consoleText turns rich-text tags into terminal styles or
 * drops them.
 */
#include "engine/log_console.h"
#include "engine/log_console_filter.h"
#include "engine/log_console_text.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

namespace qm::engine {
namespace {
// A static inside a function is built on first use, so logging works even from another file's
// static initialisers.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
// The lowest severity the sink reads; the default sink reads all.
std::atomic<int> lowestRead{static_cast<int>(LogSeverity::Log)};
// Mirrors whether the listener list has entries. It is written under listenerMutex but read
// without it, so logWanted may briefly lag behind a change.
std::atomic<bool> anyListener{false};

struct Listener {
    LogListenerToken token;
    LogListener callback;
};
std::mutex& listenerMutex() {
    static std::mutex m;
    return m;
}
std::vector<Listener>& listeners() {
    static std::vector<Listener> list;
    return list;
}
LogListenerToken nextToken = 1;

void writeLine(LogSeverity severity, std::string_view line) {
    // Held through the sink call as well, so lines come one at a time and a replaced sink is no
    // longer running when setLogSink returns. The mutex is not recursive: a sink must not log or
    // call setLogSink itself.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        if (static_cast<int>(severity) < lowestRead.load(std::memory_order_relaxed))
            return;
        currentSink()(severity, line);
        return;
    }
    // Asked once, at the first line that goes to standard error; a later redirection is not
    // noticed.
    static const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const std::string text = consoleText(line, terminal);
    std::fprintf(stderr, "%s\n", text.c_str());
}

// The SGR sequence that sets `g`'s style from a reset state.
std::string ansiStyle(const Glyph& g) {
    if (!g.hasColor && !g.bold && !g.italic)
        return "\x1b[0m";
    // The leading 0 resets first, so the result doesn't depend on the style before it: bold red
    // gives 0;1;38;2;255;0;0.
    std::string s = "\x1b[0";
    if (g.bold)
        s += ";1";
    if (g.italic)
        s += ";3";
    if (g.hasColor)
        s += ";38;2;" + std::to_string(g.color.r) + ";" + std::to_string(g.color.g) + ";" +
             std::to_string(g.color.b);
    return s + "m";
}

// Colours count only when both glyphs have one, so a leftover value in an uncoloured glyph is no
// change of style.
bool sameStyle(const Glyph& a, const Glyph& b) {
    return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.bold == b.bold &&
           a.italic == b.italic;
}

void notify(std::string_view condition, std::string_view stackTrace, LogType type) {
    // Calling from a copy, with the lock released, lets a listener add or remove listeners. Such a
    // change counts from the next entry, so a listener just removed may still get this one.
    std::vector<Listener> snapshot;
    {
        std::lock_guard lock(listenerMutex());
        if (listeners().empty())
            return;
        snapshot = listeners();
    }
    // A listener's own fault must not reach the writer: the console is the last stop.
    for (const auto& l : snapshot) {
        try {
            l.callback(condition, stackTrace, type);
        } catch (...) {
            // Goes to the sink alone: through notify, a listener that fails on each entry would
            // set off reports without end.
            writeLine(LogSeverity::Error, "A log listener failed");
        }
    }
}

LogType typeOf(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Log:
            return LogType::Log;
        case LogSeverity::Warning:
            return LogType::Warning;
        case LogSeverity::Error:
            return LogType::Error;
    }
    return LogType::Log;
}
}  // namespace

std::string consoleText(std::string_view line, bool terminal) {
    // Most lines have no tag at all: they go out untouched, bytes included.
    if (line.find('<') == std::string_view::npos)
        return std::string(line);
    RichText rich;
    rich.parse(line, true);
    std::string out;
    out.reserve(line.size() + 16);
    const Glyph plain;
    // The style last sent. It may point into rich.glyphs, which must not change during the loop.
    const Glyph* style = &plain;
    for (const Glyph& g : rich.glyphs) {
        if (g.sprite >= 0) {
            // A sprite draws a picture; the terminal gets its name.
            out += "[" + rich.sprites[static_cast<std::size_t>(g.sprite)] + "]";
            continue;
        }
        if (terminal && !sameStyle(g, *style)) {
            out += ansiStyle(g);
            style = &g;
        }
        utf8::append(out, g.codePoint);
    }
    if (terminal && !sameStyle(plain, *style))
        out += "\x1b[0m";
    return out;
}

LogSink setLogSink(LogSink sink) {
    return setLogSink(std::move(sink), LogSeverity::Log);
}

LogSink setLogSink(LogSink sink, LogSeverity lowest) {
    std::lock_guard lock(sinkMutex());
    // The default sink (standard error) reads every line.
    lowestRead = static_cast<int>(sink ? lowest : LogSeverity::Log);
    // The limit above had to be read from `sink` before this moves it away; one lock covers both,
    // so writeLine never pairs a new sink with the old limit.
    return std::exchange(currentSink(), std::move(sink));
}

bool logWanted(LogSeverity severity) {
    return static_cast<int>(severity) >= lowestRead.load(std::memory_order_relaxed) ||
           anyListener.load(std::memory_order_relaxed);
}

void writeLog(LogSeverity severity, std::string_view line) {
    writeLine(severity, line);
    notify(line, {}, typeOf(severity));
}

void writeException(std::string_view condition, std::string_view stackTrace) {
    writeLine(LogSeverity::Error, condition);
    notify(condition, stackTrace, LogType::Exception);
}

LogListenerToken addLogListener(LogListener listener) {
    std::lock_guard lock(listenerMutex());
    const LogListenerToken token = nextToken++;
    listeners().push_back({token, std::move(listener)});
    anyListener = true;
    return token;
}

void removeLogListener(LogListenerToken token) {
    std::lock_guard lock(listenerMutex());
    std::erase_if(listeners(), [&](const Listener& l) { return l.token == token; });
    // Worked out from the list, as other listeners may remain; an unknown token removes nothing.
    anyListener = !listeners().empty();
}

}  // namespace qm::engine
