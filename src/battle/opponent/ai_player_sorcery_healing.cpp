/*
 * Values the sorceries that heal, draw, or give up and bring back allies, each as a score with a
 * slot to cast at, or NO_AIRESULT when casting is not worth it. Handlers that need an ally pass a
 * measure to BestTarget or SacrificeForReward, which search the allies; the others score the board
 * as a whole and take any valid target. The code reads playerOfTurn, enemyOfTurn, emptySlots and
 * data without changing them, so these must describe the current turn before a handler runs.
 */
#include <algorithm>
#include <cstdint>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

// Field slots above the champion's that hold a card.
std::int32_t occupiedAllySlots(const GameUser* side) {
    // A missing side counts as 0, so SpiritSurge can add both sides without checking them.
    std::int32_t n = 0;
    if (side)
        for (std::size_t i = 1; i < side->slots.size(); ++i)
            if (side->slots[i] && side->slots[i]->card)
                ++n;
    return n;
}

// The score kept only when it is worth casting at the result's slot.
AIResult castWhenPositive(const AIResult& r) {
    // A score of exactly 0 is dropped too, so a measure can answer 0 for an ally that is no use.
    return r.score > 0 ? r : NO_AIRESULT;
}

}  // namespace

// Measures.

std::int32_t AIPlayer::BestForCircleOfLife(const AIAttacker& model, std::int32_t maximumCanHeal) {
    // The heal is capped by the ally's live health and by what the champion lacks: with 3 missing
    // and an ally at 5, only 3 counts. An anchored ally has no retreat value but still heals, and
    // a negative total becomes 0.
    const std::int32_t health = model.cardInstance ? model.cardInstance->healthCurrent : 0;
    const std::int32_t retreat = model.anchor ? 0 : ValueOfRetreat(model);
    return std::max(0, retreat + ChampionHealBonus(std::min(maximumCanHeal, health), true));
}

// The value of the ally is the price of burying it. One that is doomed or predicted dead is lost
// anyway, so it costs nothing: with a bury score of 20 and a value of 12 the result is 8, or 20 if
// doomed.
std::int32_t AIPlayer::ScoreDeathKnell(const AIAttacker& model) {
    const std::int32_t bury = CalculateBuryScore(model);
    if (model.doomed || model.scratchHealth <= 0)
        return bury;
    return bury - ValueOfDestroyingMinion(model, false, false);
}

// An anchored ally answers 0, which Retreat does not accept as a target.
std::int32_t AIPlayer::BestForRetreat(const AIAttacker& model) {
    return model.anchor ? 0 : ValueOfRetreat(model);
}

// The ally's own slot index also picks the enemy lane opposite, and the reward is 5 damage to
// whoever stands there. A card not found on the side, an empty lane or a missing model gives 0.
std::int32_t AIPlayer::BestForSoulSpear(const CardInstanceAttack& card) {
    const std::int32_t index = GetSlotOfCard(playerOfTurn, card);
    if (index < 0)
        return 0;
    const CardSlotPtr opposite = fieldSlotAt(enemyOfTurn, index);
    if (!opposite || !opposite->card)
        return 0;
    const AIAttacker* enemy = ModelOf(opposite->card.get());
    return enemy ? DamageMinionScore(*enemy, 5, false) : 0;
}

// Handlers.

AIResult AIPlayer::Apotheosis() {
    AIResult r =
        BestTarget([this](const AIAttacker& m) { return BestForSacrificingWithReplacement(m); },
                   true, false, true, -1);
    std::int32_t s = 0;
    // A low sacrifice score makes the cast worth more: 3 gives 130 - 30 = 100. From 5 upwards a
    // second search by current value replaces the first, with rebirth counted as 110, so an ally
    // worth 40 gives 70 and one with rebirth 0.
    if (r.score < 5) {
        s = 130 - 10 * r.score;
    } else {
        r = BestTarget([](const AIAttacker& m) { return m.rebirth ? 110 : m.valueCurrent; }, true,
                       false, true, -1);
        s = 110 - r.score;
    }
    // Each empty lane takes off 4, so three of them lower a score of 70 to 58.
    s -= 4 * static_cast<std::int32_t>(emptySlots.size());
    if (s <= 0)
        return NO_AIRESULT;
    return AIResult(s, r.targetSlot);
}

AIResult AIPlayer::BeaconOfHope() {
    const std::int32_t manaCost = data && data->currentCard() ? data->currentCard()->manaCost : 0;
    const std::int32_t d = DrawCardScore(true, 1, manaCost, false, 0);
    // The search score only decides whether there is a target and which bonus applies. An ally
    // that can use all 4 points adds 15 to the draw value, otherwise the one missing most adds 8:
    // a draw worth 10 gives 25 or 18.
    const AIResult r = BestTarget([this](const AIAttacker& m) { return AllyCanFullyUseHeal(m, 4); },
                                  true, false, true, -1);
    if (r.score > 0)
        return AIResult(d + 15, r.targetSlot);
    const AIResult r2 = BestTarget([this](const AIAttacker& m) { return MostMissingHealth(m); },
                                   true, false, true, -1);
    if (r2.score <= 0)
        return NO_AIRESULT;
    return AIResult(d + 8, r2.targetSlot);
}

