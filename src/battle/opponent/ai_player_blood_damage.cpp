// The blood abilities that harm the enemy: damage to one unit, to the enemy champion or to
// several units, and the destruction, disabling or capture of an enemy ally.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ability.h"
#include "core/content/card.h"
#include "core/services/numeric.h"

namespace qm {

namespace {

// A missing slot, an empty slot and a card that is not a CardInstanceAttack all give null, so
// callers test one pointer instead of three conditions. The pointer is borrowed: the slot's card
// keeps ownership.
CardInstanceAttack* fighter(const CardSlotPtr& slot) {
    return slot ? dynamic_cast<CardInstanceAttack*>(slot->card.get()) : nullptr;
}

// Null counts as strength 0, which lets callers pass the result of fighter or champion() without a
// check.
std::int32_t strengthOf(const CardInstanceAttack* card) {
    return card ? card->GetStrengthCurrent() : 0;
}

std::int32_t championStrength(const GameUser* side) {
    return side ? strengthOf(side->champion()) : 0;
}

// A handler's sum over a whole side: playable only when it is worth something.
AIResult sumAt(std::int32_t sum, const CardSlotPtr& anyTarget) {
    // Zero and negative sums both become NO_AIRESULT, so a handler that subtracts its own side's
    // losses drops out on an even trade.
    return sum > 0 ? AIResult(sum, anyTarget) : NO_AIRESULT;
}

// The enemy ally whose kill by the measure is worth most, scored by the value of destroying it;
// a score of 0 or less when there is none.
AIResult bestKill(AIPlayer& ai, const AllyMeasure& measure) {
    // The measure only picks the target; its score is then replaced by the kill value. A target
    // without a model keeps the measure's score. The replacement may itself be 0 or less, which is
    // why callers test the score again.
    AIResult r = ai.BestTarget(measure, false, false, true, -1);
    if (r.score > 0)
        if (const AIAttacker* target = ai.ModelOf(r.targetSlot->card.get()))
            r.score = ai.ValueOfDestroyingMinion(*target, false, false);
    return r;
}

}  // namespace

// Measures.

std::int32_t AIPlayer::BestForPetrifyingGaze(const AIAttacker& a) {
    // A unit scores here when it is already frozen and neither summoning sick nor still. With 0
    // for all the others, PetrifyingGaze moves on to its stun choice.
    if (a.frozen && !a.summoningSickness && !a.still)
        return ValueOfDestroyingMinion(a, false, false);
    return 0;
}

std::int32_t AIPlayer::BestForSoulSpores(const AIAttacker& a) {
    if (!a.useful || a.doomed || a.scratchHealth <= 0)
        return 0;
    const std::int32_t v = ValueOfDestroyingMinion(a, false, false);
    std::int32_t s = 0;
    // Health 8 with threat 0 gives 5 * 8 = 40; if the kill value is 20, the result is cut to 19. A
    // kill value of 0 or less sets no cap. The 64-bit operand keeps the sum and the product from
    // overflowing.
    UpdateScore(s, 5 * (std::int64_t{a.scratchHealth} + a.highestThreatLevel));
    // The bonus applies to regenRally 1 to 99; 0 and 100 fall outside it.
    if (a.regenRally > 0 && a.regenRally < 100)
        UpdateScore(s, 50);
    // Never worth more than killing it outright.
    return v <= 0 || s < v ? s : v - 1;
}

// Works down from plain exclusions to the unit's own attack. The result is one of three values: 0,
// the kill value less 5, or that figure reduced by a further 8 for each point of strength.
std::int32_t AIPlayer::BestForFalseHope(const AIAttacker& a) {
    if (a.rebirth || a.doomed || a.invulnerable || a.scratchHealth <= 0 || !a.useful)
        return 0;
    std::int32_t v = ValueOfDestroyingMinion(a, false, false);
    UpdateScore(v, -5);
    const std::int32_t s = strengthOf(a.cardInstance.get());
    // Without strength there is no attack to weigh, so the burst, reflect and target tests below
    // are skipped.
    if (s == 0)
        return v;
    if (a.burstPower || (a.willBeDamaged >= 1 && a.reflect))
        return 0;
    if (!a.IsUsefulForPowerAdd(0, false))
        return v;
    if (!a.usefulAttacker)
        return 0;
    // Its attack this turn is what the loss of strength takes away.
    std::int32_t weakened = v;
    // A kill value of 50 and strength 3 give v = 45 and weakened = 45 - 24 = 21.
    UpdateScore(weakened, -8 * std::int64_t{s});
    const AIAttacker* target = a.target;
    if (!target)
        return 0;
    // With strength 3 the limit is 2 * 3 + 4 = 10: a target on 10 health gives 0, one on 11 gives
    // the weakened value.
    if (a.reachesChampion)
        return target->scratchHealth <= 2 * s + 4 ? 0 : weakened;
    if (a.reach || a.trample)
        return 0;
    if (target->scratchHealth <= 0)
        return v;
    // A target that outlives the hit gives the reduced value. One that would die from it gives 0
    // if it is useful and the reduced value if it is not.
    if (target->scratchHealth > s)
        return weakened;
    return target->useful ? 0 : weakened;
}

std::int32_t AIPlayer::ScoreEnslaveMind(const AIAttacker& a) {
    if (a.scratchHealth < 3)
        return ValueOfDestroyingMinion(a, false, false);
    const std::int32_t s = CorruptScore(a, true);
    // Permanent protection quadruples the score: 8 becomes 32 and passes EnslaveMind's limit of
    // 30, while an unprotected unit needs 31. Multiplying as a double and clamping keeps a large
    // score from overflowing.
    return a.protectPermanently ? clampToInt<std::int32_t>(4.0 * s) : s;
}

std::int32_t AIPlayer::BestForReverseTime(const AIAttacker& a) {
    if (a.anchor || a.frozen || a.corrupted)
        return 0;
    // A negative retreat value becomes a positive score: -12 gives 12, while 5 gives 0. Negating
    // as a double avoids the overflow that negating the smallest int32 would cause.
    const std::int32_t retreat = ValueOfRetreat(a);
    return retreat < 0 ? clampToInt<std::int32_t>(-static_cast<double>(retreat)) : 0;
}

// Builds one total as if the unit stood on the caster's side and flips the sign at the end for an
// enemy. A new term therefore belongs before the final return and needs no side check of its own.
// StillTheSpirit relies on this to compare the best of both sides directly.
std::int32_t AIPlayer::BestForStillTheSpirit(const AIAttacker& a, bool friendlies) {
    std::int32_t e = 0;
    bool blitzCheck = true;
    if (a.doomed) {
        // A doomed unit that expects no damage earns 10 * mana / maxHealth in whole numbers, but
        // at least 5: mana 4 and health 5 give 8, while mana 2 and health 8 give 2, raised to 5. A
        // maxHealth of 0 counts as quotient 0 to avoid dividing by zero.
        if (a.willBeDamaged == 0) {
            const std::int32_t maxHealth = a.cardInstance ? a.cardInstance->maxHealth : 0;
            const std::int32_t mana =
                a.cardInstance && a.cardInstance->card ? a.cardInstance->card->mana : 0;
            const std::int64_t quotient = maxHealth == 0 ? 0 : 10 * std::int64_t{mana} / maxHealth;
            e = clampToInt<std::int32_t>(static_cast<double>(std::max<std::int64_t>(5, quotient)));
        }
    } else if (a.scratchHealth <= 0) {
        blitzCheck = false;
    } else if (a.scratchHealth > 1 && a.willBeDamaged >= 1) {
        e = clampToInt<std::int32_t>(
            -static_cast<double>(ValueOfDestroyingMinion(a, false, false)));
        blitzCheck = false;
    } else if (a.scratchHealth > 1) {
        // Value 40 spread over 8 health gives -5. The branch requires more than 1 health, so the
        // divisor cannot be 0. Exactly 1 health matches no branch: e stays 0 and the deduction
        // below still applies.
        const float perHealth =
            static_cast<float>(a.valueCurrent) / static_cast<float>(a.scratchHealth);
        e = clampToInt<std::int32_t>(-static_cast<double>(perHealth));
    }
    // A unit without a card instance is treated as lacking BLITZ and can lose the 10 points too.
    if (blitzCheck && a.damagesTarget >= 1 &&
        !(a.cardInstance && a.cardInstance->HasAbilityTemplate({AbilityTemplateName::BLITZ})))
        UpdateScore(e, -10);
    std::int32_t t = 0;
    UpdateScore(t, 10 * std::int64_t{ValueOfBattlecry(a)});
    UpdateScore(t, CalculateBuryScore(a));
    UpdateScore(t, e);
    // The part of the value that does not come from buffs: ratio 0.5 and value 40 add 20.
    const float unbuffed = (1.0f - a.buffRatio) * static_cast<float>(a.valueCurrent);
    UpdateScore(t, clampToInt<std::int32_t>(static_cast<double>(unbuffed)));
    if (a.rebirth)
        UpdateScore(t, -20);
    return friendlies ? t : clampToInt<std::int32_t>(-static_cast<double>(t));
}

// Damage one enemy unit.

AIResult AIPlayer::SunSlash() {
    const std::int32_t d = championStrength(playerOfTurn);
    AIResult r = DamageSingleMinion(enemyOfTurn, d, false, false, false);
    // When the target outlasts the strike, because d is below its health plus shield, a third of
    // the score of 2 damage is added on top.
    if (r.score > 0 && r.hasTarget()) {
        if (const AIAttacker* target = ModelOf(r.targetSlot->card.get());
            target && d < target->scratchHealthAndShield())
            UpdateScore(r.score, DamageMinionScore(*target, 2, false) / 3);
        return r;
    }
    if (!emptySlots.empty())
        return r;
    // With no room to summon, striking a worthless own ally frees a slot.
    AIResult s =
        BestTarget([this](const AIAttacker& a) { return BestForSacrificingWithoutReplacement(a); },
                   true, true, false, -1);
    const AIAttacker* chosen = s.hasTarget() ? ModelOf(s.targetSlot->card.get()) : nullptr;
    // The ally may score at most 1 and must be neither doomed nor out of health. The price is then
    // credited and ten times the ally's score taken off: cost 20 and score 1 leave 10.
    if (chosen && s.score <= 1 && !chosen->doomed && chosen->scratchHealth >= 1) {
        std::int32_t net = data ? data->cost : 0;
        UpdateScore(net, -10 * std::int64_t{s.score});
        s.score = net;
        return s;
    }
    return r;
}

AIResult AIPlayer::DeadlySnipe() {
    return DamageSingleMinion(enemyOfTurn, 5, false, false, false);
}

AIResult AIPlayer::DivineBolt() {
    return DamageSingleMinion(enemyOfTurn, 2 * championStrength(playerOfTurn), true, false, false);
}

AIResult AIPlayer::ImpalerOfLegends() {
    return DamageSingleMinion(enemyOfTurn, championStrength(playerOfTurn), true, false, false);
}

AIResult AIPlayer::Sting() {
    return DamageSingleMinion(enemyOfTurn, 5, true, false, false);
}

AIResult AIPlayer::ShieldSlam() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    const std::int32_t d = champion ? champion->absorbCurrent : 0;
    // Without absorb there is no damage to deal, so the target search is skipped.
    if (d == 0)
        return NO_AIRESULT;
    AIResult r = DamageSingleMinion(enemyOfTurn, d, true, false, false);
    // The bonus of 8 per point, 24 for a shield of 3, comes after the test so that it cannot make
    // a worthless hit look playable.
    if (r.score > 0)
        UpdateScore(r.score, 8 * std::int64_t{d});
    return r;
}

