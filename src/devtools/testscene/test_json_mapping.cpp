/*
 * Parses two texts into records and logs them, both as JSON and as a plain table, under a single
 * try block. The lines of the first text are written before the second is parsed, so a failure in
 * the second leaves them in the log ahead of the error.
 */
#include "devtools/testscene/test_json_mapping.h"

#include <exception>

#include "core/content/record_json.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/log_console.h"

namespace qm {
namespace {

void log(const std::string& line) {
    engine::writeLog(engine::LogSeverity::Log, line);
}

std::string table(const UserResources& resources) {
    std::string out = "{";
    // The text starts as "{", so a size above 1 means an entry is already there and a comma is
    // due: {Gold: 10, Shards: 3}.
    for (const auto& [name, amount] : resources.resources)
        out += (out.size() > 1 ? ", " : "") + name + ": " + std::to_string(amount);
    return out + "}";
}

}  // namespace

void TestJsonMapping::start() {
    try {
        const auto resources = fromJsonText<UserResources>(jsonString);
        log("UR: " + toJsonText(resources));
        log("UR.resources: " + table(resources));
        for (const auto& [name, amount] : resources.resources)
            log("\t--> " + name + "\t" + std::to_string(amount));
        const auto status = fromJsonText<UserLoginStatus>(jsonString2);
        log("2UR: " + (status.userResources ? toJsonText(*status.userResources) : "null"));
        log("2UR.resources: " + (status.userResources ? table(*status.userResources) : "null"));
    } catch (const std::exception& e) {
        engine::writeLog(engine::LogSeverity::Error, std::string("TestJsonMapping: ") + e.what());
    }
}

}  // namespace qm