AIResult AIPlayer::BloodBane() {
    const std::int32_t manaCost = data && data->currentCard() ? data->currentCard()->manaCost : 0;
    // The reward for an ally is a draw of as many cards as its current strength.
    const AIResult r = SacrificeForReward(
        [this, manaCost](const CardInstanceAttack& card) {
            return DrawCardScore(true, card.GetStrengthCurrent(), manaCost, false, 0);
        },
        true);
    if (!r.hasTarget())
        return NO_AIRESULT;
    // The 2 blood cost the same whichever ally is given up, so they are added after the choice.
    // They can still turn a good reward into no cast.
    const std::int32_t score = r.score + GainLoseBloodScore(-2, true);
    if (score <= 0)
        return NO_AIRESULT;
    return AIResult(score, r.targetSlot);
}

AIResult AIPlayer::CircleOfLife() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    // Without a champion the heal amount is 0, and the retreat value carries the score.
    const std::int32_t missing = champion ? champion->GetMissingHealth() : 0;
    return castWhenPositive(
        BestTarget([this, missing](const AIAttacker& m) { return BestForCircleOfLife(m, missing); },
                   true, false, true, -1));
}

// The reward is the same for every ally, so it cannot favour one; the choice is left to
// SacrificeForReward.
AIResult AIPlayer::DarkSacrifice() {
    return SacrificeForReward(
        [this](const CardInstanceAttack&) { return GainLoseBloodScore(2, true); }, true);
}

AIResult AIPlayer::DeathKnell() {
    return castWhenPositive(BestTarget([this](const AIAttacker& m) { return ScoreDeathKnell(m); },
                                       true, false, true, -1));
}

AIResult AIPlayer::MergeWithNature() {
    // A missing player counts as a full hand. With no empty lane either, there is no cast.
    const bool handFull = !playerOfTurn || playerOfTurn->IsHandFull();
    if (handFull && emptySlots.empty())
        return NO_AIRESULT;
    const std::int32_t h = ChampionHealBonus(5, true);
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    const std::int32_t mana = champion ? champion->manaCurrent : 0;
    // With a full hand the card only pays off while the mana is still short.
    const std::int32_t score = handFull && mana <= 8 ? h + 3 * mana - 8 : h + 20;
    return AIResult(score, GetAnyValidTarget());
}

AIResult AIPlayer::MortalExchange() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    // Collects the allies from the graveyard and the hand, then averages the summon score over
    // those at the highest cost.
    CardList candidates;
    bool handHasAlly = false;
    for (const CardInstancePtr& card : playerOfTurn->graveyard)
        if (card && card->isAlly())
            candidates.push_back(card);
    std::int32_t cheapest = 0;
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand) {
        if (!slot || !slot->card || !slot->card->isAlly())
            continue;
        // The flag marks the first ally, because 0 is a real cost and cannot stand for "none yet".
        cheapest = handHasAlly ? std::min(cheapest, slot->card->manaCost) : slot->card->manaCost;
        handHasAlly = true;
        // Every hand ally may come back from the exchange, not only the cheapest.
        candidates.push_back(slot->card);
    }
    // An ally in hand is required, which also means that the candidate list is not empty when its
    // front is read below.
    if (!handHasAlly)
        return NO_AIRESULT;
    std::int32_t highest = candidates.front()->manaCost;
    for (const CardInstancePtr& card : candidates)
        highest = std::max(highest, card->manaCost);
    std::int32_t sum = 0;
    std::int32_t count = 0;
    for (const CardInstancePtr& card : candidates) {
        if (card->manaCost != highest)
            continue;
        // Counted before the summon is tried, so a candidate without a target pulls the mean down:
        // 40 and no target average to 20.
        ++count;
        const AIResult r = Summon(card->card->name, {});
        if (r.hasTarget())
            sum += r.score;
    }
    if (sum <= 0)
        return NO_AIRESULT;
    std::int32_t s = sum / count;
    // The bonus applies if any hand ally at the lowest cost has this name, ties included, and it
    // is given once.
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
        if (slot && slot->card && slot->card->isAlly() && slot->card->manaCost == cheapest &&
            slot->card->card->name == "Poltergeist") {
            UpdateScore(s, BonusEnum::DISCARD_POLTERGEIST);
            break;
        }
    return AIResult(s, GetAnyValidTarget());
}

AIResult AIPlayer::Retreat() {
    const AIResult r = BestTarget([this](const AIAttacker& m) { return BestForRetreat(m); }, true,
                                  false, true, -1);
    if (r.score <= 0)
        return NO_AIRESULT;
    // The measure only picks the ally. The score is the cost plus 15, so a cost of 3 gives 18
    // whatever the retreat is worth.
    return AIResult((data ? data->cost : 0) + 15, r.targetSlot);
}

AIResult AIPlayer::RiseOfTheUndead() {
    if (emptySlots.empty())
        return NO_AIRESULT;
    // 30 for each empty lane: four lanes give 120.
    return AIResult(30 * static_cast<std::int32_t>(emptySlots.size()), GetAnyValidTarget());
}

AIResult AIPlayer::SoulSpear() {
    return SacrificeForReward(
        [this](const CardInstanceAttack& card) { return BestForSoulSpear(card); }, true);
}

AIResult AIPlayer::SpiritSurge() {
    // Allies on both sides count for 2 health each, so three own and two enemy ones make a heal of
    // 10.
    const std::int32_t slots = occupiedAllySlots(playerOfTurn) + occupiedAllySlots(enemyOfTurn);
    if (slots == 0)
        return NO_AIRESULT;
    return AIResult(ChampionHealBonus(2 * slots, true), GetAnyValidTarget());
}

}  // namespace qm
