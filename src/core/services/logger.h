#pragma once
// The client's one logging facility. A line reads "{time} {LEVEL} {prefix} - {message}"; the
// message is composite-formatted only when arguments are given, so stray braces in a plain
// message are harmless. Logging never throws: a message whose placeholders do not fit its
// arguments is written as it stands with the arguments appended.
#include "core/services/hook.h"
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "core/services/format.h"
#include "engine/log_console.h"

namespace qm {

enum class LogColor {
    DEFAULT = 0,
    RED = 1,
    ORANGE = 2,
    TEAL = 3,
    YELLOW = 4,
    GREEN = 5,
    OLIVE = 6
};

// Hooks of the computer opponent's debug log; empty until that layer installs its own.
struct OpponentLogHooks {
    static inline Hook<void(const std::string&, bool)> debuglogwarning;
    static inline Hook<void(const std::string&, bool)> debuglogerror;
    static inline Hook<void(const std::string&)> log;
    static inline Hook<std::string()> bred;

    static void members(HookVisitor& v);
};

// The simple name of a run-time class: no namespace, no enclosing class, no template arguments.
std::string simpleTypeName(const std::type_info& type);

template <class T>
std::string formatPrefix(const T& prefix) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(prefix));
    } else if constexpr (std::is_pointer_v<T>) {
        if (prefix == nullptr)
            return "null";
        return simpleTypeName(typeid(*prefix));
    } else {
        return simpleTypeName(typeid(prefix));
    }
}

namespace detail {
template <class Lead, class... A>
constexpr bool leadsWith() {
    if constexpr (sizeof...(A) == 0) {
        return false;
    } else {
        using First = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
        return std::is_base_of_v<Lead, First> || std::is_same_v<Lead, First>;
    }
}
}  // namespace detail

class Logger {
  public:
    static constexpr bool isDebugEnabled() { return false; }
    static constexpr bool isInfoEnabled() { return true; }
    static constexpr bool isWarnEnabled() { return true; }
    static constexpr bool isErrorEnabled() { return true; }
    static constexpr bool isFatalEnabled() { return true; }
    static constexpr bool useColors() { return false; }

    template <class P, class... A>
    static void debug(const P&, std::string_view, A&&...) {}

    template <class P, class... A>
    requires(!detail::leadsWith<LogColor, A...>()) static void info(const P& prefix,
                                                                    std::string_view message,
                                                                    A&&... args) {
        emit(Level::Info, formatPrefix(prefix), message, {FormatArg(std::forward<A>(args))...});
    }
    template <class P, class... A>
    static void info(const P& prefix, std::string_view message, LogColor, A&&... args) {
        info(prefix, message, std::forward<A>(args)...);
    }
    template <class P, class... A>
    requires(!detail::leadsWith<LogColor, A...>()) static void warn(const P& prefix,
                                                                    std::string_view message,
                                                                    A&&... args) {
        emit(Level::Warn, formatPrefix(prefix), message, {FormatArg(std::forward<A>(args))...});
    }
    template <class P, class... A>
    static void warn(const P& prefix, std::string_view message, LogColor, A&&... args) {
        warn(prefix, message, std::forward<A>(args)...);
    }
    template <class P, class... A>
    requires(!detail::leadsWith<std::exception, A...>()) static void error(const P& prefix,
                                                                           std::string_view message,
                                                                           A&&... args) {
        emit(Level::Error, formatPrefix(prefix), message, {FormatArg(std::forward<A>(args))...});
    }
    template <class P, class... A>
    static void error(const P& prefix, std::string_view message, const std::exception& e,
                      A&&... args) {
        emitException(Level::Error, formatPrefix(prefix), message, e,
                      {FormatArg(std::forward<A>(args))...});
    }
    template <class P, class... A>
    requires(!detail::leadsWith<std::exception, A...>()) static void fatal(const P& prefix,
                                                                           std::string_view message,
                                                                           A&&... args) {
        emit(Level::Fatal, formatPrefix(prefix), message, {FormatArg(std::forward<A>(args))...});
    }
    template <class P, class... A>
    static void fatal(const P& prefix, std::string_view message, const std::exception& e,
                      A&&... args) {
        emitException(Level::Fatal, formatPrefix(prefix), message, e,
                      {FormatArg(std::forward<A>(args))...});
    }

    // "HH:mm:ss:fff" of the current local time, or of `time`.
    static std::string getTimeStamp();
    static std::string getTimeStamp(const DateTime& time);
    // The whole line at a given time.
    static std::string formatMessage(std::string_view levelWord, std::string_view prefix,
                                     std::string_view message, const FormatArgs& args,
                                     const DateTime& time);
    static std::string formatMessage(std::string_view levelWord, std::string_view prefix,
                                     std::string_view message, const FormatArgs& args);
    static std::string recolor(std::string_view text, LogColor) { return std::string(text); }

  private:
    enum class Level { Info, Warn, Error, Fatal };
    static void emit(Level level, const std::string& prefix, std::string_view message,
                     FormatArgs args);
    static void emitException(Level level, const std::string& prefix, std::string_view message,
                              const std::exception& e, FormatArgs args);
};

// Non-fatal assertions: a failure becomes one error line and the program goes on.
class Assertions {
  public:
    static void Assert(bool value, std::string_view message, int lineNumber, const char* caller);
    static void Break();
};

// A log that writes nothing; kept for callers that trace unconditionally.
class Logs {
  public:
    static void log(std::string_view) {}
};

}  // namespace qm
