#pragma once
// Holds the action list until a batch of effect loads has finished, at most TIME_LIMIT seconds
// of frame time. Made by the rules for revealed choices, it starts the loads of its cards.
#include <memory>

#include "battle/flow/asset_async_load_operation.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"
#include "engine/task.h"

namespace qm {

class ActionPreloadVFX : public PreloadEffectsAction, public PlayableAction {
  public:
    static constexpr float TIME_LIMIT = 1.0f;

    explicit ActionPreloadVFX(BattleFlowContext* controller);
    ActionPreloadVFX(BattleFlowContext* controller,
                     std::shared_ptr<AssetAsyncLoadOperation> asyncOperation);

    std::shared_ptr<AssetAsyncLoadOperation> operation;

    ~ActionPreloadVFX() override { wait_.stop(); }
    void Execute() override;

  private:
    engine::TaskHandle wait_;
};

}  // namespace qm
