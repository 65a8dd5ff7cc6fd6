#pragma once
// Test support for the server's record handlers: a "backendMessage" request around an inner
// request, as the client sends it (an id unless told otherwise).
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

}  // namespace qm::testing
