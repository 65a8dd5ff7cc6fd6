// The lane duel between two board models: alternating half-turns on the models' fight fields
// until one falls, both are stunned or the half-turn limit passes. Nothing here touches the
// live battle.
#include <algorithm>

#include "battle/opponent/ai_attacker.h"
#include "battle/opponent/ai_blood_ability_memo.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

bool sideHasBloodAbility(const AIAttacker& model, std::string_view name) {
    return AIBloodAbilityMemo::Has(model.owner.get(), name);
}

// The champion's guard against blows that pass the lane: a barrier or any chance to dodge.
bool championShielded(const GameUser* side) {
    const auto champion = side ? side->champion() : nullptr;
    return champion && (champion->protect || champion->dodgeProbability != 0);
}

void putOut(AIAttacker& model) {
    model.canIHit = false;
    model.fightHealth = 0;
}

// Health, power and the like that the blood abilities and a "Desperate Charge" take each turn.
void setSuffering(AIAttacker& a, AIAttacker& b) {
    // Cleared first, so a second StartFight on the same models adds nothing up. At most one branch
    // applies, so their order decides: a's Mass Healing against b's Decay makes a suffer 1 and
    // heals nothing. A negative amount heals, and -10000 becomes a full heal once startOfTurn caps
    // it at maximum health.
    a.suffering = b.suffering = 0;
    if (sideHasBloodAbility(a, "Fire Cyclone") || sideHasBloodAbility(b, "Fire Cyclone"))
        a.suffering = b.suffering = 2;
    else if (sideHasBloodAbility(a, "Decay"))
        b.suffering = 1;
    else if (sideHasBloodAbility(b, "Decay"))
        a.suffering = 1;
    else if (sideHasBloodAbility(a, "Mass Healing"))
        a.suffering = -10000;
    else if (sideHasBloodAbility(b, "Mass Healing"))
        b.suffering = -10000;
    else if (sideHasBloodAbility(a, "Armor Up!"))
        a.suffering = -1;

    if (!a.cardInstance)
        return;
    const auto& abilities = a.cardInstance->attachedAbilities;
    // This comes on top of the chain above and looks at a alone: a card with 5 health suffers 4
    // more.
    if (std::any_of(abilities.begin(), abilities.end(), [](const AbilityInstancePtr& i) {
            return i && i->ownerName == "Desperate Charge";
        }))
        a.suffering += a.cardInstance->healthCurrent - 1;
}

// Entry effects that take the opposing card out of the lane before any blow.
bool removesAtEntry(const AIAttacker& a, const AIAttacker& b, const CardSlot* secondaryTarget) {
    if (a.IsNamed("Set"))
        return true;
    if (a.IsNamed("Umbral Slasher"))
        return b.veil;
    if (a.IsNamed("Trophy Hunter"))
        return b.cardInstance && b.cardInstance->manaCost > 6;
    // The chosen slot must hold the very card that b models.
    if (a.IsNamed("Dragon Slayer"))
        return secondaryTarget && b.cardInstance && secondaryTarget->card == b.cardInstance;
    if (a.IsNamed("Hercules"))
        return b.OfType("legend");
    return false;
}

// A model with no card has its present health as the ceiling, so regeneration can't raise it.
std::int32_t maxHealthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->maxHealth : model.fightHealth;
}

// Fight skips this on turn 1. Regeneration is capped before fade and suffering are taken, so a
// surplus can't offset them: at 5 of 5 health, with regeneration 2 and fade 1, a drops to 4.
void startOfTurn(AIAttacker& a, AIAttacker& b) {
    if (a.stunRally)
        b.fightStunned = true;
    const std::int32_t maxHealth = maxHealthOf(a);
    if (a.regenRally)
        a.fightHealth = std::min(a.fightHealth + a.regenRally, maxHealth);
    if (a.empowerRally) {
        a.fightPower += a.empowerRally;
        a.damagePerTurn += a.empowerRally;
    }
    a.fightHealth -= a.fade;
    a.fightHealth = std::min(a.fightHealth - a.suffering, maxHealth);
}

