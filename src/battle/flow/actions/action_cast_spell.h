#pragma once
// Casts a sorcery on its target slot: its effects go to the head of the queue, its card-played
// triggers to the tail.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/actions/action_play_card_base.h"
#include "battle/rules/state/castable_cards.h"

namespace qm {

class ActionCastSpell : public ActionPlayCardBase {
  public:
    ActionCastSpell(BattleFlowContext* controller, GameUser* player,
                    std::shared_ptr<CardInstanceSpell> spell, CardSlotPtr cardSlot,
                    bool castedByUser = true, bool slowZoom = false);

    void Execute() override;
    bool shouldAnimateToTarget() const override;
    void OnActionComplete() override;
    void ExecuteSpell();
    std::string ToString() const override;

    std::shared_ptr<CardInstanceSpell> cardInstanceSpell;
    std::vector<CardSlotPtr> AffectedTargets;  // not read
    bool castedByUser;
    bool needsToDissolve = false;
};

}  // namespace qm
