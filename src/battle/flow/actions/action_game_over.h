#pragma once
// The end of the battle. The playback drops the waiting commands when it meets this action and
// starts it at once; the first one of a battle that is marked over stops the battle and starts its
// end (result, report, end screen), any later one only completes.
#include <memory>
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class BasicUser;
class Reward;

class ActionGameOver : public BattleAction, public PlayableAction {
  public:
    explicit ActionGameOver(BattleFlowContext* battleController,
                            std::shared_ptr<BasicUser> winner = nullptr,
                            std::shared_ptr<Reward> winnerReward = nullptr,
                            std::shared_ptr<Reward> loserReward = nullptr);

    void Execute() override;
    std::string ToString() const override { return "ActionGameOver"; }
    bool endsBattle() const override { return true; }

    std::shared_ptr<BasicUser> winner;
    bool surrender = false;  // not read
    bool disconect = false;  // not read
    std::shared_ptr<Reward> winnerReward;
    std::shared_ptr<Reward> loserReward;
};

}  // namespace qm
