#pragma once
// Abilities that reveal up to three cards for a side to choose from: the chosen enhancement is
// cast on the targets (train, curse, riddle) or the chosen card is drawn (conjure). The handler
// reveals the choices and leaves a resolver on the choosing side; the battle flow waits for the
// choice and carries it out.
#include <memory>
#include <vector>

#include "battle/rules/handlers/filter_cards_handler.h"
#include "battle/rules/state/select_card_resolver.h"

namespace qm {

class SelectCardHandler : public FilterCardsHandler {
  public:
    static constexpr int MAX_CHOICES = 3;

    using FilterCardsHandler::getChoices;

    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;

    // New card instances of different filtered definitions, at most three.
    virtual std::vector<CardInstancePtr> getChoices(BattleContext& battleController,
                                                    const AbilityInstancePtr& ability,
                                                    GameUser* player, GameUser* enemy,
                                                    const CardSlotPtr& sourceSlot);
    virtual std::shared_ptr<SelectCardResolver> GetSelectCardResolver(
        const CardSlotPtr& sourceSlot, const CardSlotPtr& targetSlot,
        const AbilityInstance& ability);
    // Not called: the battle flow carries out the choice.
    virtual void onChoiceSelected(BattleContext&, GameInstance&, GameUser*, const CardSlotPtr&,
                                  const CardInstancePtr&) {}

    // The side that chooses: the target slot's owner for a conjure, the enemy for a riddle,
    // otherwise the player.
    static GameUser* getTargetUser(const GameInstance& instance, const CardSlotPtr& targetSlot,
                                   const AbilityInstance& ability, GameUser* player,
                                   GameUser* enemy);
};

// Offers enhancements to be cast on the targets.
class EnhancementHandler : public SelectCardHandler {
  public:
    using SelectCardHandler::getChoices;

    CardDefinitionList getChoices(BattleContext& battleController, GameUser* player,
                                  GameUser* enemy, const CardFilterTarget& filter,
                                  const CardSlotPtr& sourceSlot) override;
    std::shared_ptr<SelectCardResolver> GetSelectCardResolver(
        const CardSlotPtr& sourceSlot, const CardSlotPtr& targetSlot,
        const AbilityInstance& ability) override;
};

// Offers cards to be drawn.
class ConjureHandler : public SelectCardHandler {
  public:
    std::shared_ptr<SelectCardResolver> GetSelectCardResolver(
        const CardSlotPtr& sourceSlot, const CardSlotPtr& targetSlot,
        const AbilityInstance& ability) override;
};

}  // namespace qm