// Up to attacksPerTurn blows of a on b; true when b fell.
bool strike(AIAttacker& a, AIAttacker& b) {
    for (std::int32_t blow = 1; blow <= a.attacksPerTurn; ++blow) {
        const std::int32_t damage = a.QuickEstimateOfOneTurnDamage(&b, true, true);
        // Worked out before TakeDamage, which lowers the shield. A blow of 2 on a shield of 2 is
        // absorbed and doesn't land, though it uses the shield up.
        const bool landed = damage > 0 && b.fightShield < damage;
        if (damage > 0)
            b.TakeDamage(damage);
        if (a.IsNamed("Puff Adder"))
            ++b.suffering;
        if (b.fightHealth <= 0)
            return true;
        // A fatal blow needs to get through the shield.
        if ((a.fatal && landed) || (!a.bane.empty() && b.OfType(a.bane))) {
            // Exactly 0, so this kind of kill leaves no excess for trample or overkill.
            b.fightHealth = 0;
            return true;
        }
        if (b.reflect)
            a.fightHealth -= b.fightPower;
        if (a.fightHealth <= 0)
            return false;
    }
    return false;
}

}  // namespace

// Run this before a duel, since StartFight and Fight change the models in place; savage, for one,
// keeps raising attacksPerTurn. A model without a card keeps its former health, shield and attack
// count.
void AIAttacker::ResetForBattle() {
    fightPower = strengthCurrent;
    if (cardInstance) {
        fightHealth = cardInstance->healthCurrent;
        fightShield = cardInstance->absorbCurrent;
        attacksPerTurn = cardInstance->strengthRate;
    }
    fightStunned = frozenPermanently;
    fightStealth = stealth;
    damagePerTurn = initialDamagePerTurn;
    fightDamageToChampion = 0;
    overkill = 0;
}

// Flight works at any turn. Stealth carries its holder past on turns 1 and 2, and a stealthy
// defender is itself passed on turn 1.
bool AIAttacker::GetsPassedInFight(const AIAttacker& defender, std::int32_t turn) const {
    return (flight && !defender.flight && !defender.vast) ||
           (turn <= 2 && fightStealth && !defender.sentry) || (turn == 1 && defender.fightStealth);
}

void AIAttacker::SetCanIHitInFight(const AIAttacker& enemy, std::int32_t turn) {
    if ((fightDefenseless || frozenPermanently || corruptedPermanently) &&
        !IsNamed("Petrified Egg")) {
        canIHit = canIHitChampion = false;
        return;
    }
    // The two flags are never both true: a model that passes the lane doesn't hit the card in it.
    canIHitChampion = GetsPassedInFight(enemy, turn);
    canIHit = !canIHitChampion && !enemy.invulnerable && (!enemy.protectPermanently || pierce);
}

void AIAttacker::TakeDamage(std::int32_t d) {
    // Without this, damage of -3 on a shield of 2 would pass the next test and raise the shield to
    // 5.
    if (d <= 0)
        return;
    if (fightShield > 0 && fightShield >= d) {
        fightShield -= d;
        return;
    }
    // A shield that breaks spares nothing.
    fightShield = 0;
    // Halving rounds down, so a blow of 5 costs a tough model 2 and a blow of 1 nothing.
    fightHealth -= tough ? d / 2 : d;
}

void AIAttacker::DamageChampion(std::int32_t damage) {
    // Doubled in 64 bits so the product can't overflow, and before the halving, so dangerous and
    // lethal cancel out: 5 gives 10, then 5, while lethal alone gives 2.
    std::int64_t d = dangerous ? 2 * std::int64_t{damage} : damage;
    if (lethal)
        d /= 2;
    fightDamageToChampion = static_cast<std::int32_t>(fightDamageToChampion + d);
}

