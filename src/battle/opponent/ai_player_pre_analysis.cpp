/*
 * Predicts one turn of combat for the board AI and rates the board cards from it. DoPreanalysis
 * rebuilds the model map A, links each model to its predicted target, plays the strikes out on
 * scratch health and shield, then derives values and usefulness. Those passes must run in this
 * order, since each reads what earlier ones wrote into the models. Models refer to one another by
 * raw pointers that stay valid while A keeps them, so clearing A ends their use. The cards are
 * read for strength and kind, while the predicted damage lands on the models.
 */
#include <algorithm>
#include <string>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/card_kind.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {

std::shared_ptr<CardInstanceAttack> fighterIn(const CardSlotPtr& slot) {
    return slot ? attackCardOf(slot->card) : nullptr;
}

// Gives null for a missing side or an index past its slots, so the two sides may differ in slot
// count and fighterIn can take the result directly.
CardSlotPtr slotAt(const GameUser* side, std::size_t index) {
    return side && index < side->slots.size() ? side->slots[index] : nullptr;
}

// A model without a card counts as strength 0, which keeps it out of every rule that asks for
// positive strength.
std::int32_t strengthOf(const AIAttacker& m) {
    return m.cardInstance ? m.cardInstance->GetStrengthCurrent() : 0;
}

// Whether a strike can ever hurt the target: neither invulnerable nor for good behind a barrier
// the striker does not pierce.
bool hurtable(const AIAttacker& striker, const AIAttacker& target) {
    return !target.invulnerable && (!target.protectPermanently || striker.pierce);
}

// The card a corrupted model strikes on its own side: the only other ally there, else the first
// one left of it, else the first one.
CardInstancePtr corruptedTarget(const GameUser& side, std::size_t index) {
    std::vector<CardSlotPtr> candidates;
    for (std::size_t i = 0; i < side.slots.size(); ++i) {
        // The isAlly test keeps the champion out, so a corrupted model without allies beside it
        // gets null here and the caller falls back to normal targeting.
        const CardSlotPtr& slot = side.slots[i];
        if (i != index && slot && slot->card && slot->card->isAlly())
            candidates.push_back(slot);
    }
    if (candidates.empty())
        return nullptr;
    // Candidates are in slot order, so the first one left of index is the leftmost, not the
    // nearest: index 4 with allies in 1 and 2 gives 1. Index 1 with allies in 3 and 4 has none to
    // its left and takes 3.
    if (candidates.size() > 1)
        for (const CardSlotPtr& c : candidates)
            if (c->slot < static_cast<std::int32_t>(index))
                return c->card;
    return candidates.front()->card;
}

}  // namespace