AIResult AIPlayer::SoulTheft() {
    AIResult r = DamageSingleMinion(enemyOfTurn, 3, false, true, false);
    if (r.score > 0)
        UpdateScore(r.score, ChampionHealBonus(3, true));
    return r;
}

// Damage the enemy champion.

AIResult AIPlayer::PoisonFangs() {
    std::int32_t s = DamageChampionScore(enemyOfTurn, 2, false);
    // No threshold follows the flat 50, so the result is returned even when the damage itself is
    // worth nothing.
    UpdateScore(s, 50);
    return AIResult(s, enemyOfTurn ? enemyOfTurn->GetChampionSlot() : nullptr);
}

AIResult AIPlayer::CoverOfNight() {
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : AllAllies(playerOfTurn)) {
        const AIAttacker* a = ModelOf(slot->card.get());
        // Allies marked dangerous are left out of the sum. Damage is added up first and valued in
        // a single call, so hits of 6 and 4 count as one hit of 10, whose score must then reach
        // 30.
        if (a && a->damagesTarget >= 1 && a->target && a->target->isChampion && !a->dangerous)
            UpdateScore(sum, a->damagesTarget);
    }
    const std::int32_t s = DamageChampionScore(enemyOfTurn, sum, false);
    return s < 30 ? NO_AIRESULT : AIResult(s, GetAnyValidTarget());
}

