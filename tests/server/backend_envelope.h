#pragma once
// The server's record handlers and their tests: a "backendMessage" request around an inner
// request, as the client sends it (an id unless told otherwise), and the inner request of one.
#include <optional>

#include <nlohmann/json.hpp>

#include "server/test_game_server.h"

namespace qm::testing {

inline TestGameServer::Request envelope(const nlohmann::json& content,
                                        std::optional<int> id = 7) {
    TestGameServer::Request request;
    request.json = {{"message", "backendMessage"}, {"content", content}};
    if (id)
        request.json["id"] = *id;
    request.text = request.json.dump();
    return request;
}

// The inner request of a backend envelope; an empty object otherwise.
inline const nlohmann::json& innerOf(const TestGameServer::Request& request) {
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& j = request.json;
    return j.is_object() && j.contains("content") && j["content"].is_object() ? j["content"]
                                                                              : none;
}

}  // namespace qm::testing
