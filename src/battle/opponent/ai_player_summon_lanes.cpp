// What a summoned ally meets in its lane: against an enemy ally, the traits of both, the strikes
// of a few named allies and the simulated duel weighed against what both want; in an empty lane,
// what is wasted there and whether the ally threatens the enemy champion.
#include "battle/opponent/ai_player.h"
#include "battle/opponent/ai_summon_math.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ability.h"
#include "core/content/card.h"

namespace qm {

namespace {

using B = BonusEnum;

void add(std::int32_t& s, B e) {
    AIPlayer::UpdateScore(s, e);
}

// The factor is 64 bits wide so that callers can negate or double a 32-bit wish without overflow
// before it reaches UpdateScore.
void add(std::int32_t& s, std::int64_t x, B e) {
    AIPlayer::UpdateScore(s, x, e);
}

std::int32_t strengthOf(const AIAttacker& e) {
    return e.cardInstance ? e.cardInstance->GetStrengthCurrent() : 0;
}

// Reads the duel's health, not the card's current health, so the answer reflects the fight only
// after StartFight has run.
bool died(const AIAttacker& e) {
    return e.fightHealth <= 0;
}

// An added power counts twice in a turn for a card with speed.
void addPower(AIAttacker& d, std::int32_t p, bool alsoHealth) {
    d.fightPower += p;
    d.damagePerTurn += d.speed ? p * 2 : p;
    if (alsoHealth)
        d.fightHealth += p;
}

// A summon strike on the opposing ally: kills it when its health and shield are within reach,
// is wasted on a protected or useless one.
void addStrike(std::int32_t& s, const AIAttacker& o, std::int32_t reach, B wasted) {
    // The shield adds to the health the strike must get through: with reach 2, health 1 and shield
    // 1 count as a kill, health 1 and shield 2 do not. A useful, unprotected ally that survives
    // earns neither a bonus nor the wasted term. The opposing model must have a card instance.
    const std::int32_t hp = o.cardInstance->healthCurrent + o.cardInstance->absorbCurrent;
    if (o.useful && !o.protect) {
        if (hp <= reach)
            add(s, B::WARCRY_DAMAGE_OPPOSING_MINION_KILLS_USEFUL_MINION);
    } else {
        add(s, wasted);
    }
}

// Scores the entry effects from the opposing ally's state before the duel, which is why the caller
// runs it ahead of ResetForBattle. The names form one chain, so at most one branch applies.
void addStrikeTerms(AIPlayer& ai, const AIAttacker& d, const AIAttacker& o, std::int32_t& s) {
    if (d.IsNamed("Dagger Slayer")) {
        addStrike(s, o, 1, B::DAGGER_SLAYER_WASTED);
    } else if (d.IsNamed("Giant Scorpion")) {
        addStrike(s, o, 2, B::GIANT_SCORPION_WASTED);
    } else if (d.IsNamed("Manticore")) {
        addStrike(s, o, 5, B::MANTICORE_WASTED);
    } else if (d.IsNamed("Umbral Slasher")) {
        // The reach rises from 2 to 5 against a veiled ally, so one with 4 health and no shield
        // counts as killed only when veiled.
        addStrike(s, o, o.veil ? 5 : 2, B::UMBRAL_SLASHER_WASTED);
    } else if (d.IsNamed("Osiris")) {
        // Corruption is tested first, so a corrupted ally gets that term even when it is also
        // useful.
        add(s, o.corruptedActive ? B::ENTER_OSIRIS_AGAINST_CORRUPTED_MINION
               : o.useful        ? B::ENTER_OSIRIS_AGAINST_MINION
                                 : B::ENTER_OSIRIS_AGAINST_USELESS_MINION);
    } else if (d.IsNamed("Screaming Imp")) {
        // An opposing ally with flight or stealth counts as a non-attacker here, as does one that
        // is frozen, corrupted, doomed or without strength. Evade makes the effect wasted in
        // either case.
        const bool attacks =
            !o.frozen && strengthOf(o) > 0 && !(o.flight || o.stealth || o.corrupted || o.doomed);
        add(s, o.evade || attacks ? B::SCREAMING_IMP_WASTED
                                  : B::ENTER_SCREAMING_IMP_AGAINST_NONATTACKER);
    } else if (d.IsNamed("Gorgon Sister")) {
        if (o.canIAttack && !o.corruptedActive && !o.frozenPermanently) {
            add(s, B::ENTER_GORGON_SISTER_AGAINST_MINION);
            AIPlayer::UpdateScore(s, o.valueUtility);
        } else {
            add(s, B::GORGON_SISTER_WASTED);
        }
    } else if (d.IsNamed("Nemain")) {
        if (!o.canIAttack || o.corruptedActive || o.frozen || o.HasSpecification("Loyal")) {
            add(s, B::NEMAIN_WASTED);
        } else {
            AIPlayer::UpdateScore(s, ai.CorruptScore(o, false));
            // Both terms can apply: the corruption score is added first, and the wasted term joins
            // it when the opposing ally gets past the newcomer.
            if (o.GetsPassed(d))
                add(s, B::NEMAIN_WASTED);
        }
    } else if (d.IsNamed("Wicker Knight")) {
        const std::int32_t p = strengthOf(o);
        if (p != 0)
            add(s, p, B::X_WICKER_KNIGHT_POWER);
        else
            add(s, B::WICKER_KNIGHT_WASTED);
    }
}

// The duel's starting values changed by what the named ally does as it enters.
void adjustForDuel(AIPlayer& ai, AIAttacker& d, AIAttacker& o, const AllyPtr& ally,
                   const CardSlotPtr& slot) {
    // Must run after both ResetForBattle calls and before StartFight, so that its changes go into
    // the duel. It edits the two models and leaves the board as it is.
    GameUser* me = ai.playerOfTurn;
    const std::int32_t i = slot->slot;
    const std::int32_t n = me ? static_cast<std::int32_t>(me->slots.size()) : 0;
    // Returns null for slot 0, for an index past the end, and for a slot whose card is not a
    // fighter. From slot 1, the left neighbour is therefore ignored. Without a side to move n is
    // 0, so every index is refused.
    const auto fighterAt = [&](std::int32_t index) -> const CardInstanceAttack* {
        if (index < 1 || index >= n)
            return nullptr;
        const CardSlotPtr& at = me->slots[static_cast<std::size_t>(index)];
        return at ? dynamic_cast<const CardInstanceAttack*>(at->card.get()) : nullptr;
    };
    // The card already in the target slot, or null when the slot is empty or holds something other
    // than a fighter.
    const auto* consumed = dynamic_cast<const CardInstanceAttack*>(slot->card.get());

    // Adds the positive strength of both neighbours: 3 and 4 give 7 more power, and 14 more damage
    // per turn with speed. Health does not change.
    if (d.IsNamed("Bone Dragon")) {
        std::int32_t p = 0;
        for (const std::int32_t index : {i - 1, i + 1})
            if (const CardInstanceAttack* c = fighterAt(index); c && c->GetStrengthCurrent() > 0)
                p += c->GetStrengthCurrent();
        addPower(d, p, false);
    } else if (d.IsNamed("Cleopatra")) {
        const bool emptyRight = i + 1 < n && me->slots[static_cast<std::size_t>(i + 1)] &&
                                !me->slots[static_cast<std::size_t>(i + 1)]->card;
        if (emptyRight || ai.FindAlly(me, [](const AIAttacker& e) { return e.IsNamed("Arrow"); }))
            o.fightDefenseless = true;
    } else if (d.IsNamed("Magnasaurus")) {
        if (slot->card)
            addPower(d, 2, true);
    } else if (d.IsNamed("Typhon")) {
        // Power and health grow by different amounts: an occupant with strength 3 and health 5
        // adds 3 power and 5 health, so addPower must not add health itself.
        if (consumed) {
            addPower(d, consumed->GetStrengthCurrent(), false);
            d.fightHealth += consumed->healthCurrent;
        }
    } else if (d.IsNamed("Dread Striker")) {
        if (slot->card) {
            // The old power is saved because both updates use it. From 4, power becomes 8 and
            // damage per turn rises by 4, or by 8 with speed.
            const std::int32_t before = d.fightPower;
            d.damagePerTurn += d.speed ? before * 2 : before;
            d.fightPower = before * 2;
        }
    } else if (d.IsNamed("Gorgon Sister")) {
        o.fightDefenseless = true;
    } else if (d.IsNamed("Wicker Knight")) {
        // Exchanges the two powers, and the order matters: the newcomer must read the opponent's
        // power before the next line overwrites it. A newcomer of strength 2 against a power of 7
        // fights with 7 against 2.
        d.fightPower = d.damagePerTurn = o.fightPower;
        o.fightPower = ally->GetStrengthCurrent();
    }
    // Stands outside the chain of names, so it stacks with the branches above: a "Magnasaurus"
    // entering over a "Dragon Snack" gains 2 twice, 4 power and 4 health in all.
    if (slot->card && slot->card->card && slot->card->card->name == "Dragon Snack")
        addPower(d, 2, true);
}

// Judges stuns by the duel result r: 1 is treated as the newcomer killing the minion, 2 as the
// newcomer being killed, and for the opponent's stuns anything below 3 makes them wasted.
void addStunTerms(const AIAttacker& d, const AIAttacker& o, std::int32_t r, std::int32_t& s) {
    if (d.stun) {
        if (r == 1)
            add(s, B::STUN_WASTED_BECAUSE_I_KILL_MINION);
        else if (!o.canIAttack || o.evade)
            add(s, B::STUN_WASTED);
    }
    if (d.stunRally) {
        if (r == 2)
            add(s, B::STUN_RALLY_WASTED_BECAUSE_OPPONENT_KILLS_ME);
        else if (!o.canIAttack)
            add(s, B::STUN_RALLY_WASTED_BECAUSE_OPPONENT_STUNNED);
    }
    // The opponent's stun is weighed only if the newcomer has no stun of its own or is slow.
    if (o.stun && (!d.stun || d.IsSlow())) {
        if (r < 3)
            add(s, B::OPPONENT_STUN_WASTED_DUE_TO_DEATH);
        else if (!d.canIAttack || d.evade)
            add(s, B::OPPONENT_STUN_WASTED);
    }
    if (o.stunRally) {
        if (r < 3)
            add(s, B::OPPONENT_STUN_RALLY_WASTED);
        else if (!d.canIAttack)
            add(s, B::OPPONENT_STUN_RALLY_WASTED_BECAUSE_I_AM_STUNNED);
    }
}

// Takes the outcome from the health left after the duel, not from r. Wishes go into s, while the
// value killed and the mana lost go into death, which the caller scales separately.
void addOutcomeTerms(AIPlayer& ai, const AIAttacker& d, const AIAttacker& o, const AllyPtr& ally,
                     std::int32_t& s, std::int32_t& death) {
    const bool dDied = died(d);
    const bool oDied = died(o);
    if (oDied) {
        add(s, o.wantsToSurvive, B::X_WANTS_TO_SURVIVE);
        AIPlayer::UpdateScorePercentage(death, o.valueCurrent, B::X_KILLED_VALUE_PERCENTAGE);
        if (!dDied)
            add(s, d.wantsToKillAlly, B::X_WANTS_TO_KILL_ALLY);
    } else if (dDied || !o.dispel) {
        // An opposing ally that wants to survive by 3 adds a factor of 3 if it dies, -3 if only
        // the newcomer dies and -6 if both live. With dispel on it and the newcomer alive, no term
        // is added. The newcomer's wish below is handled the same way with opposite signs.
        add(s, std::int64_t{dDied ? -1 : -2} * o.wantsToSurvive, B::X_WANTS_TO_SURVIVE);
    }
    if (dDied) {
        add(s, -std::int64_t{d.wantsToSurvive}, B::X_WANTS_TO_SURVIVE);
        add(death, -std::int64_t{ally->card->mana}, B::X_KILLED_MANA_COST);
        if (!oDied)
            add(s, -std::int64_t{o.wantsToKillAlly}, B::X_WANTS_TO_KILL_ALLY);
        // Half the corruption score is added on top of what addStrikeTerms gave before the duel.
        if (d.IsNamed("Nemain"))
            AIPlayer::UpdateScore(s, ai.CorruptScore(o, false) / 2);
    } else if (oDied || !d.dispel) {
        add(s, std::int64_t{oDied ? 1 : 2} * d.wantsToSurvive, B::X_WANTS_TO_SURVIVE);
    }
    add(s, std::int64_t{d.fightDamageToChampion} - o.fightDamageToChampion,
        B::X_DAMAGE_TO_CHAMPION);
    // The operands are reversed compared with the champion damage above: overkill by the newcomer
    // lowers the score, overkill by the opponent raises it.
    add(s, std::int64_t{o.overkill} - d.overkill, B::X_OVERKILL);
}

// Weighs who gets to hit whom. A fulfilled wish of the newcomer raises the score and one of the
// opponent lowers it; denied wishes count the other way round.
void addHitWishes(const AIAttacker& d, const AIAttacker& o, std::int32_t r, std::int32_t& s) {
    if (!d.canIHit) {
        // Damage that reached the champion still satisfies the general wish to hit, so the penalty
        // applies only when there was none. The wish to hit an ally is denied regardless.
        if (d.fightDamageToChampion == 0)
            add(s, -std::int64_t{d.wantsToHit}, B::X_WANTS_TO_HIT);
        add(s, -std::int64_t{d.wantsToHitAlly}, B::X_WANTS_TO_HIT_ALLY);
        add(s, o.wantsToBeHit, B::X_WANTS_TO_BE_HIT);
    } else if (r > 2 || !d.frozen || d.frozenPermanently) {
        add(s, d.wantsToHit, B::X_WANTS_TO_HIT);
        add(s, d.wantsToHitAlly, B::X_WANTS_TO_HIT_ALLY);
        // The wish is negative here, so this lowers the score: the opponent wanted to die and was
        // hit without dying.
        if (o.wantsToSurvive < 0 && !died(o))
            add(s, o.wantsToSurvive, B::X_WANTS_TO_BE_HIT_SO_CAN_DIE);
        if (r > 3 || ((r == 2 || r == 3) && !d.IsSlow())) {
            add(s, -std::int64_t{o.wantsToBeHit}, B::X_WANTS_TO_BE_HIT);
            if (o.wantsToBeHit >= 2 && d.speed)
                add(s, B::ENTER_SPEED_AGAINST_WANTS_TO_BE_HIT);
        }
    }

    if (!o.canIHit) {
        if (o.fightDamageToChampion == 0)
            add(s, o.wantsToHit, B::X_WANTS_TO_HIT);
        add(s, o.wantsToHitAlly, B::X_WANTS_TO_HIT_ALLY);
        add(s, -std::int64_t{d.wantsToBeHit}, B::X_WANTS_TO_BE_HIT);
    } else if (r >= 2) {
        add(s, -std::int64_t{o.wantsToHit}, B::X_WANTS_TO_HIT);
        add(s, -std::int64_t{o.wantsToHitAlly}, B::X_WANTS_TO_HIT_ALLY);
        // Negating a negative wish gives a gain: a newcomer at -2 that was hit and still lives
        // contributes a factor of 2.
        if (d.wantsToSurvive < 0 && !died(d))
            add(s, -std::int64_t{d.wantsToSurvive}, B::X_WANTS_TO_BE_HIT_SO_CAN_DIE);
        if (r >= 3) {
            add(s, d.wantsToBeHit, B::X_WANTS_TO_BE_HIT);
            if (d.wantsToBeHit >= 2 && o.speed)
                add(s, B::ENTER_WANTS_TO_BE_HIT_AGAINST_SPEED);
        }
    }
}

// Works in a fixed order: traits and entry strikes are scored from the state before the duel, then
// both models are reset, adjusted and fought, and only then are the results read. The duel changes
// d and o in place, so a term placed after StartFight sees altered fight values.
void scoreOpposedLane(AIPlayer& ai, AIAttacker& d, AIAttacker& o, const AllyPtr& ally,
                      const CardSlotPtr& slot, bool dangerous, std::int32_t& s,
                      std::int32_t& death) {
    if (d.sentry && o.attacker && o.stealth)
        add(s, B::ENTER_SENTRY_AGAINST_STEALTH);
    if (dangerous)
        add(s, d.GetsPassed(o) ? B::ENTER_DANGEROUS_AND_GETS_PASSED_MINION
                               : B::ENTER_DANGEROUS_AGAINST_MINION);
    if (d.vast && o.canIAttack && o.flight)
        add(s, B::ENTER_VAST_AGAINST_FLIGHT);
    if (o.frozenPermanently && o.highestThreatLevel == 0 && d.canIAttack && d.GetsPassed(o))
        add(s, B::ENTER_AND_GETS_PASSED_STILL_MINION);
    if (d.frozenPermanently &&
        (d.IsNamed("Carnivorous Plant") || d.IsNamed("Legacy Tree") || d.IsNamed("Lavamancer")) &&
        o.canIAttack && o.GetsPassed(d))
        add(s, B::ENTER_STILL_AGAINST_MINION_WHO_GETS_PASSED_IT);
    if (d.evade && (o.frozen || strengthOf(o) == 0 || o.GetsPassed(d)))
        add(s, B::ENTER_EVADE_WASTED);
    if (ally->HasAbilityTemplate({AbilityTemplateName::BLITZ}) && (o.evade || o.protect))
        add(s, B::BLITZ_WASTED);
    addStrikeTerms(ai, d, o, s);

    // Both sides need a reset for every lane, since the same models may have fought in an earlier
    // call.
    d.ResetForBattle();
    o.ResetForBattle();
    adjustForDuel(ai, d, o, ally, slot);
    const std::int32_t r = AIAttacker::StartFight(d, o, true, nullptr);

    addStunTerms(d, o, r, s);
    if (r >= 3 && d.IsNamed("Petrified Egg") && o.damagePerTurn >= 1 && !o.GetsPassed(d))
        add(s, B::ENTER_PETRIFIED_EGG_WHERE_SOAKS_UP_DAMAGE);
    addOutcomeTerms(ai, d, o, ally, s, death);
    addHitWishes(d, o, r, s);
    // Scales the whole accumulated death value by a percentage that depends on r. The product is
    // formed in 64 bits, and the division drops fractions: 7 at 50 percent gives 3.
    death = wrapScore(std::int64_t{death} * laneDeathFactor(r) / 100);
}

// No duel takes place here, so the death value is not a parameter and stays unchanged.
void scoreUnopposedLane(AIPlayer& ai, const AIAttacker& d, const AllyPtr& ally, bool dangerous,
                        std::int32_t& s) {
    static constexpr std::pair<std::string_view, B> wasted[] = {
        {"Dagger Slayer", B::DAGGER_SLAYER_WASTED},
        {"Manticore", B::MANTICORE_WASTED},
        {"Umbral Slasher", B::UMBRAL_SLASHER_WASTED},
        {"Giant Scorpion", B::GIANT_SCORPION_WASTED},
        {"Osiris", B::OSIRIS_WASTED},
        {"Screaming Imp", B::ENTER_SCREAMING_IMP_UNOPPOSED},
        {"Heavy Ballista", B::ENTER_HEAVY_BALLISTA_UNOPPOSED},
        {"Gorgon Sister", B::GORGON_SISTER_WASTED},
        {"Nemain", B::NEMAIN_WASTED},
        {"Wicker Knight", B::WICKER_KNIGHT_WASTED},
    };
    for (const auto& [name, e] : wasted)
        if (d.IsNamed(name))
            add(s, e);
    // Flight and stealth share one chain, so a newcomer with both gets the flight term alone.
    if (d.flight)
        add(s, B::ENTER_FLIGHT_UNOPPOSED);
    else if (d.stealth)
        add(s, B::ENTER_STEALTH_UNOPPOSED);
    if (d.evade)
        add(s, B::ENTER_EVADE_WASTED);
    if (d.HasBarrier())
        add(s, B::ENTER_BARRIER_UNOPPOSED);
    if (d.lethal)
        add(s, B::ENTER_LETHAL_UNOPPOSED);

    GameUser* enemy = ai.enemyOfTurn;
    const bool unguarded = !ai.FindGuardToBlockAlly(enemy, d, false);
    // Expected damage to the champion; it stays 0 for a slow ally. Half the aim is added, rounded
    // up: strength 4 and aim 3 give 6, doubled to 12 when the ally is dangerous and no guard can
    // block it.
    std::int64_t h = 0;
    if (!d.IsSlow()) {
        h = ally->GetStrengthCurrent() + (d.aim + 1) / 2;
        if (dangerous && unguarded) {
            add(s, B::ENTER_DANGEROUS_UNOPPOSED_WHEN_NO_GUARD);
            h *= 2;
        }
    }
    add(s, -std::int64_t{d.wantsToHitAlly}, B::X_WANTS_TO_HIT_ALLY);
    if (!d.guard) {
        // Collected apart from s so that flight or vast can halve these terms without touching the
        // rest. Halving truncates toward zero, so -3 becomes -1. A guard skips them entirely.
        std::int32_t t = 0;
        add(t, -std::int64_t{d.wantsToBeHit}, B::X_WANTS_TO_BE_HIT);
        if (d.wantsToSurvive < 0)
            add(t, d.wantsToSurvive, B::X_WANTS_TO_BE_HIT_SO_CAN_DIE);
        if (t != 0 && (d.flight || d.vast))
            t /= 2;
        AIPlayer::UpdateScore(s, t);
    }
    const CardInstanceChampion* enemyChampion = enemy ? enemy->champion() : nullptr;
    // Needs damage equal to or above the champion's health and no guard able to block; 6 damage is
    // enough against 6 health.
    if (enemyChampion && h >= enemyChampion->healthCurrent && unguarded)
        add(s, B::KILL_ENEMY_CHAMPION);
}

}  // namespace

// Adds to score and death rather than setting them, and leaves both untouched when the ally, its
// card or the slot is missing. The entry model is changed by the duel in an opposed lane.
void AIPlayer::ScoreSummonLane(AIAttacker& entry, const AllyPtr& ally, const CardSlotPtr& slot,
                               bool dangerous, std::int32_t& score, std::int32_t& death) {
    if (!ally || !ally->card || !slot)
        return;
    AIAttacker* opposing = nullptr;
    if (enemyOfTurn && slot->slot >= 0 &&
        static_cast<std::size_t>(slot->slot) < enemyOfTurn->slots.size()) {
        // Lanes match by index: slot 2 on one side faces slot 2 on the other. The bounds check
        // above must come first.
        const CardSlotPtr& facing = enemyOfTurn->slots[static_cast<std::size_t>(slot->slot)];
        if (facing && std::dynamic_pointer_cast<CardInstanceAlly>(facing->card))
            opposing = ModelOf(facing->card.get());
    }
    // Also false when the facing card is not an ally or ModelOf finds no model; the lane is then
    // scored as empty.
    if (opposing)
        scoreOpposedLane(*this, entry, *opposing, ally, slot, dangerous, score, death);
    else
        scoreUnopposedLane(*this, entry, ally, dangerous, score);
}

}  // namespace qm
