#pragma once
// A card view fading out on the board (a cast spell, a dead ally): the view's alpha runs from 1
// to 0 over DURATION seconds of game time, then `done` is called once with the view. Finish()
// ends it at once. The dissolve particles join with the effects manager.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class CardBattleRefs;

class BattleCardDissolver : public engine::Component {
  public:
    BattleCardDissolver() = default;
    BattleCardDissolver(const BattleCardDissolver&) = default;

    static constexpr float DURATION = 0.6f;

    engine::Ref<CardBattleRefs> view;
    bool destroyCardOnFinish = false;
    bool playsParticles = false;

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
