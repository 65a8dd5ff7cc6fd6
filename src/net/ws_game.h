#pragma once
// The game played through the server, as far as the request controller follows it: its id, the
// frame that started it, whether it finished or was cancelled, and its game-over record. The
// remote move exchange adds its move queue here.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace qm {

class WSGame {
  public:
    // Null when the frame carries no "gameId".
    static std::shared_ptr<WSGame> fromJsonData(const nlohmann::json& data);

    std::string gameId;
    nlohmann::json data;
    bool finished = false;
    bool cancelled = false;
    // The game-over record the battle area filed for this game (its own type); null until then.
    std::shared_ptr<void> gameOverNotification;
};

}  // namespace qm
