#pragma once
// Pours the mana a champion left unspent at the end of its turn into its relic well, up to the
// battle's maximum well; the champion's mana is then 0.
#include <memory>
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class CardInstanceChampion;

class ActionFillRelicWell : public BattleAction, public PlayableAction {
  public:
    ActionFillRelicWell(BattleFlowContext* controller,
                        std::shared_ptr<CardInstanceChampion> champion);

    std::shared_ptr<CardInstanceChampion> championInstance;

    void Execute() override;
    std::string ToString() const override { return "ActionFillRelicWell"; }
};

}  // namespace qm