// Returns the half-turn on which the duel ended, 0 when a side is out before the first one, or 50
// when neither can hit. The number doesn't say who fell; that is in the models' fightHealth.
std::int32_t AIAttacker::StartFight(AIAttacker& a, AIAttacker& b, bool placeNewMinion,
                                    const CardSlot* secondaryTarget) {
    setSuffering(a, b);
    if (placeNewMinion && a.IsNamed("Great Wyrm"))
        ++a.attacksPerTurn;
    // Set before any putOut, which clears canIHit; a later call could set it again for a fallen
    // model.
    a.SetCanIHitInFight(b, 1);
    b.SetCanIHitInFight(a, 1);
    if (placeNewMinion && removesAtEntry(a, b, secondaryTarget)) {
        putOut(b);
        return 0;
    }

    if (a.strikeDamage > 0 && !(a.IsNamed("Inferno Dragon") && !b.OfType("dragon")))
        b.TakeDamage(a.strikeDamage);
    if (b.fightHealth <= 0)
        return 0;
    // Stealth keeps the duel going, because it ends once its holder has acted and blows may then
    // become possible.
    if (!a.canIHit && !b.canIHit && !a.fightStealth && !b.fightStealth)
        return 50;
    maxRounds = 50;

    const bool stunAllowed = !a.stunRally && !b.stunRally;
    // A side frozen for now loses its opening: b starts at turn 2, with its start-of-turn effects,
    // and a first acts at turn 3, when frozen no longer counts.
    if (!a.frozen || a.frozenPermanently) {
        if (a.canIHit && a.stun && stunAllowed) {
            putOut(b);
            return 0;
        }
        return Fight(a, b, 1, true);
    }
    if (b.canIHit && b.stun && stunAllowed) {
        putOut(a);
        return 0;
    }
    return Fight(b, a, 2, true);
}

std::int32_t AIAttacker::Fight(AIAttacker& a, AIAttacker& b, std::int32_t turn,
                               bool placeNewMinion) {
    const bool opening = turn <= 2;
    if (turn >= 2) {
        startOfTurn(a, b);
        if (a.IsNamed("Petrified Egg")) {
            if (a.fightPower == 0) {
                a.attacksPerTurn = 1;
                a.fightHealth = 3;
                a.fightPower = 2;
            } else {
                if (--a.fightHealth <= 0)
                    return turn;
                a.fightPower += 2;
            }
            a.damagePerTurn = 2 * a.fightPower;
        }
    }

    // A diverted model strikes no blow at the lane card. If it passes the lane, its damage goes to
    // its own champion and is credited to b.
    const bool diverted =
        !a.HasSpecification("Loyal") &&
        ((opening && a.corruptedActive) || (placeNewMinion && turn == 2 && b.IsNamed("Nemain")));
    a.SetCanIHitInFight(b, turn);
    const bool strikes =
        opening ? a.canIHit && !diverted && !b.evade && !b.protect && !a.corrupted && !a.frozen
                : a.canIHit;
    if (strikes) {
        if (strike(a, b)) {
            const std::int32_t excess = std::max(0, -b.fightHealth);
            if (a.trample)
                a.DamageChampion(excess);
            else
                a.overkill = a.lethal ? excess / 2 : excess;
        }
        if (a.stun)
            b.fightStunned = true;
    } else if (a.canIHitChampion) {
        const GameUser* championSide = diverted ? a.owner.get() : b.owner.get();
        if (!opening || (!a.frozen && !championShielded(championSide)))
            (diverted ? b : a).DamageChampion(a.damagePerTurn);
    }

    if (a.savage)
        ++a.attacksPerTurn;
    a.fightStealth = false;

    // The sides swap roles for the next half-turn. One stunned side alone doesn't end the duel,
    // and dispel on b ends it after a has acted. Turn 50 still passes the limit test, so a
    // stalemate returns 51.
    if (!(a.fightStunned && b.fightStunned) && a.fightHealth > 0 && b.fightHealth > 0 &&
        turn <= maxRounds && !b.dispel)
        return Fight(b, a, turn + 1, true);
    return turn;
}

}  // namespace qm
