#pragma once
// Puts a side's discarded starting cards under its pile, each one's place taken by the pile's
// fourth card, then shows the selection and dismisses the side's starting-card selector.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class GameUser;

class ActionSelectThreeStartingCards : public BattleAction, public PlayableAction {
  public:
    ActionSelectThreeStartingCards(BattleFlowContext* controller, GameUser* gameUser,
                                   std::vector<CardInstancePtr> discardedCards);

    GameUser* gameUser;
    std::vector<CardInstancePtr> discardedCards;

    // Only the first three discarded cards count; a card not in the pile is passed over.
    static void putUnderPile(std::vector<CardInstancePtr>& pile,
                             const std::vector<CardInstancePtr>& discarded);

    void Execute() override;
    std::string ToString() const override { return "ActionSelectThreeStartingCards"; }
};

}  // namespace qm
