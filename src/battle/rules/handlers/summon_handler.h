#pragma once
// Puts allies onto the board: a new ally into the target slot (summon), the dying ally back
// (rebirth), a replacement of a related mana cost for the card in the target slot (transform),
// and an ally card moving itself onto a free field slot (auto summon).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/rules/handlers/filter_cards_handler.h"

namespace qm {

class SummonHandler : public FilterCardsHandler {
  public:
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;
    void RunRestore(BattleContext&, const CardSlotPtr&, const AbilityTemplate&,
                    const AbilityInstancePtr&, GameInstance&, ExecutionTime, GameUser*,
                    GameUser*) override {}
    AbilityInstancePtr AttachAbility(BattleContext& battleController,
                                     const AbilityTemplate& abilityTemplate,
                                     const AbilityInstancePtr& abilityInstance,
                                     const CardSlotPtr& targetSlot, GameInstance& instance,
                                     const CardSlotPtr& sourceSlot, bool assignNewId) override;

    // The ally definition id to summon, or none.
    std::optional<std::string> getSummonAlly(BattleContext& battleController, GameUser* player,
                                             GameUser* enemy, const AbilityInstancePtr& ability,
                                             const CardSlotPtr& sourceSlot);
    // Whether the transform can go ahead; chooses its ally when it must.
    bool setupTransformSummonAlly(BattleContext& battleController,
                                  const AbilityInstancePtr& ability, const CardSlotPtr& targetSlot,
                                  GameInstance& instance, const CardSlotPtr& sourceSlot);
    // The cost the transform result must have, or -1 when the filter's mana range applies.
    static int calculateTargetManaCost(const Card& card, const AbilityInstance& ability);
    // Limited to the highest cost any card can be conjured at; a negative cost is kept.
    static int clampManaCost(int manaCost);
    void summonAllyCard(BattleContext& battleController, GameInstance& instance, GameUser* side,
                        const CardInstancePtr& ally, const CardSlotPtr& slot,
                        const AbilityInstancePtr& ability);
    static bool shouldForceExecutionOfPlayTime(const AbilityInstance& ability);

  private:
    void summonStep(BattleContext& battleController, const CardSlotPtr& source,
                    const CardSlotPtr& target, const AbilityInstancePtr& ability,
                    GameInstance& instance, GameUser* player, GameUser* enemy);
    void autoSummonStep(BattleContext& battleController, const CardSlotPtr& target,
                        const AbilityInstancePtr& ability, GameInstance& instance,
                        GameUser* player);
};

}  // namespace qm
