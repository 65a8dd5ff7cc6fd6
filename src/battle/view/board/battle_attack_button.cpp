/*
 * Switches between the two buttons from the pending state, and sets the highlight and the
 * interactable flag independently of that choice.
 */
#include "battle/view/board/battle_attack_button.h"

#include "battle/flow/moves/battle_moves_validator.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/battle_config.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace qm {

void BattleAttackButton::SetHighlighted(bool highlighted) {
    if (engine::GameObject* h = highlight.get(); h && h->activeSelf() != highlighted)
        h->setActive(highlighted);
}

void BattleAttackButton::SetInteractionEnabled(bool interactable) {
    // Both buttons are set, the hidden one too, so a later Refresh swaps in a button with the
    // right state.
    for (engine::Button* b : {attackButton.get(), endTurnButton.get()})
        if (b)
            b->interactable = interactable;
}

void BattleAttackButton::Refresh(const BattlePendingState& state) {
    // A missing battle or config counts as not separate, so the attack button stays even after an
    // attack.
    const bool separate = gameInstance && gameInstance->config && gameInstance->config->separateAttack;
    const bool endTurn = separate && state.userAttacked;
    SetButtonActive(attackButton.get(), !endTurn);
    SetButtonActive(endTurnButton.get(), endTurn);
}

void BattleAttackButton::SetButtonActive(engine::Button* button, bool active) {
    if (button && button->gameObject().activeSelf() != active)
        button->gameObject().setActive(active);
}

}  // namespace qm
