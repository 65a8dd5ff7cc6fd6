#pragma once
// The battle view as the card views see it: effects played at an object, status effects played
// on a card view, and the drag panel above the field. The battle screen implements it; outside a
// battle the setters get none. The flow's role interfaces (battle/flow/view) name cards by id; a
// card view names the objects themselves, so it asks through this one.
#include <string>

#include "battle/flow/view/battle_effects_view.h"

namespace qm {

namespace engine {
class GameObject;
}
class BattleEffect;
class CardBattleRefs;

class CardBattleView {
  public:
    virtual ~CardBattleView() = default;
    // BattleEffectsManager.playEffectAtPosition, without a pause.
    virtual void playEffectAtPosition(const std::string& effectPath, engine::GameObject& target,
                                      int viewLayer) = 0;
    // BattleEffectsManager.playStatusEffect: the effect under the view's effects parent, tagged
    // with the record; none when the record has no effect.
    virtual BattleEffect* playStatusEffect(const StatusEffect& record, CardBattleRefs& view,
                                           int viewLayer) = 0;
    // BattleEffectsManager.playIconEffect: an effect attached to a status icon; none until the
    // effects manager plays them.
    virtual BattleEffect* playIconEffect(const std::string& /*effectPath*/,
                                         engine::GameObject& /*icon*/, int /*viewLayer*/) {
        return nullptr;
    }
    // BattleView.getDragPanel.
    virtual engine::GameObject* getDragPanel() = 0;
};

}  // namespace qm