void AIPlayer::DoPreanalysis() {
    // Cleared before the null check, so a missing side leaves an empty map rather than models of
    // an earlier board.
    A.clear();
    if (!playerOfTurn || !enemyOfTurn)
        return;
    // The side of turn comes first, and the scratch damage pass depends on it: its kills must be
    // known before the enemies strike.
    const std::array<GameUser*, 2> sides = {playerOfTurn, enemyOfTurn};
    const auto sharedOf = [this](GameUser* side) -> std::shared_ptr<GameUser> {
        if (!gameInstance)
            return nullptr;
        return gameInstance->challenger.get() == side ? gameInstance->challenger
                                                      : gameInstance->challenged;
    };
    const auto other = [&](GameUser* side) {
        return side == playerOfTurn ? enemyOfTurn : playerOfTurn;
    };
    const auto modelIn = [this](const CardSlotPtr& slot) {
        return slot && slot->card ? ModelOf(slot->card.get()) : nullptr;
    };

    // Models.
    for (GameUser* side : sides) {
        // Both sides get their models before targets are chosen, because a target is looked up as
        // a model on the other side.
        const auto owner = sharedOf(side);
        for (const CardSlotPtr& slot : side->slots)
            if (auto card = fighterIn(slot))
                A[card.get()] =
                    std::make_shared<AIAttacker>(card, true, side == playerOfTurn, owner);
    }

    // Targets and damage.
    for (GameUser* side : sides) {
        GameUser* enemy = other(side);
        for (std::size_t i = 0; i < side->slots.size(); ++i) {
            AIAttacker* m = modelIn(side->slots[i]);
            if (!m)
                continue;
            const auto opposing = fighterIn(slotAt(enemy, i));
            m->opposingMinion =
                opposing && (opposing->isAlly() || opposing->isChampion()) ? opposing : nullptr;
            // Null unless the model is corrupted and has another ally on its side.
            CardInstancePtr targetCard = m->corrupted ? corruptedTarget(*side, i) : nullptr;
            if (!targetCard) {
                const AIAttacker* opposingModel =
                    m->opposingMinion ? ModelOf(m->opposingMinion.get()) : nullptr;
                // With the lane empty or passed, a guard elsewhere takes the strike, and without
                // one it goes to the champion. Guards are not looked for when the opposing minion
                // stops the striker.
                if (!opposingModel || m->GetsPassed(*opposingModel)) {
                    const CardSlotPtr guard = FindGuardToBlockAlly(enemy, *m, false);
                    targetCard = guard ? guard->card : enemy->championShared();
                } else {
                    targetCard = m->opposingMinion;
                }
            }
            AIAttacker* target = targetCard ? ModelOf(targetCard.get()) : nullptr;
            Assertions::Assert(target != nullptr, "A board model without a target", __LINE__,
                               "AIPlayer.DoPreanalysis");
            if (!target)
                continue;
            // Set before the strength and freeze checks, so models that will not strike still have
            // a target for CalculateUsefulness to judge.
            m->target = target;
            m->reachesChampion = target->isChampion;
            Assertions::Assert(m->reachesChampion == targetCard->isChampion(),
                               "Target model and card disagree on the champion", __LINE__,
                               "AIPlayer.DoPreanalysis");
            if (strengthOf(*m) <= 0)
                continue;
            // A frozen model adds no damage now. It counts as a future attacker if the freeze can
            // end and the target can be hurt at all.
            if (m->frozen) {
                if (!m->frozenPermanently && hurtable(*m, *target))
                    m->futureAttacker = true;
                continue;
            }
            // Marked before CanDamage, so a target counts as attacked even when the strike does no
            // damage.
            target->isAttacked = true;
            if (!m->CanDamage(*target))
                continue;
            if (target->isChampion)
                m->dangerousActive = m->dangerous;
            else
                m->lethalActive = m->lethal;
            m->damagesTarget = m->QuickEstimateOfOneTurnDamage(target, false, true);
            UpdateScore(target->willBeDamaged, m->damagesTarget);
            m->usefulAttacker = !m->corruptedActive;
        }
    }

    // Scratch damage: the side of turn strikes first, so enemies it kills strike no more.
    for (GameUser* side : sides) {
        GameUser* enemy = other(side);
        AIAttacker* enemyChampion = modelIn(slotAt(enemy, 0));
        const std::size_t count = side->slots.size();
        for (std::size_t n = 0; n < count; ++n) {
            // Visits slot 0 first and then the highest index downwards: with six slots the order
            // is 0, 5, 4, 3, 2, 1.
            AIAttacker* m = modelIn(side->slots[n == 0 ? 0 : count - n]);
            if (!m)
                continue;
            // Friendly models strike whatever their scratch health; the others must still be alive
            // and not doomed.
            if (m->friendly || (m->scratchHealth > 0 && !m->doomed)) {
                AIAttacker* target = m->target;
                if (target && m->damagesTarget > 0) {
                    DoScratchDamage(*target, m->damagesTarget);
                    if (target->scratchHealth <= 0) {
                        // Health below zero is the excess: 5 damage on 3 health leaves -2, and 2
                        // goes on to the champion. Exactly 0 leaves nothing to pass on.
                        if (m->trample && !target->isChampion && target->scratchHealth < 0 &&
                            enemyChampion)
                            DoScratchDamage(*enemyChampion, -target->scratchHealth);
                    } else if (target->reflect && target->cardInstance) {
                        DoScratchDamage(*m, target->cardInstance->GetStrengthCurrent());
                    }
                }
            } else {
                // Takes back the damage announced in the target pass. Widening to 64 bits before
                // negating avoids overflow at the lowest 32-bit value.
                if (m->target)
                    UpdateScore(m->target->willBeDamaged, -std::int64_t{m->damagesTarget});
                m->damagesTarget = 0;
                m->futureAttacker = false;
            }
            // Comes after the strike, so a doomed friendly model still deals its damage before it
            // counts as dead.
            if (m->doomed && m->scratchHealth > 0)
                m->scratchHealth = m->scratchShield = 0;
        }
    }

    for (GameUser* side : sides)
        DoPreanalysis4(side);

    // Values and usefulness.
    for (GameUser* side : sides) {
        for (const CardSlotPtr& slot : side->slots) {
            AIAttacker* m = modelIn(slot);
            if (!m)
                continue;
            if (m->isChampion) {
                m->usefulness = 6;
                m->useful = true;
            } else {
                // Two or more threats raise the level by one, so a highest level of 3 becomes 4.
                // The result is clamped to the table before it is used as an index.
                std::int32_t level = m->highestThreatLevel + (m->numberThreats >= 2 ? 1 : 0);
                if (level < 0 || level >= static_cast<std::int32_t>(THREAT_SCORES.size())) {
                    Logger::error(
                        "AIPlayer",
                        "AI: highestThreatLevel={0} a.numberThreats={1} for {2} in slot {3}", level,
                        m->numberThreats, m->GetName(), slot->slot);
                    level = level < 0 ? 0 : static_cast<std::int32_t>(THREAT_SCORES.size()) - 1;
                }
                // Stored back first, because CalculateUsefulness reads the raised and clamped
                // level from the model.
                m->highestThreatLevel = level;
                UpdateScore(m->valueCurrent, THREAT_SCORES[static_cast<std::size_t>(level)]);
                m->usefulness = CalculateUsefulness(*m);
                m->useful = m->usefulness > 2;
                if (m->usefulness < 3)
                    m->wantsToSurvive -= 1;
                else
                    m->usefulNow = m->usefulness > 4;
                m->analyzed = true;
            }
            m->CalculateValueUtility();
        }
    }

    // An unopposed Lionheart Knight wants to hit more the more useful soldiers stand with it.
    for (std::size_t i = 0; i < enemyOfTurn->slots.size(); ++i) {
        AIAttacker* m = modelIn(enemyOfTurn->slots[i]);
        const CardSlotPtr facing = slotAt(playerOfTurn, i);
        if (!m || (facing && facing->card) || m->corrupted || !m->IsNamed("Lionheart Knight"))
            continue;
        // Runs after the usefulness pass. Two useful soldiers add 1; the cast to signed lets an
        // empty list give -1 instead of wrapping.
        m->wantsToHit += static_cast<std::int32_t>(UsefulAllies(enemyOfTurn, "soldier").size()) - 1;
    }
}

