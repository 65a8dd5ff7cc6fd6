#pragma once
// The base of the handlers that pick card definitions for an ability: it gathers candidates from
// the place the ability's card filter names, keeps those that pass the filter and picks one with
// the battle's random source.
#include <memory>
#include <string_view>
#include <vector>

#include "battle/rules/handlers/ability_handler.h"
#include "core/content/card.h"

namespace qm {

class CardInstance;

using CardDefinitionList = std::vector<std::shared_ptr<Card>>;

class FilterCardsHandler : public AbilityHandler {
  public:
    // The candidates before filtering.
    virtual CardDefinitionList getChoices(BattleContext& battleController, GameUser* player,
                                          GameUser* enemy, const CardFilterTarget& filter,
                                          const CardSlotPtr& sourceSlot);
    // One filtered definition at random, or none.
    virtual std::shared_ptr<Card> getOneCard(BattleContext& battleController,
                                             const AbilityInstancePtr& ability, GameUser* player,
                                             GameUser* enemy, const CardSlotPtr& sourceSlot);

    // The candidates that pass the ability's card filter; a fixed mana cost below 0 lets the
    // filter's mana range apply. Empty (with a warning) when the ability has no card filter.
    CardDefinitionList filterCards(BattleContext& battleController,
                                   const AbilityInstancePtr& ability, GameUser* player,
                                   GameUser* enemy, const CardSlotPtr& sourceSlot,
                                   int fixedManaCost);

    static bool applyFilter(const CardFilterTarget* filter, const AbilityInstance* ability,
                            const Card& card, int fixedManaCost, bool checkSeason);
    // The same on a card in battle: its current mana cost and its own specification text.
    static bool applyFilter(const CardFilterTarget* filter, const AbilityInstance* ability,
                            const CardInstance& card, int fixedManaCost, bool checkSeason);

    static bool validateType(const Card& card, const CardFilterTarget* filter);
    static bool validateSpecification(const Card& card, std::string_view specification,
                                      const CardFilterTarget* filter);
    // One word of one condition against the card.
    static bool validateSpecification(const Card& card, std::string_view specification,
                                      const SpecificationCondition& condition,
                                      const std::string& word);
    static bool validateRealm(const Card& card, const SpecificationCondition& condition,
                              const std::string& word);
    static bool validateRarity(const Card& card, const SpecificationCondition& condition,
                               const std::string& word);

    // Every ally definition, then every spell definition, that may be conjured.
    static CardDefinitionList conjurableCards(bool allies, bool spells);

  private:
    // Season, mana, kind and specification of a definition seen with this mana and text.
    static bool passes(const CardFilterTarget* filter, const Card& definition, int mana,
                       std::string_view specification, int fixedManaCost, bool checkSeason);
};

}  // namespace qm
