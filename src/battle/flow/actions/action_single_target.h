#pragma once
// The playing side of the battle actions that act on one card, named by its instance id, and the
// lookups they share: the rules' context behind the controller, the card by id, the card's view.
#include <memory>
#include <string>

#include "battle/flow/playable_action.h"

namespace qm {

class BattleContext;
class CardInstance;
class CardInstanceAttack;
class CardSlot;
class GameInstance;

class ActionSingleTarget : public PlayableAction {
  public:
    using PlayableAction::PlayableAction;

    // The card instance's id; empty when the action has no card.
    std::string target;

    // The id of the card in the slot, or empty for a missing or empty slot.
    static std::string cardIdOf(const std::shared_ptr<CardSlot>& slot);

    enum class CardZone { ANY, IN_PLAY };
    // The attack card named by `target`, found in any zone or only on the field and in the
    // revealed slots. None when the id is empty or names no attack card, after the warning given
    // for that case (an empty text warns nothing; an empty id without its own text is looked up).
    std::shared_ptr<CardInstanceAttack> findTargetCard(CardZone zone, const char* prefix,
                                                       const std::string& whenEmpty,
                                                       const std::string& whenMissing) const;
};

// The rules' context of the battle controller (the controller implements both sides); none for a
// flow context without rules.
BattleContext* rulesContextOf(BattleFlowContext* controller);

// The battle the controller plays.
GameInstance* gameInstanceOf(BattleFlowContext* controller);

}  // namespace qm