AIResult AIPlayer::SpiritUnleashed() {
    // HighestHealth chooses the own ally, but its score is discarded: the ally's current health
    // becomes the damage, and the value of that damage to the enemy champion is what gets
    // returned.
    AIResult r =
        BestTarget([this](const AIAttacker& a) { return HighestHealth(a); }, true, false, true, -1);
    if (r.score == 0)
        return NO_AIRESULT;
    const CardInstanceAttack* ally = fighter(r.targetSlot);
    const std::int32_t d = ally ? ally->healthCurrent : 0;
    if (d == 0)
        return NO_AIRESULT;
    const std::int32_t s = DamageChampionScore(enemyOfTurn, d, false);
    if (s == 0)
        return NO_AIRESULT;
    r.score = s;
    return r;
}

AIResult AIPlayer::HarpysLash() {
    const CardSlotPtr championSlot = enemyOfTurn ? enemyOfTurn->GetChampionSlot() : nullptr;
    const CardInstanceAttack* champion = fighter(championSlot);
    const AIAttacker* model = champion ? ModelOf(champion) : nullptr;
    // The win is tested before Entangle so that no kill on the field can displace it. A champion
    // without a model counts as unprotected.
    if (champion && IsTargetValid(championSlot, false) && !(model && model->protect) &&
        champion->healthCurrent <= 1)
        return AIResult(WIN_SCORE, championSlot);
    AIResult r = Entangle();
    if (r.score > 0)
        return r;
    // Reached when Entangle offers nothing positive: a champion about to deal damage is worth a
    // fixed 10.
    if (model && model->damagesTarget >= 1)
        return AIResult(10, championSlot);
    return r;
}

