/*
 * Scores the sorceries that destroy, banish, steal, curse or replace cards, so the AI can weigh
 * casting them. Each handler yields an AIResult, a score joined with a target slot, or NO_AIRESULT
 * when the cast is not worth it. Handlers with one target hand a per-model measure to a shared
 * search, while those that hit whole sides add up the enemy's losses and subtract the own ones.
 * They read the evaluation state of AIPlayer (data, playerOfTurn, enemyOfTurn, emptySlots and the
 * models), so that state has to be filled before a handler runs. Sums are formed in 64 bits and
 * narrowed by wrapScore or UpdateScore.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/services/numeric.h"

namespace qm {

namespace {

// A model without a card counts as strength 0, which BestForTreason then turns into a score of 0.
std::int32_t strengthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->GetStrengthCurrent() : 0;
}

// Reads the mana of the card definition, so cost changes on the instance do not show here. Combust
// reads the instance's manaCost instead.
std::int32_t printedMana(const AIAttacker& model) {
    return model.cardInstance && model.cardInstance->card ? model.cardInstance->card->mana : 0;
}

std::int32_t countRebirth(AIPlayer& ai, GameUser* side) {
    return static_cast<std::int32_t>(
        ai.GetAllies(side, [](const AIAttacker& m) { return m.rebirth; }).size());
}

// A curse on the enemy champion: a fixed premium over the price.
AIResult curseEnemyChampion(const AIPlayer& ai, std::int32_t premium) {
    // data->cost is already in score points, not mana: a sorcery of two mana gives 2 * MANA_VALUE,
    // to which the premium is added. Without data the premium stands alone.
    const CardSlotPtr slot = ai.enemyOfTurn ? ai.enemyOfTurn->GetChampionSlot() : nullptr;
    return AIResult(wrapScore(std::int64_t{ai.data ? ai.data->cost : 0} + premium), slot);
}

}  // namespace

// Finds the minimum strength first and filters afterwards, so all cards tied for weakest stay in
// the list: strengths 1, 1 and 4 leave two cards. Slots whose card is not a CardInstanceAttack are
// passed over.
std::vector<AttackCardPtr> AIPlayer::GetCullTheWeakTargets(GameUser* side) {
    std::vector<AttackCardPtr> allies;
    for (const CardSlotPtr& slot : AllAllies(side))
        if (auto card = std::dynamic_pointer_cast<CardInstanceAttack>(slot->card))
            allies.push_back(std::move(card));
    if (allies.empty())
        return {};
    std::int32_t weakest = std::numeric_limits<std::int32_t>::max();
    for (const AttackCardPtr& card : allies)
        weakest = std::min(weakest, card->GetStrengthCurrent());
    std::erase_if(allies, [weakest](const AttackCardPtr& card) {
        return card->GetStrengthCurrent() != weakest;
    });
    return allies;
}

// Takes the mean over the tied cards: values 10 and 30 give 20. A card without a model adds
// nothing to the sum but still counts in the divisor. The early return for an empty list also
// prevents a division by zero.
std::int32_t AIPlayer::CullTheWeakScore(const std::vector<AttackCardPtr>& list) {
    if (list.empty())
        return 0;
    std::int64_t sum = 0;
    for (const AttackCardPtr& card : list)
        if (const AIAttacker* model = ModelOf(card.get()))
            sum += ValueOfDestroyingMinion(*model, false, false);
    return wrapScore(sum / static_cast<std::int64_t>(list.size()));
}

// The less a retreat is worth to the card's side, the higher the measure: a retreat value of 4
// gives 6, and 10 or more gives 0.
std::int32_t AIPlayer::BestForDimensionalRift(const AIAttacker& model) {
    if (model.anchor)
        return 0;
    // For a frozen model only still decides, and corrupted is not looked at. A model that is both
    // frozen and still therefore passes even when corrupted.
    if (model.frozen ? !model.still : model.corrupted)
        return 0;
    return std::max<std::int32_t>(0, wrapScore(10 - std::int64_t{ValueOfRetreat(model)}));
}

// Values the removal from the caster's view of an enemy card, then flips the sign for an own one.
// A doomed or dead card keeps the starting -35, so an own one scores 35. An unopposed enemy valued
// at 60 scores 60 - 25 = 35 with no empty slot and 43 with two.
std::int32_t AIPlayer::BestForFleshToSoil(const AIAttacker& model, bool friendly) {
    std::int64_t v = -35;
    if (!model.doomed && model.scratchHealth > 0) {
        v = ValueOfDestroyingMinion(model, true, false);
        // An opposing card without a model is treated like a visible one and costs 35.
        if (model.opposingMinion) {
            const AIAttacker* opposite = ModelOf(model.opposingMinion.get());
            // The replacement has to face the card opposite; a hidden one it can ignore.
            v += opposite && opposite->stealth ? 25 : -35;
        } else {
            v += 4 * static_cast<std::int64_t>(emptySlots.size()) - 25;
        }
        if (model.protect)
            v += 8;
    }
    return wrapScore(friendly ? -v : v);
}

std::int32_t AIPlayer::BestForServeTheShadow(const AIAttacker& model) {
    return CorruptScore(model, false);
}

// The card's own strength is the damage being scored; at 0 or below there is nothing to score.
std::int32_t AIPlayer::BestForTreason(const AIAttacker& model) {
    const std::int32_t p = strengthOf(model);
    return p <= 0 ? 0 : ScoreReachDamage(model, 0, p);
}

// Only a card that is not strengthened, threatens nothing, has no rebirth and has no positive bury
// score qualifies.
std::int32_t AIPlayer::BestForTransform(const AIAttacker& model) {
    if (model.buffRatio > 1.0f || model.numberThreats > 0 || model.rebirth ||
        CalculateBuryScore(model) > 0)
        return 0;
    // The check above has ruled out ratios over 1, so this is not negative: a ratio of 0.5 adds 5,
    // a ratio of 1 adds 0.
    const auto weakness = clampToInt<std::int32_t>((1.0f - model.buffRatio) * 10.0f);
    const std::int64_t v =
        std::int64_t{ValueOfBattlecry(model)} + weakness - model.highestThreatLevel;
    return std::max<std::int32_t>(0, wrapScore(v));
}

// Scales mana + rarity level + 3 by a factor that is 1/2 at full health and 1 at none, then adds
// 10. With 4 mana, rarity level 3 and 4 of 8 health, 0.75 * 10 is cut to 7 and the score is 17.
std::int32_t AIPlayer::ScoreBeckon(const AIAttacker& model) {
    const CardInstanceAttack* card = model.cardInstance.get();
    if (!card || !card->card)
        return 0;
    // The floor of 1 keeps the division below defined.
    const float maxHealth = static_cast<float>(std::max(card->maxHealth, std::int32_t{1}));
    float x =
        static_cast<float>(std::int64_t{model.scratchShield} + model.scratchHealth) / maxHealth;
    // Health below zero counts as zero, which caps the factor at 1.
    if (x < 0.0f)
        x = 0.0f;
    // A hurt ally is worth less to take.
    const float worth =
        static_cast<float>(std::int64_t{card->card->mana} + card->card->getRarityLevel() + 3);
    return wrapScore(std::int64_t{clampToInt<std::int32_t>(((1.0f - x) * 0.5f + 0.5f) * worth)} +
                     10);
}

// Five printed mana is still too cheap; six qualifies. Cards that are not useful measure 0.
AIResult AIPlayer::Annihilate() {
    return DestroyFriendlyOrEnemyMinion(
        [](const AIAttacker& m) { return printedMana(m) > 5 && m.useful ? m.valueCurrent : 0; });
}

AIResult AIPlayer::Apocalypse() {
    const CardFilter every = [](const CardInstanceAttack*) { return true; };
    std::int32_t s = DestroyMinions(every, false);
    UpdateScore(s, -std::int64_t{DestroyMinions(every, true)});
    UpdateScore(s, 8 * (std::int64_t{countRebirth(*this, enemyOfTurn)} -
                        countRebirth(*this, playerOfTurn)));
    // Unlike CullTheWeak, an even trade of 0 is not cast.
    return s > 0 ? AIResult(s, GetAnyValidTarget()) : NO_AIRESULT;
}

// Needs an ally on both sides, then compares the best of each. On a tie the enemy's card is taken.
AIResult AIPlayer::Beckon() {
    if (AllAllies(enemyOfTurn).empty() || AllAllies(playerOfTurn).empty())
        return NO_AIRESULT;
    const auto measure = [this](const AIAttacker& m) { return ScoreBeckon(m); };
    const AIResult enemy = BestTarget(measure, false, true, true, -1);
    const AIResult own = BestTarget(measure, true, true, true, -1);
    if (enemy.score > 0 && enemy.score >= own.score)
        return enemy;
    return own.score > 0 ? own : NO_AIRESULT;
}

AIResult AIPlayer::Combust() {
    return DestroyFriendlyOrEnemyMinion([](const AIAttacker& m) {
        return m.cardInstance && m.cardInstance->manaCost <= 3 && m.useful ? m.valueCurrent : 0;
    });
}

// Subtracts the own mean from the enemy's: 20 against 8 gives 12. An even result of 0 still
// returns a target; only a negative one is dropped.
AIResult AIPlayer::CullTheWeak() {
    std::int32_t d = CullTheWeakScore(GetCullTheWeakTargets(enemyOfTurn));
    UpdateScore(d, -std::int64_t{CullTheWeakScore(GetCullTheWeakTargets(playerOfTurn))});
    return d < 0 ? NO_AIRESULT : AIResult(d, GetAnyValidTarget());
}

AIResult AIPlayer::DimensionalRift() {
    AIResult r = BestTarget([this](const AIAttacker& m) { return BestForDimensionalRift(m); },
                            false, false, true, 3);
    // A full hand cannot take the card back: it is lost for good.
    if (r.score > 0 && enemyOfTurn && enemyOfTurn->IsHandFull())
        UpdateScore(r.score, 12);
    return r;
}

// A champion without strength offers nothing to weaken, so the curse is held back; Malediction has
// no such condition.
AIResult AIPlayer::Entropy() {
    const auto champion = enemyOfTurn ? enemyOfTurn->champion() : nullptr;
    if (!champion || champion->GetStrengthCurrent() <= 0)
        return NO_AIRESULT;
    return curseEnemyChampion(*this, 5);
}

AIResult AIPlayer::EtherealChains() {
    return BestTarget([this](const AIAttacker& m) { return ScoreStunOneTurn(m); }, false, false,
                      true, 3);
}

AIResult AIPlayer::FleshToSoil() {
    const AIResult enemy =
        BestTarget([this](const AIAttacker& m) { return BestForFleshToSoil(m, false); }, false,
                   false, true, -1);
    const AIResult own = BestTarget(
        [this](const AIAttacker& m) { return BestForFleshToSoil(m, true); }, true, true, true, -1);
    // On a tie the own card wins, the reverse of Beckon.
    const AIResult& better = own.score >= enemy.score ? own : enemy;
    return better.score > 0 ? better : NO_AIRESULT;
}

AIResult AIPlayer::Malediction() {
    return curseEnemyChampion(*this, 15);
}

AIResult AIPlayer::MarkedForDeath() {
    return BestTarget([this](const AIAttacker& m) { return BestForMarkedForDeath(m); }, false,
                      false, true, 5);
}

// Adds up, ally by ally, the replacement's worth minus the loss. At 4 printed mana the replacement
// is worth 60, and at both 8 and 9 it is worth 100 because of the cap. A total of 0 is still cast.
AIResult AIPlayer::MassReconstruct() {
    const SlotList own = AllAllies(playerOfTurn);
    if (own.empty())
        return NO_AIRESULT;
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : own) {
        const AIAttacker* model = ModelOf(slot->card.get());
        if (!model)
            continue;
        // The new ally is drawn two mana higher, from a pool that tops out at 10.
        const std::int64_t replacement = std::min<std::int64_t>(10, printedMana(*model) + 2) * 10;
        UpdateScore(sum, replacement - ValueOfDestroyingMinion(*model, true, false));
    }
    return sum < 0 ? NO_AIRESULT : AIResult(sum, GetAnyValidTarget());
}

AIResult AIPlayer::Reconstruct() {
    return Transform(1);
}

AIResult AIPlayer::ServeTheShadow() {
    const AIResult r = BestTarget([this](const AIAttacker& m) { return BestForServeTheShadow(m); },
                                  false, false, true, -1);
    // Corrupting has to be worth more than 10; a best target at exactly 10 is left alone.
    return r.score > 10 ? r : NO_AIRESULT;
}

AIResult AIPlayer::Treason() {
    return BestTarget([this](const AIAttacker& m) { return BestForTreason(m); }, false, false, true,
                      -1);
}

}  // namespace qm