std::int32_t AIPlayer::DoScratchDamage(AIAttacker& victim, std::int32_t damage) {
    // Damage of zero or less skips the shield. With shield 2, damage 5 spends the shield and 3
    // reach the health, which may fall below zero; the return value is the part that got through.
    if (victim.scratchShield > 0 && damage > 0) {
        const std::int32_t absorbed = std::min(victim.scratchShield, damage);
        victim.scratchShield -= absorbed;
        damage -= absorbed;
    }
    UpdateScore(victim.scratchHealth, -std::int64_t{damage});
    return damage;
}

// The first matching rule decides, so their order matters. Results run from 0 to 5, below the
// fixed 6 of a champion.
std::int32_t AIPlayer::CalculateUsefulness(const AIAttacker& m) {
    const std::int32_t strength = strengthOf(m);
    if (m.corruptedPermanently && strength > 0 && !m.frozenPermanently)
        return 0;
    if (m.doomed || m.scratchHealth <= 0) {
        if (m.corruptedActive)
            return 0;
        return m.usefulAttacker && m.friendly ? 3 : 2;
    }
    if (m.damagesTarget > 0)
        return m.corruptedActive && !m.frozen ? 3 : 5;
    if (m.guard || m.channel || m.curse)
        return 5;
    if (m.highestThreatLevel > 1)
        return 5;
    if (m.highestThreatLevel == 1)
        return m.frozenPermanently ? 4 : 5;
    const AIAttacker* target = m.target;
    // A target that is doomed or already dead on scratch health counts like one that can be hurt,
    // even if it is invulnerable.
    if (target && !m.corrupted && !m.frozenPermanently && strength > 0 &&
        (hurtable(m, *target) || target->doomed || target->scratchHealth <= 0))
        return 4;
    if (m.isAttacked)
        return 3;
    if (target && (target->isChampion || target->guard || target->corrupted ||
                   (target->target && !target->target->isChampion)))
        return 1;
    return 0;
}

}  // namespace qm
