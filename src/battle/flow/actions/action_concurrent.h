#pragma once
// Groups of actions: a plain group (completes at once when played alone) and a concurrent group,
// which starts all its actions one after the other without waiting and completes after the last
// completion.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class ActionGroup : public BattleAction, public PlayableAction {
  public:
    explicit ActionGroup(BattleFlowContext* controller);
    std::vector<std::shared_ptr<BattleAction>> ActionList;
};

class ActionConcurrent : public ActionGroup {
  public:
    explicit ActionConcurrent(BattleFlowContext* controller);

    std::uint32_t actionsCounter = 0;

    void Execute() override;

  private:
    void onMemberCompleted(PlayableAction* member);
    std::vector<std::pair<PlayableAction*, std::uint64_t>> subscriptions_;
    std::size_t expected_ = 0;
};

}  // namespace qm
