/*
 * Turns the state of a card into a list of visual effect records. A table pairs each condition
 * with the effect it switches on, and the rows that hold are copied out in table order. The
 * attached abilities that name a status animation follow in their own order. With visual effects
 * switched off the function returns before it looks at the card.
 */
#include "battle/view/info/status_effect_factory.h"

#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/services/user_preferences.h"

namespace qm {

std::vector<StatusEffect> StatusEffectFactory::GetEffectsForCard(const CardInstanceAttack& card,
                                                                 const GameUser* owner) {
    std::vector<StatusEffect> effects;
    if (!UserPreferences::IsVFXEnabled())
        return effects;
    using T = AbilityTemplateName;
    const bool isPlayer = owner && owner->isPlayer();
    // A card without a definition is treated as an ally.
    const CardType type = card.card ? card.card->cardType : CardType::ALLY;
    // Row order is result order. Some rows exclude each other: still suppresses slow and speed,
    // frozen suppresses speed, and summoning sickness suppresses blitz. A still card with
    // summoning sickness and strengthRate 2 therefore yields STILL alone.
    const std::pair<bool, T> rows[] = {
        {card.corrupted && card.HasCorruptActive(), T::CORRUPT},
        {card.flight, T::FLIGHT},
        {card.stealth, T::STEALTH},
        {card.dangerous, T::DANGEROUS},
        {card.dodgeProbability > 0, T::EVADE},
        {card.blocker, T::ALLY_BLOCKER},
        {card.lethal, T::LETHAL},
        {card.protect, T::PROTECT},
        {card.summoningSickness && !card.still, T::SLOW},
        {card.recentlySummoned && !card.summoningSickness, T::BLITZ},
        {card.strengthRate > 1 && !card.frozen && !card.still, T::SPEED},
        {card.still, T::STILL},
        {card.frozen, T::FREEZE},
        {card.veiled, T::VEIL},
        {card.hasSuffer(), T::SUFFER},
        {card.invulnerable, T::INVULNERABLE},
    };
    // Counting first lets the vector allocate once at its exact size. The conditions here must
    // stay equal to those of the two filling loops below.
    std::size_t count = 0;
    for (const auto& [holds, templateName] : rows)
        count += holds ? 1 : 0;
    for (const auto& ability : card.attachedAbilities)
        count += ability && ability->attached && ability->ability &&
                         !ability->ability->statusAnimation.empty()
                     ? 1
                     : 0;
    effects.reserve(count);
    for (const auto& [holds, templateName] : rows)
        if (holds)
            effects.push_back({.templateName = templateName, .isPlayer = isPlayer, .cardType = type});
    // The card type is not set on these records, so even a champion's animation effect keeps the
    // default type.
    for (const auto& ability : card.attachedAbilities)
        if (ability && ability->attached && ability->ability &&
            !ability->ability->statusAnimation.empty())
            effects.push_back({.templateName = T::TARGETING,
                               .statusAnimation = ability->ability->statusAnimation,
                               .isPlayer = isPlayer});
    return effects;
}

}  // namespace qm
