#pragma once
// Scripted answers and standard-input commands of the local game server.
//
// A script is a JSON object from request name ("checkClientVersion", "backend/OpenPack") to an
// answer: an object merged into the default reply ({"versionStatus":"UPDATE_AVAILABLE"},
// {"result":"FAIL","resultCode":3}), "silent" (no answer), or a list of these used in turn, the
// last one repeating.
//
// Commands, one a line: "ping", "push FRAME", "drop", "close CODE REASON", "hang on|off" (the
// server stops writing anything, TestGameServer::setHung), "stop", "start".
#include <string>

#include <nlohmann/json.hpp>

#include "server/test_game_server.h"

namespace qm::testing {

// False (nothing installed, the reason in `error`) when the script is not of that form.
bool applyServerScript(const nlohmann::json& script, TestGameServer& server, std::string& error);
bool loadServerScriptFile(const std::string& path, TestGameServer& server, std::string& error);

// False for an unknown or malformed command (the reason in `error`).
bool runServerCommand(const std::string& line, TestGameServer& server, std::string& error);

}  // namespace qm::testing
