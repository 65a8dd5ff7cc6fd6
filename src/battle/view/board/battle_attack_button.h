#pragma once
// The attack and end-turn buttons: one of them shows at a time, with a highlight. The move
// validator refreshes it as the turn goes on: the end-turn button shows once the user has
// attacked in a battle that makes attacking a step of its own (separateAttack), the attack
// button otherwise. Clicks are the screen's. Main thread only.
#include "battle/flow/moves/battle_view_component.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
}  // namespace engine
struct BattlePendingState;

class BattleAttackButton : public engine::Component, public BattleViewComponent {
  public:
    BattleAttackButton() = default;
    BattleAttackButton(const BattleAttackButton&) = default;

    engine::Ref<engine::Button> attackButton;
    engine::Ref<engine::Button> endTurnButton;
    engine::Ref<engine::GameObject> highlight;

    void SetHighlighted(bool highlighted);
    void SetInteractionEnabled(bool interactable);
    void Refresh(const BattlePendingState& state);
    static void SetButtonActive(engine::Button* button, bool active);
};

}  // namespace qm
