#pragma once
// The record the platform stand-ins keep of what they were asked: each call is one JSON line in
// a file of the data folder and one event of the engine's recorder (named "<service>.<call>",
// the JSON line as payload), so tests and tools read the same thing. A line that cannot be
// written is logged and dropped; the caller never sees a failure. Main thread only.
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace qm::platform {

class CallLog {
  public:
    // The file of the stand-ins without one of their own.
    static constexpr std::string_view FILE = "platform_calls.jsonl";

    // {"service": service, "call": call, "args": args} to FILE.
    static void record(std::string_view service, std::string_view call,
                       const nlohmann::ordered_json& args);
    // `line` (one JSON object) to `file`, and to the recorder as `recorderName`.
    static void writeLine(std::string_view file, std::string_view recorderName,
                          const nlohmann::ordered_json& line);
};

}  // namespace qm::platform
