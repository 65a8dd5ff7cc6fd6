#pragma once
// The check a "game" body passes before it becomes a battle, besides what reading and building
// it refuse: the two sides must be able to meet. Moves and results name cards by instance id, so
// an id held twice (on one side or across both) leaves one card unreachable; with one user on
// both sides the turn never passes.
#include <optional>
#include <string>

namespace qm {

class GameInstanceData;

struct GameBodyConflict {
    std::string path;  // the key path of the second holder ("challenged.pileCards[0].instanceId")
    std::string message;  // names the id
};

std::optional<GameBodyConflict> findGameBodyConflict(const GameInstanceData& data);

}  // namespace qm
