#pragma once
// The moves ready to run, oldest first, run one at a time while the battle command queue is idle
// (or waiting for a selection): through the local rules, or by replaying the server's result.
// A summon that must first choose its secondary target waits apart as the special move.
#include <functional>
#include <memory>
#include <vector>

#include "battle/flow/moves/battle_moves_list_base.h"

namespace qm {

class AbilityInstance;
class BattleMovesController;
class CardInstance;
class CardSlot;

// The target choice of a select-target summon: the card, its secondary-target ability, the valid
// targets and the handler of the chosen slot (none when nothing is chosen).
struct BattleSelectTargetData {
    std::shared_ptr<CardInstance> card;
    std::shared_ptr<AbilityInstance> ability;
    std::function<void(std::shared_ptr<CardSlot>)> handler;
    std::vector<std::shared_ptr<CardSlot>> targets;
};

// Fills the valid targets of the data's ability from both sides' slots.
class BattleTargetSelectorController {
  public:
    static void LoadData(BattleSelectTargetData& data, const GameInstance& gameInstance);
};

class BattleMovesExecutor : public BattleMovesListBase {
  public:
    BattleMovesController* controller = nullptr;
    BattleMovePtr specialMove;
    bool executingSomething = false;

    void Add(BattleMovePtr move) override;
    // Runs the next move when the queue allows it; also the per-frame step.
    void ExecuteMoves();
    void dropSpecialMove() { specialMove.reset(); }

  private:
    void ExecuteLocalMove(const BattleMovePtr& move);
    void ExecuteRemoteMove(const BattleMovePtr& move, bool isWaitingForSelection);
    void HandleSelectTarget(const BattleMovePtr& move);
    bool isSpecialMoveValid(const BattleMove& move);
    bool playsLocally() const;

    bool running_ = false;
};

}  // namespace qm
