#pragma once
// A card view fading out on the board (a cast spell, a dead ally): the view's alpha runs from 1
// to 0 over `dissolveDuration` seconds of game time, with the card's dissolve effect playing
// inside the dissolver when asked, then `done` is called once with the view (none when something
// took the view out of the dissolver meanwhile). An effect still playing then is handed to the
// drag panel to play out, so it goes back to the effects cache by itself. Finish() ends a
// dissolve at once.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class BattleEffect;
class BattleEffectsManager;
class BattleFlowContext;
class CardBattleRefs;

class BattleCardDissolver : public engine::Component {
  public:
    BattleCardDissolver() = default;
    BattleCardDissolver(const BattleCardDissolver&) = default;

    static constexpr float DURATION = 0.2f;

    float dissolveDuration = DURATION;
    engine::Ref<CardBattleRefs> view;
    bool destroyCardOnFinish = false;
    bool playsParticles = false;
    // Where the dissolve effect comes from, and the battle its pause goes to.
    engine::Ref<BattleEffectsManager> effects;
    BattleFlowContext* battleController = nullptr;
    engine::Ref<engine::GameObject> dragPanel;
    engine::Ref<BattleEffect> effect;

    void dissolve(CardBattleRefs& cardView, std::function<void(CardBattleRefs*)> done,
                  bool playDissolveVFX);
    void Finish();
    bool isFinished() const { return finished_; }

  private:
    void complete();

    std::function<void(CardBattleRefs*)> done_;
    engine::TaskHandle task_;
    bool finished_ = false;
};

}  // namespace qm