AIResult AIPlayer::Entangle() {
    // A kill by 1 damage takes precedence; the one-turn stun is considered when no such kill has a
    // positive value.
    const AIResult r = bestKill(
        *this, [this](const AIAttacker& a) { return BestUsefulAllyThatWillBeKilled(a, 1); });
    if (r.score > 0)
        return r;
    AIResult r2 = BestTarget([this](const AIAttacker& a) { return ScoreStunOneTurn(a); }, false,
                             false, true, 3);
    return r2.score != 0 ? r2 : NO_AIRESULT;
}

// Damage or weaken several units.

AIResult AIPlayer::Breakthrough() {
    std::int32_t sum = DamageEnemies(1, false, false, nullptr, nullptr);
    for (const CardSlotPtr& slot : AllAllies(enemyOfTurn)) {
        const AIAttacker* a = ModelOf(slot->card.get());
        // Adds 7 for each useful attacker that the 1 damage leaves standing, through protection or
        // more than 1 health. Three of them add 21.
        if (a && a->usefulAttacker && (a->protect || a->scratchHealth > 1))
            UpdateScore(sum, 7);
    }
    return sumAt(sum, GetAnyValidTarget());
}

AIResult AIPlayer::Cleave() {
    return sumAt(DamageEnemies(2, false, false, nullptr, nullptr), GetAnyValidTarget());
}

