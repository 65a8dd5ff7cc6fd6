/*
 * Turns a log call into one line of text, masks the secrets in it and sends it to the engine log,
 * with warnings and errors also going to the OpponentLogHooks when those are set. Failed
 * assertions end up in the same log. The hooks are registered as a table at the end, so that the
 * hook report covers them.
 */
#include "core/services/logger.h"

#include "core/services/secret_masker.h"
#include "engine/log_console_filter.h"
#include "engine/type_name.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace qm {
namespace {

// The number of the Level is the index, so the words must stay in the order of that enum and the
// level must lie between 0 and 3.
std::string_view levelWord(int level) {
    static constexpr std::string_view words[] = {"INFO", "WARN", "ERROR", "FATAL"};
    return words[level];
}

DateTime localNow() {
    using namespace std::chrono;
    // The clock is read once, so the seconds and the milliseconds belong to the same moment.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,          tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

// Without arguments the message is returned as it is, so braces in quoted JSON are not read as
// placeholders. When the format is rejected the arguments are appended, so logging does not throw
// a FormatError: "Hit {0" with 5 gives "Hit {0 5".
std::string safeFormat(std::string_view message, const FormatArgs& args) {
    if (args.empty())
        return std::string(message);
    try {
        return compositeFormat(message, args);
    } catch (const FormatError&) {
        std::string out(message);
        for (const auto& a : args)
            out += " " + a.toString();
        return out;
    }
}

}  // namespace

std::string simpleTypeName(const std::type_info& type) {
    return engine::typeName(type);
}

std::string Logger::getTimeStamp() {
    return getTimeStamp(localNow());
}

std::string Logger::getTimeStamp(const DateTime& time) {
    // Pads each part with zeros: 9:05:03 and 7 milliseconds gives 09:05:03:007.
    return formatText("{0:00}:{1:00}:{2:00}:{3:000}", time.hour, time.minute, time.second,
                      time.millisecond);
}

std::string Logger::formatMessage(std::string_view level, std::string_view prefix,
                                  std::string_view message, const FormatArgs& args,
                                  const DateTime& time) {
    std::string line = getTimeStamp(time);
    line += ' ';
    line += level;
    line += ' ';
    line += prefix;
    line += " - ";
    line += safeFormat(message, args);
    return line;
}

std::string Logger::formatMessage(std::string_view level, std::string_view prefix,
                                  std::string_view message, const FormatArgs& args) {
    return formatMessage(level, prefix, message, args, localNow());
}

void Logger::emit(Level level, const std::string& prefix, std::string_view message,
                  FormatArgs args) {
    // A battle logs on every step; a line nobody reads is not formatted.
    const bool hooked = level == Level::Info   ? false
                        : level == Level::Warn ? static_cast<bool>(OpponentLogHooks::debuglogwarning)
                                               : static_cast<bool>(OpponentLogHooks::debuglogerror);
    const engine::LogSeverity severity = level == Level::Info   ? engine::LogSeverity::Log
                                         : level == Level::Warn ? engine::LogSeverity::Warning
                                                                : engine::LogSeverity::Error;
    // A set hook needs the line even when the engine log does not want this severity, so both must
    // be uninterested before the work is skipped. Info has no hook, so the engine alone decides
    // there.
    if (!hooked && !engine::logWanted(severity))
        return;
    // Any line may quote a frame or a body: none reaches a sink with a secret in it.
    const std::string line =
        maskSecrets(formatMessage(levelWord(static_cast<int>(level)), prefix, message, args));
    switch (level) {
        case Level::Info:
            engine::writeLog(engine::LogSeverity::Log, line);
            break;
        case Level::Warn:
            engine::writeLog(engine::LogSeverity::Warning, line);
            if (OpponentLogHooks::debuglogwarning)
                OpponentLogHooks::debuglogwarning(line, false);
            break;
        case Level::Error:
        // Error and Fatal share a severity and a hook; only the word in the line tells them apart.
        case Level::Fatal:
            engine::writeLog(engine::LogSeverity::Error, line);
            if (OpponentLogHooks::debuglogerror)
                OpponentLogHooks::debuglogerror(line, false);
            break;
    }
}

// Writes two entries: the message with severity Log and the exception with severity Error. The
// level only chooses the word in the first one, and the error hook gets both texts whatever the
// level. Unlike emit, this formats without asking whether anyone is listening.
void Logger::emitException(Level level, const std::string& prefix, std::string_view message,
                           const std::exception& e, FormatArgs args) {
    const std::string line =
        maskSecrets(formatMessage(levelWord(static_cast<int>(level)), prefix, message, args));
    // typeid on the reference gives the type actually thrown, not std::exception. The exception
    // text is masked by itself, as it is not part of the line.
    const std::string text = maskSecrets(simpleTypeName(typeid(e)) + ": " + e.what());
    engine::writeLog(engine::LogSeverity::Log, line);
    engine::writeLog(engine::LogSeverity::Error, text);
    if (OpponentLogHooks::debuglogerror) {
        OpponentLogHooks::debuglogerror(line, false);
        OpponentLogHooks::debuglogerror(text, false);
    }
}

// Only reports: after a failure the caller carries on, so code behind an Assert must not count on
// the condition.
void Assertions::Assert(bool value, std::string_view message, int lineNumber, const char* caller) {
    if (value)
        return;
    std::string text = "Assertion failed! ";
    text += message;
    text += " [" + std::to_string(lineNumber) + ":" + (caller ? caller : "?") + "]";
    if (OpponentLogHooks::log) {
        // Calling an empty function would throw, so a missing bred just means no colour. The
        // colour goes to the log hook only; the logger gets the plain text.
        const std::string color = OpponentLogHooks::bred ? OpponentLogHooks::bred() : std::string();
        OpponentLogHooks::log(color + text);
    }
    Logger::error("Assertions", text);
}

void Assertions::Break() {
    engine::writeLog(engine::LogSeverity::Log, "Break requested");
}

// The report prints the members in this order. A new hook has to be added here and in the count of
// 4 passed at registration, or the table gets a "?" line.
void OpponentLogHooks::members(HookVisitor& v) {
    v.member("debuglogwarning", debuglogwarning);
    v.member("debuglogerror", debuglogerror);
    v.member("log", log);
    v.member("bred", bred);
}

namespace {
// The opponent's debug log is off unless its tools turn it on.
void listOpponentLogHooks(HookVisitor& v) {
    constexpr const char* kOff = "the computer opponent's debug log is off in the client";
    // The reasons are set each time the table is listed, just before the visit that reads them, so
    // a reason dropped by an earlier assignment is back by then.
    OpponentLogHooks::debuglogwarning.keep(kOff);
    OpponentLogHooks::debuglogerror.keep(kOff);
    OpponentLogHooks::log.keep(kOff);
    OpponentLogHooks::bred.keep(kOff);
    OpponentLogHooks::members(v);
}

[[maybe_unused]] const bool kListed =
    HookTables::add("OpponentLogHooks", listOpponentLogHooks, 4 * kHookSize);
}  // namespace

}  // namespace qm
