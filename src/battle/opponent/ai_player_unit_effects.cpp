/*
 * Scores single effects on units, champions, blood and the hand, mostly from the models the AI
 * keeps per card. The strength, health and damage scores read a model's scratch values, the state
 * it is expected to end in, and a hit on an ally is priced as a share of ValueOfDestroyingMinion.
 * That value and RemoveCorruptScore can ask for each other in a circle, so both run through the
 * shared stack, keyed by card id. The path scores add such parts over the enemy allies, and
 * ScoreConsume picks and combines them by the consuming ally's name.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "battle/opponent/ai_player.h"
#include "battle/opponent/ai_score_math.h"
#include "battle/rules/handlers/attack_handler.h"
#include "battle/rules/state/card_kind.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/numeric.h"

namespace qm {

namespace {

// The worth of the blood point that raises the blood from i to i + 1; every point above the
// table is worth BLOOD_POINT_ABOVE_TABLE.
constexpr std::array<std::int64_t, 8> BLOOD_POINT_VALUES = {18, 16, 12, 9, 6, 5, 4, 3};
constexpr std::int64_t BLOOD_POINT_ABOVE_TABLE = 2;

// The summed worth of the blood points from level `from` up to level `to` (not included).
std::int64_t bloodPointsWorth(std::int64_t from, std::int64_t to) {
    const auto tableSize = static_cast<std::int64_t>(BLOOD_POINT_VALUES.size());
    std::int64_t sum = 0;
    // `from` indexes the table and must not be negative; GainLoseBloodScore sees to that. From 7
    // to 9 the loop adds 3 for level 7 and the return adds 2 for the one level past the table.
    for (std::int64_t level = from; level < std::min(to, tableSize); ++level)
        sum += BLOOD_POINT_VALUES[static_cast<std::size_t>(level)];
    return sum +
           BLOOD_POINT_ABOVE_TABLE * std::max<std::int64_t>(0, to - std::max(from, tableSize));
}

// The fraction is lost on the way back to an integer, so the order matters next to a doubling: 1
// stays 1 here and doubles to 2, while doubling first gives 3.
std::int64_t timesOneAndAHalf(std::int64_t value) {
    return clampToInt<std::int32_t>(static_cast<float>(value) * 1.5f);
}

bool handHoldsAlly(const GameUser& side) {
    return std::any_of(
        side.cardsInHand.begin(), side.cardsInHand.end(),
        [](const CardSlotPtr& slot) { return slot && slot->card && slot->card->isAlly(); });
}

AttackCardPtr fightingCard(const CardSlotPtr& slot) {
    return slot ? attackCardOf(slot->card) : nullptr;
}

// The sum of score(card, model) over the side's field allies that fight.
template <class Score>
std::int32_t sumOverAllies(AIPlayer& ai, GameUser* side, Score score) {
    // Allies that do not fight or have no model are skipped, so they count as 0.
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : ai.AllAllies(side))
        if (const AttackCardPtr card = fightingCard(slot))
            if (const AIAttacker* a = ai.ModelOf(card.get()))
                AIPlayer::UpdateScore(sum, score(card, *a));
    return sum;
}

}  // namespace

// Points of strength times the unit's durability, raised when it attacks. For a unit that is not
// corrupted a loss comes out positive too, as the worth of the weakening: 1 of 3 strength taken
// from a frozen unit with 5 health gives 13, not -13.
std::int32_t AIPlayer::GainPowerScore(const AIAttacker& a, std::int32_t change) {
    if (!a.cardInstance)
        return 0;
    const std::int64_t strength = a.cardInstance->GetStrengthCurrent();
    // A unit cannot lose more strength than it has.
    std::int64_t c = std::max<std::int64_t>(change, -strength);
    // Tested after the cap, so a loss on a unit with 0 strength has become 0 and ends here.
    if (c == 0 || !a.IsUsefulForPowerAdd(0, true))
        return 0;
    const bool loss = c < 0;
    // Must be read before the factors below scale `c`, or the sum with the strength would no
    // longer show a loss to zero.
    const bool lossToZero = loss && c + strength == 0;
    const AIAttacker* target = a.target;
    // The factors and the target bonuses need a blow that lands; without one only the plain worth
    // of the points counts.
    const bool attacking = !a.frozen && target && a.CanDamage(*target);
    if (attacking) {
        if (a.speed)
            c *= 2;
        // The two flags swap factors by destination: toward the champion dangerous doubles, in a
        // lane lethal does. Two points with both flags toward the champion become 4, then 6.
        if (a.reachesChampion) {
            if (a.dangerous)
                c *= 2;
            if (a.lethal)
                c = timesOneAndAHalf(c);
        } else {
            if (a.dangerous)
                c = timesOneAndAHalf(c);
            if (a.lethal)
                c *= 2;
        }
    }
    const CardInstanceAttack& card = *a.cardInstance;
    // Reads the card's current health and shield, not the scratch values. The division comes
    // before the 10 is added: 4 health and 2 shield give 12 / 3 + 10 = 14 a point.
    std::int64_t score =
        c * ((2 * (static_cast<std::int64_t>(card.healthCurrent) + card.absorbCurrent)) / 3 + 10);
    // The kill bonus turns into a penalty when the unit strikes its own side.
    const std::int64_t side = a.corrupted ? -1 : 1;
    if (loss) {
        // Subtracted because a loss changes sign at the end: 2 strength lost to zero at 13 a point
        // is -26 - 10 here and 36 when returned.
        if (lossToZero)
            score -= 10;
        if (attacking)
            score += side * (target->scratchHealth == 0 ? -20 : -8);
    } else {
        if (strength == 0)
            score += 10;
        // A target on 0 or less is already expected to fall, so more strength earns no bonus
        // there. On exactly 1, one more point finishes it, which counts 20 instead of 8.
        if (attacking && target->scratchHealth >= 1)
            score += side * (target->scratchHealth == 1 ? 20 : 8);
    }
    if (a.corrupted)
        score = -score;
    if (loss)
        score = -score;
    std::int32_t result = wrapScore(score);
    if (a.isChampion && result >= 1 && CanFollowUpWithStrengthBasedEffect())
        UpdateScore(result, BonusEnum::BUFF_BEFORE_STRENGTH_BASED_ABILITY);
    return result;
}

// A gain is positive and a loss negative, at HEALTH_VALUE a point, with 20 more when the change
// decides whether the unit lives.
std::int32_t AIPlayer::GainHealthScore(const AttackCardPtr& card, std::int32_t change) {
    if (change == 0 || !card)
        return 0;
    const AIAttacker* a = ModelOf(card.get());
    if (!a || !a->useful || a->invulnerable || a->doomed)
        return 0;
    const std::int64_t h = a->scratchHealth;
    const std::int64_t points = static_cast<std::int64_t>(HEALTH_VALUE) * change;
    // At 7 a point, a unit on 3 that loses 3 gives -21 - 20 = -41; losing 2 gives -14.
    if (h > 0)
        return wrapScore(change + h <= 0 ? points - 20 : points);  // the loss kills it
    // The unit is already expected to die. From -1 a gain of 2 ends on 1 and scores 14 + 20; from
    // -2 it ends on 0, which is still dead, and scores 0.
    return change + h <= 0 ? 0 : wrapScore(points + 20);           // the gain saves it
}

std::int32_t AIPlayer::GainPowerHealthScore(const AttackCardPtr& card, std::int32_t p,
                                            std::int32_t h) {
    // `card` may be null: the strength part is then 0, and GainHealthScore makes the same check
    // itself.
    const AIAttacker* a = card ? ModelOf(card.get()) : nullptr;
    std::int32_t score = a ? GainPowerScore(*a, p) : 0;
    UpdateScore(score, GainHealthScore(card, h));
    return score;
}

// Positive when the change helps the side to move: its own gain or the enemy's loss.
std::int32_t AIPlayer::GainLoseBloodScore(std::int32_t bloodGain, bool friendly) {
    GameUser* side = friendly ? playerOfTurn : enemyOfTurn;
    const auto champion = side ? side->champion() : nullptr;
    if (bloodGain == 0 || !champion)
        return 0;
    // Negative blood would index before the start of the table.
    const std::int64_t blood = std::max(champion->skillCurrent, 0);
    const std::int64_t n = bloodGain;
    if (n > 0) {
        const std::int64_t worth = bloodPointsWorth(blood, blood + n);
        return wrapScore(friendly ? worth : -worth);
    }
    // A loss stops at 0 blood: with 1 blood, losing 2 costs only the first point, 18. With 3,
    // losing 2 takes the points worth 16 and 12.
    const std::int64_t worth = bloodPointsWorth(blood - std::min(-n, blood), blood);
    return wrapScore(friendly ? -worth : worth);
}

// Adds the price of drawing from the void, the worth of the drawn cards by free slots and mana,
// and a bonus for the played card that draws. A cost above 0 means such a card leaves the hand;
// with a cost of 0 that bonus is skipped.
std::int32_t AIPlayer::DrawCardScore(bool us, std::int32_t draws, std::int32_t manaCostOfRune,
                                     bool drawDirectlyFromVoid, std::int32_t liberatingHandSpace) {
    GameUser* u = us ? playerOfTurn : enemyOfTurn;
    if (!u)
        return 0;
    std::int32_t score = 0;
    const auto behaviour = gameInstance ? gameInstance->drawBehaviour() : nullptr;
    if (!drawDirectlyFromVoid && behaviour && behaviour->drawFromVoid) {
        const auto pile = static_cast<std::int64_t>(u->pileCards.size());
        const auto graveyard = static_cast<std::int64_t>(u->graveyard.size());
        // Taking the very last card already counts as the loss: 1 card in the pile and 1 in the
        // void with 2 draws ends here.
        if (pile + graveyard <= draws)
            return us ? -WIN_SCORE : WIN_SCORE;
        if (pile <= draws) {
            // Each draw from the void hurts one more than the last.
            const std::int64_t voidDraws = draws - pile;
            // Void draws already made raise the starting damage: after 2 of them, one more deals 3
            // and two more deal 3 + 4 = 2 x 2 + 3.
            const std::int64_t damage = voidDraws * u->voidDraws + voidDraws * (voidDraws + 1) / 2;
            UpdateScore(score, -static_cast<std::int64_t>(DamageChampionScore(
                                   u, clampToInt<std::int32_t>(damage), false)));
        } else if (PileCardRemainingRatio(u, draws) < 0.3f) {
            UpdateScore(score, BonusEnum::DRAW_PENALTY_RUNNING_OUT_OF_CARDS);
        }
    }

    const auto champion = u->champion();
    const std::int64_t playedCard = manaCostOfRune > 0 ? 1 : 0;  // it leaves the hand
    const std::int64_t mana = (champion ? champion->manaCurrent : 0) - std::int64_t{manaCostOfRune};
    // Hand and free slots are corrected together; otherwise a full hand would show no room for the
    // card its own play draws.
    const std::int64_t hand = u->SizeOfHand() - playedCard;
    std::int64_t slots = u->CountFreeHandSlots() - std::int64_t{liberatingHandSpace} + playedCard;
    // The enemy keeps one slot for its own draw, so 7 free slots are scored as 6.
    if (!us && slots > 0)
        --slots;
    std::int64_t slotsLeft = slots;
    if (draws >= 1 && slots != 0) {
        // Each pass is one drawn card, worth less as the hand fills. With 7 slots, 1 card and 4
        // mana the first gives 3 x 7 + 7 + 4 x 2 = 36, the second 3 x 6 + 7 + 4 = 29.
        for (std::int64_t i = 0;; ++i) {
            if (i == slots - 1) {  // this draw fills the last free slot
                UpdateScore(score, mana / 2);
                slotsLeft = 0;
                break;
            }
            UpdateScore(score, 3 * (slots - i) + 7);
            if (hand + i <= 2)
                UpdateScore(score, mana * (3 - hand - i));
            // `i + 1` cards are drawn by now, so this leaves the loop after the last requested
            // draw.
            if (i + 2 > draws) {
                slotsLeft = slots - i - 1;
                break;
            }
        }
    }

    if (manaCostOfRune <= 0)
        return score;
    // With the hand full, a full field earns 6, and a field with room earns 4 only if the hand
    // holds no ally.
    if (slotsLeft > 0)
        UpdateScore(score, 4);
    else if (emptySlots.empty())
        UpdateScore(score, 6);
    else if (!(playerOfTurn && handHoldsAlly(*playerOfTurn)))
        UpdateScore(score, 4);
    return score;
}

float AIPlayer::ChampionHealthRatio(GameUser* side) {
    const auto champion = side ? side->champion() : nullptr;
    // A champion without a health maximum counts as unhurt.
    if (!champion || champion->maxHealth <= 0)
        return 1.0f;
    return static_cast<float>(champion->healthCurrent) / static_cast<float>(champion->maxHealth);
}

std::int32_t AIPlayer::ChampionShieldBonus(std::int32_t shield) {
    return ai_scores::lowHealthBonus(ChampionHealthRatio(playerOfTurn), shield);
}

// A kill scores the whole worth of the unit, a smaller hit its share. `loseHealth` makes the
// damage pass protection, toughness and shield.
std::int32_t AIPlayer::DamageMinionScore(const AIAttacker& a, std::int32_t damage,
                                         bool loseHealth) {
    if (!a.cardInstance)
        return 0;
    // What a hit that does not kill takes away: the damage as passed, a smite's the strength.
    const std::int64_t passed =
        damage == DAMAGE_SMITE ? a.cardInstance->GetStrengthCurrent() : std::int64_t{damage};
    // `d` is reduced for the kill test while `passed` stays whole for the share. The smite marker
    // has to be replaced first, as the next check drops values of 0 or less.
    std::int64_t d = passed;
    if (d <= 0 || a.invulnerable)
        return 0;
    std::int64_t h = a.scratchHealth;
    if (!loseHealth) {
        if (a.protect)
            return 0;
        if (a.tough)
            d /= 2;
        h += a.scratchShield;
    }
    const std::int32_t v = ValueOfDestroyingMinion(a, false, false);
    // `d` is at least 0 here, so health of 0 or less returns as well and the division below has a
    // positive divisor.
    if (d >= h)
        return v;
    std::int32_t result = wrapScore(v * passed / h);
    // The three-argument form multiplies count and bonus: a wish of 2 at 10 each takes 20 off.
    if (a.wantsToBeDamaged >= 1 && a.cardInstance->IsAtMaxHealth())
        UpdateScore(result, -std::int64_t{a.wantsToBeDamaged}, BonusEnum::X_WANTS_TO_BE_DAMAGED);
    return result;
}

std::int32_t AIPlayer::DamageUnitScore(const AIAttacker& a, std::int32_t damage, bool loseHealth) {
    if (a.isChampion)
        return DamageChampionScore(a.owner.get(), damage, loseHealth);
    return DamageMinionScore(a, damage, loseHealth);
}

// The worth of the blow that the stun prevents; a unit that would strike none scores 0.
std::int32_t AIPlayer::ScoreStunOneTurn(const AIAttacker& a) {
    if (!a.usefulAttacker || a.doomed || a.scratchHealth < 1 || a.damagesTarget < 1)
        return 0;
    const AIAttacker* target = a.target;
    // Without a target the damage counts 0 and only the extras remain: a wish to hit of 2 and
    // permanent protection give 10 + 15.
    const std::int64_t pointValue = !target              ? 0
                                    : target->isChampion ? CHAMPION_HEALTH_VALUE
                                                         : HEALTH_VALUE;
    std::int64_t v = a.damagesTarget * pointValue + 5 * std::int64_t{a.wantsToHit};
    if (a.protectPermanently)
        v += 15;
    if (target && target->useful && target->scratchHealth <= 0)
        v += 10;
    return wrapScore(v);
}

// Adds the blow the unit strikes when turned, what its present target is spared, its utility if
// the turn is permanent, and a term for its slot.
std::int32_t AIPlayer::CorruptScore(const AIAttacker& a, bool permanent) {
    if (a.corrupted || a.HasSpecification("Loyal") || !a.usefulAttacker || a.damagesTarget < 1 ||
        a.doomed || a.scratchHealth < 1 || !a.cardInstance || !a.owner)
        return 0;
    const std::int32_t slotIndex = GetSlotOfCard(a.owner.get(), *a.cardInstance);
    if (slotIndex < 0)
        return 0;
    std::int32_t score = CalculateCorruptAttackScore(a, GetCorruptTargets(a));
    if (const AIAttacker* target = a.target) {
        if (target->isChampion) {
            UpdateScore(score, ChampionHealBonus(a.damagesTarget, a.owner.get() == playerOfTurn));
        } else {
            const std::int32_t v = ValueOfDestroyingMinion(*target, false, false);
            if (target->scratchHealth >= 0) {
                // A missing card or a maximum of 0 skips the division. Sparing 4 of 8 health on an
                // ally worth 40 gives 0.5 x 40 x 0.8 = 16.
                const std::int32_t maxHealth =
                    target->cardInstance ? target->cardInstance->maxHealth : 0;
                if (maxHealth > 0)
                    UpdateScore(score,
                                clampToInt<std::int32_t>(static_cast<float>(a.damagesTarget) /
                                                         static_cast<float>(maxHealth) *
                                                         static_cast<float>(v) * 0.8f));
                if (target->wantsToBeDamaged >= 1)
                    UpdateScore(score, -std::int64_t{target->wantsToBeDamaged},
                                BonusEnum::X_WANTS_TO_BE_DAMAGED);
            } else if (std::int64_t{target->scratchHealth} + a.damagesTarget >= 1) {
                UpdateScore(score, v);
            }
        }
    }
    if (permanent)
        UpdateScore(score, a.valueUtility);
    // Slot 2 is neutral; slot 1 takes 4 off and slot 5 adds 12.
    UpdateScore(score, 4 * std::int64_t{slotIndex} - 8);
    return score;
}

std::int32_t AIPlayer::RemoveCorruptScore(const AIAttacker& a) {
    if (!a.cardInstance || !a.cardInstance->HasCorruptActive() || a.frozen)
        return 0;
    // The circle runs through here: this score asks for the worth of a unit, and that worth may
    // ask for this score again. Calling the body directly would drop the key that tells a repeated
    // request from a new one.
    return stack.ExecuteFunction("RemoveCorruptScore", a.cardInstance->id, [&] {
        std::int32_t score = CalculateCorruptAttackScore(a, GetCorruptTargets(a));
        GameUser* enemy = EnemyOfGameUser(a.owner.get());
        // Freed, it strikes its lane's opponent, or the blocker the rules would send, or the
        // enemy champion.
        const AIAttacker* target = ModelOf(a.opposingMinion.get());
        // The order decides who is hit: the lane's opponent, a blocker only if that one cannot be
        // struck, and the champion last.
        if (target && (!a.CanDamage(*target) || a.GetsPassed(*target)))
            target = nullptr;
        if (!target && enemy)
            if (const CardSlotPtr blocker =
                    AttackHandler::GetSuitableBlockerForRedirect(enemy, *a.cardInstance))
                target = ModelOf(blocker->card.get());
        if (target) {
            UpdateScore(score,
                        DamageMinionScore(
                            *target, a.QuickEstimateOfOneTurnDamage(target, true, true), false));
        } else if (enemy) {
            const auto champion = enemy->champion();
            const AIAttacker* championModel = ModelOf(champion);
            UpdateScore(score, DamageChampionScore(
                                   enemy, a.QuickEstimateOfOneTurnDamage(championModel, true, true),
                                   false));
        }
        return score;
    });
}

// Utility less the bury score, corrected for what the death does to the ally beside it.
// `replaceWithoutDestroy` leaves out both the bury score and the 30 for a rebirth.
std::int32_t AIPlayer::ValueOfDestroyingMinion(const AIAttacker& a, bool replaceAlly,
                                               bool replaceWithoutDestroy) {
    if (a.invulnerable || !a.cardInstance)
        return 0;
    return stack.ExecuteFunction("ValueOfDestroyingMinion", a.cardInstance->id, [&] {
        // A unit that will not live to the next turn has no utility left to destroy.
        std::int32_t v = a.WillSurviveUntilNextTurn() ? a.valueUtility : 0;
        if (!replaceWithoutDestroy) {
            const std::int64_t bury = CalculateBuryScore(a);
            UpdateScore(v, replaceAlly && a.rebirth ? 30 - bury : -bury);
        }
        // In both cases the place is taken again, so the neighbour is not left alone.
        if (replaceAlly || a.rebirth)
            return v;
        // The one ally left beside it would be alone and corrupted.
        const SlotList others = GetOtherAllies(a);
        if (others.size() == 1)
            if (const AIAttacker* other = ModelOf(others.front()->card.get());
                other && other->corruptedActive)
                UpdateScore(v, -std::int64_t{RemoveCorruptScore(*other)});
        return v;
    });
}

std::int32_t AIPlayer::ScorePathOfPeace() {
    return sumOverAllies(*this, enemyOfTurn,
                         [this](const AttackCardPtr& card, const AIAttacker& a) {
                             // Widened first, so the sum of two 32-bit scores cannot overflow.
                             return std::int64_t{GainPowerScore(a, -1)} + GainHealthScore(card, 4);
                         });
}

std::int32_t AIPlayer::ScorePathOfWar() {
    return sumOverAllies(*this, enemyOfTurn, [this](const AttackCardPtr&, const AIAttacker& a) {
        // `true` lets the 1 damage pass shield and protection: a unit worth 40 on 5 health gives
        // 8.
        return std::int64_t{DamageMinionScore(a, 1, true)} + GainPowerScore(a, 4);
    });
}

// Subtracts the worth of the consumed ally, adds the effect tied to the consuming ally's name,
// then 15 for each step of the consumed ally's wish. An unknown name adds no effect.
std::int32_t AIPlayer::ScoreConsume(const AIAttacker&, const AllyPtr& ally,
                                    const CardSlotPtr& targetSlot) {
    if (!ally || !ally->hasConsume() || !targetSlot || !targetSlot->card)
        return 0;
    const AttackCardPtr consumed = fightingCard(targetSlot);
    // Without a model neither the loss nor the wish is counted.
    const AIAttacker* consumedModel = ModelOf(targetSlot->card.get());
    std::int32_t v = 0;
    if (consumedModel)  // the consumed ally is lost
        UpdateScore(v, -std::int64_t{ValueOfDestroyingMinion(*consumedModel, false, false)});

    // Matched exactly, so a card whose name changes loses its branch without any error.
    const std::string name = ally->card ? ally->card->name : std::string();
    if (name == "Magnasaurus") {
        UpdateScore(v, 30);
    } else if (name == "Devourer") {
        UpdateScore(v, 23);
    } else if (name == "Great Wyrm") {
        UpdateScore(v, 28);
    } else if (name == "Typhon") {
        if (consumed)
            UpdateScore(v, std::int64_t{STRENGTH_VALUE} * consumed->GetStrengthCurrent() +
                               std::int64_t{HEALTH_VALUE} * consumed->healthCurrent);
    } else if (name == "Imperial Archdragon") {
        UpdateScore(v, ChampionShieldBonus(5));
        // The consumed ally still stands on the field at this point and must be left out by hand.
        UpdateScore(v, sumOverAllies(*this, playerOfTurn,
                                     [&](const AttackCardPtr& card, const AIAttacker&) {
                                         return card == consumed ? 0 : GainHealthScore(card, 5);
                                     }));
    } else if (name == "Arcthunder Dragon") {
        UpdateScore(
            v, sumOverAllies(*this, enemyOfTurn, [this](const AttackCardPtr&, const AIAttacker& a) {
                // Only an ally that outlives the 2 damage has a blow left for the stun to prevent.
                return std::int64_t{DamageMinionScore(a, 2, false)} +
                       (WillKillAlly(a, 2) ? 0 : ScoreStunOneTurn(a));
            }));
    } else if (name == "Carrion Creeper") {
        if (OfType(*targetSlot->card, "undead")) {
            UpdateScore(v, GainLoseBloodScore(1, true));
            // Passing the ally's own cost makes it the card that leaves the hand and frees a slot.
            UpdateScore(v, DrawCardScore(true, 1, ally->manaCost, false, 0));
        } else {
            UpdateScore(v, BonusEnum::CONSUME_WASTED);
        }
    } else if (name == "Mihr, the Divine") {
        const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
        // One piece of equipment with a blood cost is enough; at half health this gives 15 + 30.
        if (champion &&
            std::any_of(champion->equipmentInstances.begin(), champion->equipmentInstances.end(),
                        [](const EquipmentPtr& e) { return e && e->bloodCost > 0; }))
            UpdateScore(v,
                        clampToInt<std::int32_t>(ChampionHealthRatio(playerOfTurn) * 30.0f) + 30);
    } else if (name == "Draq, the Fireborn") {
        const SlotList units = GetUnits(playerOfTurn, nullptr);
        std::int64_t sum = 0;
        for (const CardSlotPtr& slot : units)
            if (const AIAttacker* a = ModelOf(slot->card.get()))
                sum += DamageUnitScore(*a, 2, false);
        // An average cut to an integer: 9 and 12 give 10. The check keeps an empty list from
        // dividing by zero.
        if (!units.empty())
            UpdateScore(v, sum / static_cast<std::int64_t>(units.size()));
    }

    if (consumedModel && consumedModel->wantsToBeConsumed != 0)
        UpdateScore(v, 15 * std::int64_t{consumedModel->wantsToBeConsumed});
    return v;
}

}  // namespace qm