AIResult AIPlayer::DragonFire() {
    const AllyFilter notDragon = [](const AIAttacker& a) { return !a.OfType("dragon"); };
    // The same filter serves both calls, so dragons are spared on either side. The caster's own
    // losses are valued by the second call and subtracted; widening before the negation avoids an
    // int32 overflow.
    std::int32_t sum = DamageEnemies(5, false, false, notDragon, nullptr);
    UpdateScore(sum, -std::int64_t{DamageEnemies(5, false, false, notDragon, playerOfTurn)});
    return sumAt(sum, GetAnyValidTarget());
}

AIResult AIPlayer::Inferno() {
    // The damage is the enemy champion's strength, not the caster's, and it is charged against the
    // caster's side as well.
    const std::int32_t d = championStrength(enemyOfTurn);
    std::int32_t sum = DamageEnemies(d, true, false, nullptr, nullptr);
    UpdateScore(sum, -std::int64_t{DamageEnemies(d, true, false, nullptr, playerOfTurn)});
    UpdateScore(sum, -std::int64_t{PlayMinionsFirstPenalty(nullptr)});
    return sumAt(sum, GetAnyValidTarget());
}

AIResult AIPlayer::Sandstorm() {
    const auto flyers = [this](GameUser* side) {
        std::int64_t n = 0;
        for (const CardSlotPtr& slot : AllAllies(side)) {
            const AIAttacker* a = ModelOf(slot->card.get());
            // Counts flyers that attack now or later and that 3 damage would not remove at once,
            // either through protection or through enough health.
            if (a && a->flight && a->IsCurrentOrFutureAttacker() &&
                (a->protect || !WillKillAllyImmediately(*a, 3)))
                ++n;
        }
        return n;
    };
    std::int32_t sum = 0;
    // With 3 enemies hit against 1 own unit this adds 12 * 2 = 24. With 2 surviving enemy flyers
    // against 1 own, the next step adds 7, for 31 in all.
    UpdateScore(sum, 12 * (std::int64_t{DamageEnemiesCount(enemyOfTurn, 3)} -
                           DamageEnemiesCount(playerOfTurn, 3)));
    UpdateScore(sum, 7 * (flyers(enemyOfTurn) - flyers(playerOfTurn)));
    return sumAt(sum, GetAnyValidTarget());
}

AIResult AIPlayer::ScorchShield() {
    const auto ownChampion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    const AIAttacker* own = ownChampion ? ModelOf(ownChampion) : nullptr;
    const std::int32_t d = strengthOf(ownChampion);
    if (d == 0 || (own && own->evade))
        return NO_AIRESULT;
    std::int32_t sum = 0;
    // Selects enemies whose target is the very model of the own champion, compared by pointer. If
    // that champion has no model, nothing matches and the sum stays 0.
    for (const CardSlotPtr& slot : GetUnits(enemyOfTurn, [own](const AIAttacker& a) {
             return !a.protect && a.damagesTarget > 0 && own && a.target == own;
         }))
        UpdateScore(sum, DamageUnitScore(*ModelOf(slot->card.get()), d, false));
    return sumAt(sum, GetAnyValidTarget());
}

AIResult AIPlayer::AirSuperiority() {
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : AllAllies(playerOfTurn)) {
        const AIAttacker* a = ModelOf(slot->card.get());
        const CardInstanceAttack* card = fighter(slot);
        const std::int32_t strength = strengthOf(card);
        if (!a || !a->flight || strength <= 0 || a->frozenPermanently || a->doomed)
            continue;
        // The card cannot be null here: a null card has strength 0 and was skipped above. The
        // 64-bit product is clamped back to int32 before it is scored.
        const std::int64_t damage = std::int64_t{strength} * card->strengthRate;
        // The opponent is the enemy slot with the same number; an empty slot, or a unit with no
        // health and shield left, adds nothing.
        const CardSlotPtr across = fieldSlotAt(enemyOfTurn, slot->slot);
        const AIAttacker* c = across && across->card ? ModelOf(across->card.get()) : nullptr;
        if (damage > 0 && c && c->scratchHealthAndShield() > 0)
            UpdateScore(sum, DamageMinionScore(
                                 *c, clampToInt<std::int32_t>(static_cast<double>(damage)), false));
    }
    UpdateScore(sum, -std::int64_t{PlayMinionsFirstPenalty(nullptr)});
    return sumAt(sum, GetAnyValidTarget());
}

