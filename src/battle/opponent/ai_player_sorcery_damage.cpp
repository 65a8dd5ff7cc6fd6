/*
 * Values the sorceries that deal damage or bring attackers onto the field, seen from the side
 * whose turn it is. Handlers turn an amount of damage into points through helpers such as
 * DamageEnemies, DamageSingleMinion and DamageChampionScore, then add side effects like healing or
 * discards with UpdateScore. Effects on the whole board often end in castAnywhereIfPositive, while
 * aimed ones keep the target their helper picked. They rely on the AIAttacker model of each card,
 * which must match the board before a handler runs; a card without a model adds nothing. Sums that
 * could outgrow 32 bits are built in 64 bits and brought back by wrapScore or UpdateScore.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

// The caller gets a plain pointer without ownership, null when the model has no card.
CardInstanceAttack* liveCard(const AIAttacker& model) {
    return model.cardInstance.get();
}

std::int32_t strengthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->GetStrengthCurrent() : 0;
}

// A missing side or champion counts as strength 0, so the damage built on it is 0 too.
std::int32_t championStrength(const GameUser* side) {
    const auto champion = side ? side->champion() : nullptr;
    return champion ? champion->GetStrengthCurrent() : 0;
}

// A whole-board effect: aimed anywhere legal, worth casting only above 0.
AIResult castAnywhereIfPositive(AIPlayer& ai, std::int32_t score) {
    // The target is looked up only once the score has passed.
    return score > 0 ? AIResult(score, ai.GetAnyValidTarget()) : NO_AIRESULT;
}

AIResult positiveOrNone(const AIResult& r) {
    return r.score > 0 ? r : NO_AIRESULT;
}

std::int32_t countAllies(AIPlayer& ai, GameUser* side, const AllyFilter& filter) {
    return static_cast<std::int32_t>(ai.GetAllies(side, filter).size());
}

}  // namespace

// Points for a fresh attacker of this power striking from the given slot. It meets the enemy card
// with the same slot number, else the first blocker, else the champion. No enemy or no victim
// gives 0.
std::int32_t AIPlayer::ScoreSummonBlitzCard(const CardSlotPtr& slot, std::int32_t cardPower) {
    GameUser* enemy = enemyOfTurn;
    if (!slot || !enemy)
        return 0;
    CardInstancePtr victim;
    if (const CardSlotPtr facing = fieldSlotAt(enemy, slot->slot); facing && facing->card)
        victim = facing->card;
    if (!victim) {
        // An empty lane leads to the first blocker, else to the champion.
        for (const CardSlotPtr& s : enemy->slots) {
            // Slot 0 is the champion's own place, so the search for a blocker passes over it.
            if (!s || s->slot == 0 || !s->card || !s->card->isAlly())
                continue;
            const auto* ally = dynamic_cast<const CardInstanceAttack*>(s->card.get());
            if (ally && ally->blocker) {
                victim = s->card;
                break;
            }
        }
    }
    if (!victim)
        if (const CardSlotPtr championSlot = enemy->GetChampionSlot())
            victim = championSlot->card;
    if (!victim)
        return 0;
    // Champion and allies are priced by different helpers; an ally needs a model, otherwise the
    // lane is worth 0.
    if (victim->isChampion())
        return DamageChampionScore(enemy, cardPower, false);
    const AIAttacker* model = ModelOf(victim.get());
    return model ? DamageMinionScore(*model, cardPower, false) : 0;
}

AIResult AIPlayer::GainThreeCardsBlitz(std::int32_t cardPower) {
    std::int32_t s = GainCardScore(true, 3, 0);
    // The cards themselves must be worth something; good lanes alone do not justify the cast.
    if (s <= 0)
        return NO_AIRESULT;
    std::vector<std::int32_t> values;
    for (const CardSlotPtr& slot : emptySlots)
        values.push_back(ScoreSummonBlitzCard(slot, cardPower));
    // Sorted upwards and read from the end, so the three best lanes count. Values 4, 0 and 9 add 9
    // and 4, then stop at the 0, since the rest cannot be better.
    std::sort(values.begin(), values.end());
    std::int32_t taken = 0;
    for (auto it = values.rbegin(); it != values.rend() && taken < 3; ++it, ++taken) {
        if (*it < 1)
            break;
        UpdateScore(s, *it);
    }
    return AIResult(s, GetAnyValidTarget());
}

std::int32_t AIPlayer::BestForClingToLife(const AIAttacker& model) {
    const CardInstanceAttack* card = liveCard(model);
    if (!model.useful || !card)
        return 0;
    // The ally is left at 1 health, so 5 health is valued as 4 damage, and an ally already at 1
    // gives 0.
    const std::int32_t h = card->healthCurrent;
    return h > 1 ? DamageMinionScore(model, h - 1, true) : 0;
}

std::int32_t AIPlayer::BestForSpiritBlast(const AIAttacker& model) {
    const CardInstanceAttack* card = liveCard(model);
    const std::int32_t strength = strengthOf(model);
    if (!card || card->healthCurrent != 1 || model.protect || strength <= 0)
        return 0;
    // Strength weighs most: 4 strength and a value of 50 give 12 + 10 = 22.
    return wrapScore(3 * std::int64_t{strength} + model.valueCurrent / 5);
}

AIResult AIPlayer::ArcaneOverload() {
    // Each useful enemy ally without protection is worth 12, so three give 36.
    const std::int32_t n =
        countAllies(*this, enemyOfTurn, [](const AIAttacker& m) { return m.useful && !m.protect; });
    return castAnywhereIfPositive(*this, 12 * n);
}

AIResult AIPlayer::Brightsong() {
    return castAnywhereIfPositive(*this,
                                  DamageEnemies(DAMAGE_SMITE, false, false, nullptr, enemyOfTurn));
}

AIResult AIPlayer::BrushfireAspect() {
    const auto ownChampion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    const AIAttacker* own = ownChampion ? ModelOf(ownChampion) : nullptr;
    // An evading champion refuses the cast, because the value rests on enemies hitting that
    // champion.
    if (!own || own->evade)
        return NO_AIRESULT;
    // Picks the enemies expected to live on and do damage to the champion; only these are counted
    // for the 3 damage.
    const auto hitsBack = [](const AIAttacker& m) {
        return m.WillSurviveUntilNextTurn() && m.reachesChampion && !m.corrupted &&
               m.damagesTarget > 0;
    };
    const std::int32_t s = DamageEnemies(3, true, false, hitsBack, enemyOfTurn);
    return s > 0 ? AIResult(s, playerOfTurn->GetChampionSlot()) : NO_AIRESULT;
}

AIResult AIPlayer::Burn() {
    std::int32_t s = 0;
    std::int32_t k = 0;
    // Every ally on both sides takes 1 damage; losses on the own side are subtracted.
    for (GameUser* side : {enemyOfTurn, playerOfTurn}) {
        const bool enemy = side == enemyOfTurn;
        for (const CardSlotPtr& slot : AllAllies(side)) {
            const AIAttacker* model = ModelOf(slot->card.get());
            const CardInstanceAttack* card = model ? liveCard(*model) : nullptr;
            if (!card)
                continue;
            const std::int32_t d = DamageMinionScore(*model, 1, false);
            // Widened before the sign changes, since the lowest 32-bit value has no positive
            // counterpart.
            UpdateScore(s, enemy ? std::int64_t{d} : -std::int64_t{d});
            // Counts the allies that 1 damage kills: 1 health without shield dies, 1 health with 1
            // shield does not.
            if (!model->protect && !model->invulnerable &&
                std::int64_t{card->healthCurrent} + card->absorbCurrent < 2)
                ++k;
        }
    }
    UpdateScore(s, DiscardFromVoidScore(k, false));
    return castAnywhereIfPositive(*this, s);
}

AIResult AIPlayer::BurningPitch() {
    std::int32_t s = DamageEnemies(1, false, false, nullptr, enemyOfTurn);
    UpdateScore(s, DamageChampionScore(enemyOfTurn, 2, false));
    return castAnywhereIfPositive(*this, s);
}

AIResult AIPlayer::ClingToLife() {
    // The best target can still have scored 0, for instance when each ally is at 1 health, and is
    // then dropped.
    return positiveOrNone(BestTarget([this](const AIAttacker& m) { return BestForClingToLife(m); },
                                     false, false, true, -1));
}

AIResult AIPlayer::Decimate() {
    // The damage equals the champion's strength, so the cast waits while that strength can still
    // be raised.
    if (CanBuffStrengthFirst())
        return NO_AIRESULT;
    return castAnywhereIfPositive(
        *this, DamageEnemies(championStrength(playerOfTurn), false, false, nullptr, enemyOfTurn));
}

AIResult AIPlayer::DuskBolt() {
    AIResult r = DamageSingleMinion(enemyOfTurn, 2, false, false, false);
    // The heal only adds to a hit that is worth something; it cannot justify a cast by itself.
    if (r.score > 0 && r.targetSlot) {
        const auto* card = dynamic_cast<const CardInstanceAttack*>(r.targetSlot->card.get());
        // The heal is what the bolt takes, so a dying 1-health ally gives 1.
        const std::int32_t heal = card && card->healthCurrent < 2 ? 1 : 2;
        UpdateScore(r.score, ChampionHealBonus(heal, true));
    }
    return r;
}

AIResult AIPlayer::ForcedMutiny() {
    // Only enemy allies that are useful attackers and will still be there next turn can do the
    // work.
    const SlotList candidates = GetAllies(enemyOfTurn, [](const AIAttacker& m) {
        return m.usefulAttacker && m.WillSurviveUntilNextTurn();
    });
    if (candidates.empty())
        return NO_AIRESULT;
    const auto enemyChampion = enemyOfTurn->champion();
    const AIAttacker* championModel = enemyChampion ? ModelOf(enemyChampion) : nullptr;
    std::int32_t d = 0;
    std::int32_t bonus = 0;
    for (const CardSlotPtr& slot : candidates) {
        const AIAttacker* model = ModelOf(slot->card.get());
        if (!model)
            continue;
        // Damage is collected over all candidates and priced once below, so the champion's score
        // sees the combined hit and not several small ones.
        UpdateScore(d, model->QuickEstimateOfOneTurnDamage(championModel, false, true));
        // An ally with damagesTarget 3, strength 3 and wantsToHit 1 adds 3 + 3 + 5 = 11.
        UpdateScore(bonus, std::int64_t{model->damagesTarget} + strengthOf(*model) +
                               5 * std::int64_t{model->wantsToHit});
        if (model->target && model->target->scratchHealth <= 0 && model->target->useful)
            UpdateScore(bonus, 10);
    }
    std::int32_t s = DamageChampionScore(enemyOfTurn, d, false);
    UpdateScore(s, bonus);
    return AIResult(s, GetAnyValidTarget());
}

AIResult AIPlayer::HarvestSouls() {
    const std::int32_t d = championStrength(playerOfTurn);
    if (d == 0)
        return NO_AIRESULT;
    const auto usefulUnprotected = [](const AIAttacker& m) { return m.useful && !m.protect; };
    // The same test is used for both sides, as the champion's strength strikes own allies too.
    const auto killed = [this, d](const AIAttacker& m) {
        return !m.protect && WillKillAllyImmediately(m, d);
    };
    const SlotList ownKilled = GetAllies(playerOfTurn, killed);
    const SlotList enemyKilled = GetAllies(enemyOfTurn, killed);
    // The difference in useful, unprotected allies counts ten a head: four enemies against two own
    // give 20.
    std::int32_t s =
        wrapScore(10 * (std::int64_t{countAllies(*this, enemyOfTurn, usefulUnprotected)} -
                        countAllies(*this, playerOfTurn, usefulUnprotected)));
    // 3 healing for each ally killed on either side; two own and one enemy give 9.
    UpdateScore(
        s, ChampionHealBonus(static_cast<std::int32_t>(3 * (ownKilled.size() + enemyKilled.size())),
                             true));
    for (const SlotList* killedList : {&ownKilled, &enemyKilled}) {
        const bool own = killedList == &ownKilled;
        for (const CardSlotPtr& slot : *killedList) {
            const AIAttacker* model = ModelOf(slot->card.get());
            // Deaths that rate 3 or less as a sacrifice are ignored, so losing a nearly worthless
            // ally costs nothing and killing one earns nothing extra.
            if (!model || BestForSacrificingWithoutReplacement(*model) <= 3)
                continue;
            const std::int64_t v = ValueOfDestroyingMinion(*model, false, false);
            UpdateScore(s, own ? -v : v);
        }
    }
    if (s <= 0 || CanBuffStrengthFirst())
        return NO_AIRESULT;
    return AIResult(s, GetAnyValidTarget());
}

AIResult AIPlayer::LongshipRaid() {
    return GainThreeCardsBlitz(2);
}

AIResult AIPlayer::ManaBurn() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    // The damage is all the mana the champion has at the moment, or 0 without a champion.
    return DamageSingleMinion(enemyOfTurn, champion ? champion->manaCurrent : 0, false, false,
                              false);
}

AIResult AIPlayer::MeteorStorm() {
    return castAnywhereIfPositive(*this, DamageEnemies(7, false, false, nullptr, enemyOfTurn));
}

AIResult AIPlayer::MindBlast() {
    std::int32_t s = DamageChampionScore(enemyOfTurn, 10, false);
    // The discard is added before the check, so it can turn a worthwhile hit into a refusal.
    UpdateScore(s, DiscardCardScore(true, true));
    return castAnywhereIfPositive(*this, s);
}

AIResult AIPlayer::Nightmare() {
    AIResult r = DamageSingleMinion(enemyOfTurn, 5, false, false, false);
    // The bonus below needs a free slot; without one the sorcery is worth just its damage.
    if (!r.targetSlot || emptySlots.empty())
        return r;
    const auto* card = dynamic_cast<const CardInstanceAttack*>(r.targetSlot->card.get());
    // 30 more if the 5 damage kills: an unprotected ally with 5 health qualifies, one with 6 does
    // not.
    if (card && card->healthCurrent <= 5 && !card->protect)
        UpdateScore(r.score, 30);
    return r;
}

AIResult AIPlayer::PillarOfFlame() {
    return DamageAny(championStrength(playerOfTurn), false, false);
}

AIResult AIPlayer::PlagueSwarm() {
    std::int32_t s = AlliesGainPowerScore(enemyOfTurn, -1, {}, true);
    UpdateScore(s, AlliesGainHealthScore(enemyOfTurn, -1, {}));
    return castAnywhereIfPositive(*this, s);
}

AIResult AIPlayer::PrimalAssault() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    SlotList empty;
    for (const CardSlotPtr& slot : playerOfTurn->slots)
        if (slot && slot->IsEmpty())
            empty.push_back(slot);
    std::int64_t beasts = 0;
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
        if (slot && slot->card && slot->card->HasSpecification("Beast"))
            ++beasts;
    // Each summoned Beast needs both a card and a free slot, so the smaller number counts. Fewer
    // than three refuse the cast, which also keeps the division below away from zero.
    const std::int64_t a = std::min<std::int64_t>(static_cast<std::int64_t>(empty.size()), beasts);
    if (a < 3)
        return NO_AIRESULT;
    std::int64_t t = 0;
    for (const CardSlotPtr& slot : empty)
        t += ScoreSummonBlitzCard(slot, 1);
    // It is not known which lanes get filled, so the average lane value is used: 3 Beasts, 5 empty
    // slots and a sum of 50 give 3 * 50 / 5 = 30.
    return castAnywhereIfPositive(*this,
                                  wrapScore(a * t / static_cast<std::int64_t>(empty.size())));
}

AIResult AIPlayer::RighteousWrath() {
    return DamageSingleMinion(enemyOfTurn, DAMAGE_SMITE, false, false, false);
}

AIResult AIPlayer::SeverTheSource() {
    AIResult r = DamageSingleMinion(enemyOfTurn, 3, true, false, false);
    // Checked before the bonus, so the 25 points cannot turn a result without a target into a
    // cast.
    if (!r.targetSlot || !playerOfTurn)
        return NO_AIRESULT;
    const auto& hand = playerOfTurn->cardsInHand;
    // Cutting the enemy's mana matters more while we still have allies to pay for.
    if (std::any_of(hand.begin(), hand.end(), [](const CardSlotPtr& slot) {
            return slot && slot->card && slot->card->isAlly() && slot->card->manaCost > 0;
        }))
        UpdateScore(r.score, 25);
    return r;
}

AIResult AIPlayer::ShieldBash() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    // The shield is the damage, so there is nothing to deal without one.
    if (!champion || champion->absorbCurrent == 0)
        return NO_AIRESULT;
    return DamageSingleMinion(enemyOfTurn, champion->absorbCurrent, true, false, false);
}

AIResult AIPlayer::SpiritBlast() {
    const AIResult r = BestTarget([this](const AIAttacker& m) { return BestForSpiritBlast(m); },
                                  false, false, true, -1);
    // With no ally at exactly 1 health worth taking, the sorcery is valued as plain 1 damage.
    return r.score > 0 ? r : DamageSingleMinion(enemyOfTurn, 1, false, false, false);
}

AIResult AIPlayer::Thunderbolt() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    std::int64_t mana = champion ? champion->manaCurrent : 0;
    std::int64_t bolts = 0;
    if (playerOfTurn)
        for (const CardSlotPtr& slot : playerOfTurn->cardsInHand) {
            // Counts the bolts that can be paid for one after another: with 7 mana and three bolts
            // at 3 each, two fit and 1 mana is left.
            if (!slot || !slot->card || !slot->card->card ||
                slot->card->card->name != "Thunderbolt" || slot->card->manaCost > mana)
                continue;
            ++bolts;
            mana -= slot->card->manaCost;
        }
    const auto enemyChampion = enemyOfTurn ? enemyOfTurn->champion() : nullptr;
    const AIAttacker* enemyModel = enemyChampion ? ModelOf(enemyChampion) : nullptr;
    const CardSlotPtr enemySlot = enemyOfTurn ? enemyOfTurn->GetChampionSlot() : nullptr;
    // If all payable bolts at 5 damage each finish the champion, the first one already gets the
    // winning score at that slot. Two bolts are enough for 10 health, not for 11.
    if (enemyModel && 5 * bolts >= enemyModel->scratchHealth && IsTargetValid(enemySlot, false))
        return AIResult(WIN_SCORE, enemySlot);
    return DamageSingleMinion(enemyOfTurn, 5, true, false, false);
}

AIResult AIPlayer::Torment() {
    // Kept in 64 bits because it may be multiplied by up to 4.
    std::int64_t a = DamageChampionScore(enemyOfTurn, 6, true);
    const float ratio = ChampionHealthRatio(enemyOfTurn);
    // The healthier the enemy, the longer the lost health keeps hurting.
    if (ratio > 0.75f)
        a *= 4;
    else if (ratio > 0.5f)
        a *= 3;
    else if (ratio > 0.2f)
        a *= 2;
    const std::int64_t b = DamageChampionScore(playerOfTurn, 2, true);
    // The own champion's loss is never multiplied: 12 points at a ratio of 0.6 become 36, less 4
    // for the own loss, so 32.
    return AIResult(wrapScore(a - b), GetAnyValidTarget());
}

AIResult AIPlayer::TrampleHerd() {
    const auto enemyChampion = enemyOfTurn ? enemyOfTurn->champion() : nullptr;
    const AIAttacker* championModel = enemyChampion ? ModelOf(enemyChampion) : nullptr;
    const bool blocked = championModel && (championModel->protect || championModel->evade);
    std::int32_t s = 0;
    // Each empty slot is judged by what stands opposite. An open lane leads to the champion and is
    // worth 25, or 15 when the champion is protected or evades.
    for (const CardSlotPtr& slot : emptySlots) {
        if (!slot)
            continue;
        const CardSlotPtr facing = fieldSlotAt(enemyOfTurn, slot->slot);
        if (!facing || !facing->card) {
            UpdateScore(s, blocked ? 15 : 25);
            continue;
        }
        const AIAttacker* m = ModelOf(facing->card.get());
        // An invulnerable ally makes the lane worth nothing, while a protected or evading one
        // still gives 15.
        if (!m || m->invulnerable)
            continue;
        if (m->protect || m->evade) {
            UpdateScore(s, 15);
            continue;
        }
        // Health and shield together are held against 2. For a useful ally with an open champion,
        // 3 gives 20, 2 gives 30, and 1 gives 30 + 5 = 35.
        const std::int64_t h = std::int64_t{m->scratchHealth} + m->scratchShield;
        if (h > 2) {
            UpdateScore(s, m->useful ? 20 : 15);
        } else {
            UpdateScore(s, m->useful ? 30 : 15);
            if (h == 1 && !blocked)
                UpdateScore(s, 5);
        }
    }
    return AIResult(s, GetAnyValidTarget());
}

AIResult AIPlayer::Twister() {
    // The two filters exclude each other, so an ally is valued once, at 3 damage or, when flying,
    // at 6.
    std::int32_t s = DamageEnemies(
        3, false, false, [](const AIAttacker& m) { return !m.flight; }, enemyOfTurn);
    UpdateScore(s, DamageEnemies(
                       6, false, false, [](const AIAttacker& m) { return m.flight; }, enemyOfTurn));
    return castAnywhereIfPositive(*this, s);
}

}  // namespace qm
