/*
 * Builds one JSON line per call and hands the same text to the recorder and to a file.
 */
#include "platform/call_log.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/log_console.h"
#include "engine/recorder.h"
#include "platform/data_folder.h"

namespace qm::platform {

void CallLog::record(std::string_view service, std::string_view call,
                     const nlohmann::ordered_json& args) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["call"] = call;
    line["args"] = args;
    // For service "analytics" and call "start" the recorder's name is "analytics.start".
    writeLine(FILE, std::string(service) + "." + std::string(call), line);
}

void CallLog::writeLine(std::string_view file, std::string_view recorderName,
                        const nlohmann::ordered_json& line) {
    // Texts from outside may hold broken UTF-8: replace rather than throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Recorded before the file is touched, so the event is there even when the append fails. The
    // newline belongs to the file alone.
    engine::Recorder::current().record(recorderName, text);
    std::string error;
    if (!DataFolder::appendFile(file, text + "\n", &error))
        engine::writeLog(engine::LogSeverity::Warning, "CallLog: " + error);
}

}  // namespace qm::platform