AIResult AIPlayer::Eclipse() {
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : AllAllies(playerOfTurn))
        if (auto card = std::dynamic_pointer_cast<CardInstanceAttack>(slot->card))
            UpdateScore(sum, GainPowerHealthScore(card, 1, 1));
    // The score of losing 1 power and 1 health is subtracted, so a loss that scores negative for
    // an enemy raises the sum.
    for (const CardSlotPtr& slot : AllAllies(enemyOfTurn))
        if (auto card = std::dynamic_pointer_cast<CardInstanceAttack>(slot->card))
            UpdateScore(sum, -std::int64_t{GainPowerHealthScore(card, -1, -1)});
    return sumAt(sum, GetAnyValidTarget());
}

AIResult AIPlayer::ChaosBolts() {
    return sumAt(RandomBoltsScore(2, 3), GetAnyValidTarget());
}

AIResult AIPlayer::FlameBolts() {
    return sumAt(RandomBoltsScore(3, 2), GetAnyValidTarget());
}

// Destroy, disable or take an enemy ally.

AIResult AIPlayer::BattleaxeSlash() {
    // The neighbours take one point each.
    AIResult r = BestTarget([this](const AIAttacker& a) { return ScoreReachDamage(a, 3, 1); },
                            false, false, true, -1);
    return r.score > 10 ? r : NO_AIRESULT;
}

AIResult AIPlayer::FireBrand() {
    return BestTarget([this](const AIAttacker& a) { return BestForMarkedForDeath(a); }, false,
                      false, true, 5);
}

AIResult AIPlayer::LightningStrike() {
    const AIResult r = bestKill(
        *this, [this](const AIAttacker& a) { return BestUsefulAllyThatWillBeKilled(a, 2); });
    if (r.score > 0)
        return r;
    AIResult r2 = BestTarget([this](const AIAttacker& a) { return ScoreStunOneTurn(a); }, false,
                             false, true, -1);
    const AIAttacker* stunned =
        r2.hasTarget() && r2.targetSlot->card ? ModelOf(r2.targetSlot->card.get()) : nullptr;
    // The score for 2 damage is added only to a stun already worth something, so damage alone does
    // not select a target here.
    if (r2.score > 0 && stunned) {
        UpdateScore(r2.score, DamageMinionScore(*stunned, 2, false));
        return r2;
    }
    return NO_AIRESULT;
}

AIResult AIPlayer::PetrifyingGaze() {
    AIResult r = BestTarget([this](const AIAttacker& a) { return BestForPetrifyingGaze(a); }, false,
                            false, true, -1);
    if (r.score > 0)
        return r;
    return BestTarget([this](const AIAttacker& a) { return ScoreStunOneTurn(a); }, false, false,
                      true, 1);
}

AIResult AIPlayer::SoulSpores() {
    AIResult r = BestTarget([this](const AIAttacker& a) { return BestForSoulSpores(a); }, false,
                            false, true, 3);
    return r.score > 0 ? r : NO_AIRESULT;
}

AIResult AIPlayer::FalseHope() {
    return BestTarget([this](const AIAttacker& a) { return BestForFalseHope(a); }, false, false,
                      true, -1);
}

AIResult AIPlayer::EnslaveMind() {
    AIResult r = BestTarget([this](const AIAttacker& a) { return ScoreEnslaveMind(a); }, false,
                            false, true, -1);
    return r.score > 30 ? r : NO_AIRESULT;
}

AIResult AIPlayer::ReverseTime() {
    AIResult r = BestTarget([this](const AIAttacker& a) { return BestForReverseTime(a); }, false,
                            false, true, 1);
    // A full hand makes the returned card harder to play again.
    if (r.score > 0 && enemyOfTurn && enemyOfTurn->IsHandFull())
        UpdateScore(r.score, 12);
    return r;
}

