#include "net/ws_game.h"

#include "net/message_handler.h"

namespace qm {

std::shared_ptr<WSGame> WSGame::fromJsonData(const nlohmann::json& data) {
    const auto id = jsonText(data, "gameId");
    if (!id)
        return nullptr;
    auto game = std::make_shared<WSGame>();
    game->gameId = *id;
    game->data = data;
    return game;
}

}  // namespace qm
