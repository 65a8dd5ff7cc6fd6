/*
 * Picks one training out of those on offer by scoring it against the target slots of the pending
 * request. ConsiderTraining looks up a rule by the training's name, runs it for each target that
 * has a model and adds the results; the highest total becomes a SELECT_SPELL move. The rules are
 * plain functions that read a TrainingTarget, a bundle of the slot, its card, its model and the
 * numbers used most. Some rules ignore the target and score the champion, the hand or the whole
 * side, so their value is added again for each target. The scores are heuristic points that only
 * mean something against each other, and some can be negative.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "battle/opponent/ai_choice.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/select_card_resolver.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// One target slot of the training request and what the rules read of it.
struct TrainingTarget {
    AIPlayer& ai;
    CardSlotPtr slot;
    AttackCardPtr c;
    const AIAttacker& m;
    // In order: current strength, usefulness, damage dealt to its target, damage it is about to
    // take, predicted health after that damage, and current value.
    std::int32_t str, u, dmg, hit, sh, val;
};

using Rule = std::int32_t (*)(const TrainingTarget&);

// An ally that takes a hit and survives gains most, with 10, against 7 for one not hit at all. One
// that dies but had health before the hit scores by its worth: with sh = 0, hit = 2, dmg = 3 and u
// = 2 that is 3 + 4 = 7.
std::int32_t tough(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (m.tough || m.invulnerable)
        return 0;
    if (m.doomed)
        return t.hit != 0 ? 1 : 0;
    if (t.hit == 0)
        return 7;
    if (t.sh >= 1)
        return 10;
    return t.sh + t.hit >= 1 ? t.dmg + 2 * t.u : 0;
}

std::int32_t fortify(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (!m.useful || m.doomed || m.protectPermanently || t.sh < -5)
        return 0;
    // With u = 3 and dmg = 2 this gives 5, and a predicted health of -4 or -5 raises it to 5 + 8 =
    // 13. With u = 0 it is -1, which lowers the total.
    std::int32_t v = 2 * t.u - 1;
    if (t.sh == -4 || t.sh == -5)
        v += 2 * t.u + t.dmg;
    return v;
}

std::int32_t protect(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (m.protect || !m.useful || m.doomed)
        return 0;
    if (t.hit < 1)
        return 1;
    // The division drops the remainder. A hit of 4, val 30 and u = 3 give 4 + 2 + 6 - 6 = 6; a
    // weak target can come out negative, so the training may score below one without a rule.
    std::int32_t v = t.hit + t.val / 15 + 2 * t.u - 6;
    if (t.sh <= -4)
        v += 2 * t.u + t.dmg;
    if (m.guard)
        v += 8;
    return v;
}

std::int32_t divine(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (m.doomed || t.sh < -3)
        return 0;
    // Remaining health raises the score and an expected hit lowers it, with 1 as the floor: sh = 2
    // and hit = 1 give 7, while sh = -3 ends at 1. The bonuses below come on top of the floor.
    std::int32_t v = std::max(2 * t.sh + 4 - t.hit, 1);
    if (m.protectPermanently)
        v += 20;
    else if (m.protect || m.evade)
        v += 5;
    return v;
}

std::int32_t stealth(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (m.stealth || t.str < 1 || m.frozenPermanently)
        return 0;
    // A sentry target leaves almost no value, and this is settled before the champion and damage
    // cases. Only when the sentry is doomed or predicted dead does 1 point remain.
    if (m.target && m.target->sentry)
        return m.target->doomed || m.target->scratchHealth < 1 ? 1 : 0;
    if (m.reachesChampion)
        return m.dangerous ? 4 : 1;
    // An ally that deals no damage and is not frozen gains most, 16, or 23 when it is also
    // dangerous.
    std::int32_t v = t.dmg != 0 || m.frozen ? 7 : 16;
    if (m.dangerous)
        v += 7;
    return v;
}

// Scores a shield gain of 3 for the neighbours of the slot; the target's own model plays no part.
std::int32_t ward(const TrainingTarget& t) {
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : t.ai.GetAdjacentAllies(t.ai.playerOfTurn, t.slot, nullptr))
        sum += t.ai.GainShieldScore(std::dynamic_pointer_cast<CardInstanceAttack>(slot->card), 3);
    return sum;
}

const AIAttacker* ownChampion(const AIPlayer& ai) {
    return ai.playerOfTurn ? ai.ModelOf(ai.playerOfTurn->champion()) : nullptr;
}

std::int32_t guard(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (m.guard)
        return 0;
    const auto reaching = t.ai.GetAllies(t.ai.enemyOfTurn, [](const AIAttacker& e) {
        return e.reachesChampion && e.damagesTarget > 0;
    });
    // Two enemies striking the champion give 7, and flight makes it 10. Without such enemies the
    // start is 1, which the deduction for a champion with evade and protect turns into -2.
    std::int32_t v = 3 * static_cast<std::int32_t>(reaching.size()) + 1;
    if (const AIAttacker* champion = ownChampion(t.ai);
        champion && champion->evade && champion->protect)
        v -= 3;
    if (m.flight)
        v += 3;
    if (m.tough)
        v += 4;
    if (m.evade)
        v += 8;
    // Protect together with invulnerable lifts the score far above what the other traits here can
    // add up to, so such a guard wins over ordinary trainings.
    if (m.protect)
        v += m.invulnerable ? 1007 : 8;
    // Having the blood ability already makes the training worth 5 less, but a positive score stays
    // at 1 or more: 10 becomes 5, and 4 becomes 1.
    if (v >= 1 && t.ai.HasBloodAbility("Amazonian Guard"))
        v = std::max(v - 5, 1);
    return v;
}

std::int32_t heroism(const TrainingTarget& t) {
    std::int32_t v = 0;
    if (t.m.reach)
        v += 17;
    if (!t.m.lethal)
        v += 7;
    if (t.m.opposingMinion)
        v += 5;
    return v;
}

std::int32_t speed(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (t.c->strengthRate > 1)
        return 0;
    // An ally that strikes now starts at 11, one that can only attack later at 6. With strength 4
    // and wantsToHit at 1 that makes 17 against 12.
    if (m.usefulAttacker && t.dmg >= 1)
        return 11 + t.str + 2 * m.wantsToHit;
    if (!m.usefulAttacker && m.futureAttacker)
        return 6 + t.str + 2 * m.wantsToHit;
    return 0;
}

std::int32_t empower(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (!m.IsUsefulForPowerAdd(0, true))
        return m.useful ? 1 : 0;
    // An ally that will not last or cannot act gains only through burstPower. Past this point
    // predicted health is 0 or more.
    if (m.doomed || t.sh < 0 || m.frozenPermanently)
        return m.burstPower ? 10 : 0;
    // Exactly 0 predicted health adds the ally's worth: u = 2 and dmg = 3 give 17 instead of 10.
    std::int32_t v = t.sh == 0 ? 2 * t.u + t.dmg + 10 : 10;
    if (m.frozen)
        v -= 4;
    if (m.reach)
        v += 17;
    if (m.dangerous)
        v += m.dangerousActive ? 10 : 5;
    if (m.lethal)
        v += m.lethalActive ? 7 : 3;
    return v;
}

std::int32_t veil(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (m.veil || !m.useful || m.doomed || t.sh < -3)
        return 0;
    return t.u + t.val / 20 - 1;
}

std::int32_t dangerous(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (m.dangerous)
        return 0;
    const std::int32_t str = t.str;
    // Despite its name this holds for whatever the target is; it means the champion only because
    // both uses below also require reachesChampion.
    const bool championWithin = m.target && m.target->scratchHealth <= str;
    std::int32_t v = 0;
    if (!m.usefulAttacker) {
        if (m.futureAttacker) {
            if (!m.reachesChampion)
                v = str + 1;
            else
                v = (m.stealth ? str + 9 : str + 5) + (m.flight ? 2 : 0);
        }
    } else if (t.dmg >= 1) {
        // Strength 3 against the champion gives 14; an opposing minion that deals no hit adds 15
        // and a champion within reach of the strength adds 100, making 129. A doomed or dying
        // attacker keeps just its strength and the 100, and only when it strikes the champion.
        if (!m.doomed && t.sh >= 1) {
            v = m.reachesChampion ? str + 11 : str + 5;
            if (m.stealth)
                v += 4;
            if (m.flight)
                v += 2;
            if (m.reachesChampion) {
                if (m.opposingMinion && t.hit == 0)
                    v += 15;
                if (championWithin)
                    v += 100;
            }
        } else if (m.reachesChampion) {
            v = str + (championWithin ? 100 : 0);
        }
    }
    if (v >= 1 && t.ai.HasBloodAbility("Cover of Night"))
        v = std::max(v - 5, 1);
    return v;
}

std::int32_t lethal(const TrainingTarget& t) {
    const AIAttacker& m = t.m;
    if (m.lethal || m.fatal || m.stealth)
        return 0;
    const std::int32_t str = t.str;
    const AIAttacker* target = m.target;
    std::int32_t v = 0;
    // An ally that cannot attack usefully now is rated for later turns, and only without flight. A
    // current attacker loses its score through flight only when it strikes the champion.
    if (!m.usefulAttacker) {
        if (m.futureAttacker && !m.flight) {
            if (m.reachesChampion)
                v = str;
            else
                v = target && target->rebirth ? str + 8 : str + 5;
        }
    } else if (t.dmg >= 1) {
        if (!m.doomed && t.sh >= 1) {
            if (m.reachesChampion) {
                v = m.flight ? 0 : str + 3;
            } else {
                // The trait pays most against a target predicted to survive the strike. Strength
                // 2, wantsToBeHit 1 and rebirth give 2 + 3 + 9 + 4 = 18; reach then adds 4.
                v = target && target->scratchHealth >= 1 ? str + 3 * target->wantsToBeHit + 9
                                                         : str + 3;
                if (target && target->rebirth)
                    v += 4;
            }
        } else if (!m.reachesChampion && target && target->scratchHealth >= 1) {
            v = str;
        }
    }
    // Reach and the deduction apply only to a score that is already positive, so neither can lift
    // a 0.
    if (v >= 1) {
        if (m.reach)
            v += m.reachesChampion ? 2 : 4;
        if (t.ai.HasBloodAbility("Curse of Apophis"))
            v = std::max(v - 5, 1);
    }
    return v;
}

// Sums over the allies of the side of turn and does not read the target, with 3 extra points for
// an ally that has neither stealth nor veil.
std::int32_t cloak(const TrainingTarget& t) {
    return t.ai.ScoreAllies(t.ai.playerOfTurn, [&](const AIAttacker& ally) {
        return t.ai.GainEvadeScore(ally) + (ally.stealth || ally.veil ? 0 : 3);
    });
}

AttackCardPtr ownChampionCard(const AIPlayer& ai) {
    return ai.playerOfTurn ? ai.playerOfTurn->championShared() : nullptr;
}

// The names must match the trainings' names, since the lookup goes by them. The size is fixed by
// hand: an entry too many does not compile, while one too few leaves an empty element at the end.
// Lambdas here cannot capture, because Rule is a plain function pointer, so they reach the player
// through t.ai.
const std::array<NamedRule<Rule>, 26> TRAININGS = {{
    {"Tough", tough},
    {"Fortify", fortify},
    {"Protect", protect},
    {"Divine", divine},
    {"Stealth", stealth},
    {"Ward", ward},
    {"Guard", guard},
    {"Heroism", heroism},
    {"Speed", speed},
    {"Empower", empower},
    {"Veil", veil},
    {"Dangerous", dangerous},
    {"Lethal", lethal},
    {"Famine",
     [](const TrainingTarget& t) {
         // Damage to an enemy is a gain and to a friend a loss, hence the sign; the health rule
         // below mirrors it.
         const std::int32_t v = t.ai.DamageMinionScore(t.m, 5, true);
         return t.m.friendly ? -v : v;
     }},
    {"Feast",
     [](const TrainingTarget& t) {
         const std::int32_t v = t.ai.GainHealthScore(t.c, 5);
         return t.m.friendly ? v : -v;
     }},
    {"Cloak", cloak},
    {"Mark of the Mystic", cloak},
    {"Mark of the Guardian",
     [](const TrainingTarget& t) { return t.ai.GainShieldScore(ownChampionCard(t.ai), 10); }},
    {"Mark of the Druid",
     [](const TrainingTarget& t) { return t.ai.GainHealthScore(ownChampionCard(t.ai), 10); }},
    {"Mark of the Striker",
     [](const TrainingTarget& t) {
         // A champion without a model gives 0 here, while the card-based champion rules need no
         // model.
         const AIAttacker* champion = ownChampion(t.ai);
         return champion ? t.ai.GainPowerScore(*champion, 1) : 0;
     }},
    {"Mark of the Wild",
     [](const TrainingTarget& t) {
         return t.ai.AlliesGainPowerScore(t.ai.playerOfTurn, 1, {}, true) +
                t.ai.AlliesGainHealthScore(t.ai.playerOfTurn, 2, {});
     }},
    {"Mark of the Divine",
     [](const TrainingTarget& t) { return t.ai.GainLoseBloodScore(3, true); }},
    {"Mark of the Seeker",
     [](const TrainingTarget& t) { return t.ai.DrawCardScore(true, 3, 0, false, 0); }},
    {"Mark of the Mage",
     [](const TrainingTarget& t) {
         std::int32_t sum = 0;
         for (const CardSlotPtr& slot : t.ai.playerOfTurn->cardsInHand)
             if (slot && slot->card)
                 sum += t.ai.ReduceManaCostScore(slot->card, 1);
         return sum;
     }},
    {"Path of War", [](const TrainingTarget& t) { return t.ai.ScorePathOfWar(); }},
    {"Path of Peace", [](const TrainingTarget& t) { return t.ai.ScorePathOfPeace(); }},
}};

}  // namespace

// Training choice.

GameMessagePtr AIPlayer::ConsiderTraining(const CardList& selectables) {
    if (!playerOfTurn)
        return nullptr;
    StartEvaluationFresh();
    std::vector<CardSlotPtr> targets;
    if (playerOfTurn->selectCardResolver)
        targets = playerOfTurn->selectCardResolver->targetSlots;
    const CardInstancePtr chosen =
        chooseByValue(selectables, -999, true, [&](const CardInstance& training) {
            // Null for a training without a rule; it then totals 0 and can still win over negative
            // totals.
            const Rule rule = ruleByName(TRAININGS, training);
            std::int32_t total = 0;
            for (const CardSlotPtr& slot : targets) {
                auto c = slot ? std::dynamic_pointer_cast<CardInstanceAttack>(slot->card) : nullptr;
                // A failed check is logged and the loop goes on, so the null card must still be
                // handled by the lines after it.
                Assertions::Assert(c != nullptr, "A training target slot holds a card", __LINE__,
                                   "AIPlayer.ConsiderTraining");
                const AIAttacker* m = c ? ModelOf(c.get()) : nullptr;
                if (!rule || !m)
                    continue;
                const TrainingTarget t{*this,
                                       slot,
                                       c,
                                       *m,
                                       c->GetStrengthCurrent(),
                                       m->usefulness,
                                       m->damagesTarget,
                                       m->willBeDamaged,
                                       m->scratchHealth,
                                       m->valueCurrent};
                total += rule(t);
            }
            return total;
        });
    return makeMove(gameInstance, playerOfTurn, GameMessageType::SELECT_SPELL, chosen,
                    playerOfTurn->GetChampionSlot());
}

}  // namespace qm