AIResult AIPlayer::DemonFlame() {
    AIResult r1 = BestTarget(
        [](const AIAttacker& a) { return a.OfType("demon") && a.useful ? a.valueCurrent : 0; },
        true, false, true, -1);
    // The demon is chosen by its current value and then rescored by what 4 power and 4 health add.
    // Testing the score first also protects the read of targetSlot.
    if (r1.score >= 1) {
        auto demon = std::dynamic_pointer_cast<CardInstanceAttack>(r1.targetSlot->card);
        r1.score = demon ? GainPowerHealthScore(demon, 4, 4) : 0;
    }
    const AIResult r2 = bestKill(*this, [this](const AIAttacker& a) {
        return a.OfType("demon") ? -1 : BestUsefulAllyThatWillBeKilled(a, 4);
    });
    // A kill ends the search at once, even if strengthening the own demon scores higher.
    if (r2.score >= 1)
        return r2;
    AIResult r3 = BestTarget(
        [this](const AIAttacker& a) {
            return a.OfType("demon") ? -1 : BestUsefulAllyThatWillBeDamaged(a, 4, false);
        },
        false, false, true, 3);
    const AIAttacker* weakened =
        r3.hasTarget() && r3.targetSlot->card ? ModelOf(r3.targetSlot->card.get()) : nullptr;
    if (r3.score >= 1 && weakened)
        UpdateScore(r3.score, -std::int64_t{GainPowerScore(*weakened, -4)});
    // The own demon has to beat both others outright. With scores of 10, 0 and 10 the last result,
    // damaging an enemy, is taken. Whatever wins still needs at least 10 to be played.
    const AIResult& choice = r1.score > r2.score && r1.score > r3.score ? r1
                             : r2.score > r3.score                      ? r2
                                                                        : r3;
    return choice.score > 9 ? choice : NO_AIRESULT;
}

AIResult AIPlayer::StillTheSpirit() {
    AIResult r1 = BestTarget([this](const AIAttacker& a) { return BestForStillTheSpirit(a, true); },
                             true, false, true, -1);
    AIResult r2 =
        BestTarget([this](const AIAttacker& a) { return BestForStillTheSpirit(a, false); }, false,
                   false, true, -1);
    // The strict comparison gives a tie to the enemy target.
    const AIResult& r = r1.score > r2.score ? r1 : r2;
    return r.score > 0 ? r : NO_AIRESULT;
}

AIResult AIPlayer::CurseOfApophis() {
    const SlotList allies = AllAllies(enemyOfTurn);
    if (allies.empty())
        return NO_AIRESULT;
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : allies) {
        const AIAttacker& a = *ModelOf(slot->card.get());
        // An ally with less than 3 health and shield counts its kill value, the others a flat 20.
        // Two allies on 5 and 3 make 40.
        UpdateScore(sum,
                    a.scratchHealthAndShield() < 3 ? ValueOfDestroyingMinion(a, false, false) : 20);
    }
    return AIResult(sum, GetAnyValidTarget());
}

AIResult AIPlayer::Swallow() {
    const SlotList allies = AllAllies(enemyOfTurn);
    // Besides having nothing to swallow, an empty side would make the average below divide by
    // zero.
    if (allies.empty())
        return NO_AIRESULT;
    std::int64_t total = 0;
    for (const CardSlotPtr& slot : allies)
        total += ValueOfDestroyingMinion(*ModelOf(slot->card.get()), false, false);
    // Whole-number average: kill values of 41 and 20 give 61 / 2 = 30. The 64-bit total leaves
    // room for several large values.
    const std::int64_t s = total / static_cast<std::int64_t>(allies.size());
    return sumAt(clampToInt<std::int32_t>(static_cast<double>(s)), GetAnyValidTarget());
}

AIResult AIPlayer::RitualSacrifice() {
    // Enemy value less own value: 25 against 10 gives 15, while equal sides give nothing.
    std::int32_t s = totalValue(enemyOfTurn);
    UpdateScore(s, -std::int64_t{totalValue(playerOfTurn)});
    return sumAt(s, GetAnyValidTarget());
}

}  // namespace qm
