/*
 * Turns one card into numbers and flags that the opponent's decisions can compare: traits, wants
 * counters, expected damage per turn and a worth in score points. The constructor does the bulk of
 * this in one pass over the attached abilities, then derives combined flags, and last computes the
 * worth from them, so its steps depend on their order. The query methods read those results
 * together with fields such as target and usefulness, which the constructor leaves at their
 * defaults and which must be filled before the answers mean anything. CalculateValueUtility then
 * turns usefulness and predicted damage into a final score, while AddFightPower and AddThreat
 * update a finished model. The rest is diagnostic text.
 */
#include "battle/opponent/ai_attacker.h"

#include <algorithm>

#include "battle/opponent/ai_blood_ability_memo.h"
#include "battle/opponent/ai_config.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/attack_card.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"
#include "core/text/unicode_text.h"

namespace qm {

namespace {

using T = AbilityTemplateName;
using E = ExecutionTime;

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The target an ability hits: its own, else the one of its attach part.
const Target* hitTarget(const Ability& ability) {
    return ability.target ? ability.target.get() : ability.getMainTarget();
}

// An ability with no target at all gives false for each area, so callers need no null check of
// their own.
bool targetsArea(const Ability& ability, TargetAreaType area) {
    const Target* t = hitTarget(ability);
    return t && t->targetArea == area;
}

// Without a target the answer is false for both sides. A "Burst" that has no target is therefore
// handled as one that does not hit its own side.
bool targetsSide(const Ability& ability, Affiliation side) {
    const Target* t = hitTarget(ability);
    return t && t->affiliation == side;
}

// NONE stands for a missing attach part, so comparing the result with a real time simply fails.
ExecutionTime attachTime(const Ability& ability) {
    return ability.attachable ? ability.attachable->time : E::NONE;
}

// The card itself is skipped by pointer, so a lone Warrior does not count as its own companion.
// Empty slots and a null side give false.
bool sideHasOtherAllyOf(const GameUser* side, const CardInstance* self, std::string_view spec) {
    if (!side)
        return false;
    return std::any_of(side->slots.begin(), side->slots.end(), [&](const CardSlotPtr& slot) {
        return slot && slot->card && slot->card.get() != self && slot->card->isAlly() &&
               slot->card->HasSpecification(spec);
    });
}

// These points are later multiplied by mana + 1. An unknown or empty rarity gives 0, which makes
// the whole product 0, and atLeastOne then lifts both values to 1.
std::int32_t rarityFactor(const std::string& rarity) {
    if (rarity == "COMMON" || rarity == "BASIC" || rarity == "SOUL_RARITY")
        return 6;
    if (rarity == "RARE")
        return 7;
    if (rarity == "EPIC_RARE" || rarity == "DRAGON_HUNTER_RARITY")
        return 8;
    if (rarity == "LEGEND_RARE")
        return 9;
    Logger::error("AIAttacker", "AI: Unknown rarity '{0}'", rarity);
    return 0;
}

// A value in score points never drops below 1.
std::int32_t atLeastOne(float points) {
    const auto v = clampToInt<std::int32_t>(points);
    return v < 2 ? 1 : v;
}

// The weight that an ability put on this card by another card adds to `buffed`.
std::int32_t foreignWeight(const Ability& ability, std::int32_t amount) {
    // The template is tested before the name, so an ability with the HEAL template counts by its
    // amount whatever it is called.
    switch (ability.templateName) {
        case T::HEAL:
        case T::REGENERATE:
            return amount;
        case T::REBIRTH:
            return 4;
        case T::FREEZE:
            return 0;
        case T::VEIL:
            return 1;
        default:
            break;
    }
    const std::string& name = ability.name;
    if (isOneOf(name, {"Blast", "Aim", "Ambush", "Ambush All"}))
        return amount;
    // The loss counts only when it ticks at one of these three times; at another time the ability
    // weighs 0 instead of falling through to the default of 2.
    if (isOneOf(name, {"Suffer", "Fade", "*Fade", "Infect"})) {
        const E t = ability.executionTime;
        return t == E::BEGIN_TURN || t == E::END_TURN || t == E::BEFORE_ATTACK_PHASE ? -amount : 0;
    }
    if (name == "Doom")
        return 0;
    if (name == "Corrupt")
        return -3;
    if (name == "Burst")
        return targetsSide(ability, Affiliation::FRIENDLY) ? -amount : amount;
    return 2;
}

}  // namespace

// With a null card only owner and friendly are set and the other fields keep their defaults, which
// the queries below tolerate.
AIAttacker::AIAttacker(std::shared_ptr<CardInstanceAttack> card, bool alreadyPlayed,
                       bool ownedByPlayer, std::shared_ptr<GameUser> side)
    : cardInstance(std::move(card)), owner(std::move(side)), friendly(ownedByPlayer) {
    if (!cardInstance)
        return;
    CardInstanceAttack& c = *cardInstance;
    isChampion = c.isChampion();
    // Both start at the current strength. damagePerTurn then collects bonuses in the loop and is
    // doubled or zeroed after it, while strengthCurrent stays as it is.
    strengthCurrent = damagePerTurn = c.GetStrengthCurrent();

    // An ally tried from hand starts with summoning sickness, which a BLITZ ability in the loop
    // can lift; a card on the field brings its live flag.
    if (!alreadyPlayed) {
        summoningSickness = true;
        if (IsNamed("Griffon"))
            damagePerTurn += 5;
    } else {
        summoningSickness = c.summoningSickness;
    }

    // Each ability is read three times, by name, by template and by execution time, and these
    // readings add up. A "Reflect" based on its source's strength that runs at AFTER_DEFENSE
    // raises wantsToBeHit by 2 on a card with strength: once by name, once by time.
    for (const AbilityInstancePtr& instance : c.attachedAbilities) {
        if (!instance || !instance->ability)
            continue;
        const Ability& ability = *instance->ability;
        const std::string& name = ability.name;
        const E time = ability.executionTime;
        const bool attached = instance->attached;
        const std::int32_t amount = clampToInt<std::int32_t>(ability.costFrom);
        const Target* target = hitTarget(ability);

        // By name.
        if (name == "Pierce")
            pierce = true;
        else if (name == "Sentry")
            sentry = true;
        else if (name == "Flight")
            flight = true;
        else if (name == "Stealth")
            stealth = true;
        else if (name == "Reach")
            reach = true;
        else if (name == "Fuse")
            fuse = true;
        else if (name == "Channel-Blast")
            channelBlast = true;
        else if (name == "Blast") {
            blast = true;
            damagePerTurn += amount;
        } else if (name == "Suffer") {
            // Only a "Suffer" put on the card and ticking before the attack phase adds to fade.
            // The sum is later taken off the health to give scratchHealth.
            if (attached && time == E::BEFORE_ATTACK_PHASE)
                fade += amount;
        } else if (name == "*Fade") {
            if (time == E::BEGIN_TURN)
                fade += amount;
        } else if (name == "Doom") {
            // A card can carry Doom as its own ability without being doomed; only an attached one
            // marks it.
            if (attached)
                doomed = true;
        } else if (name == "Reflect") {
            reflect = true;
            if (ability.property == AbilityProperty::STRENGTH &&
                ability.dependsOn == AbilityCalculation::SOURCE && strengthCurrent > 0)
                ++wantsToBeHit;
        } else if (name == "Ambush" || name == "Ambush All") {
            strikeDamage += amount;
        } else if (name == "Burst") {
            // A Burst on its own side makes the death costly, so survival gains a point. Otherwise
            // dying pays and survival loses one, with the damage kept either as a fixed sum or,
            // through burstPower, as tied to strength.
            if (targetsSide(ability, Affiliation::FRIENDLY)) {
                ++wantsToSurvive;
            } else {
                burst = true;
                if (ability.property == AbilityProperty::STRENGTH &&
                    ability.dependsOn == AbilityCalculation::SOURCE)
                    burstPower = true;
                else
                    burstDamage += amount;
                --wantsToSurvive;
            }
        } else if (name == "Corrupt" || name == "Corrupted") {
            // The ability alone is not enough: the live card must also report corruption as
            // active. A duration of 99, or an ability that cannot be restored, makes it permanent.
            if (attached && c.HasCorruptActive()) {
                corrupted = true;
                if (ability.duration == 99 || !ability.restorable) {
                    corruptedPermanently = true;
                    --wantsToSurvive;
                }
            }
        } else if (name == "Lethal") {
            // Adding the strength once more doubles that part of the damage: strength 4 counts as
            // 8, before bonuses such as Blast.
            lethal = true;
            ++wantsToHitAlly;
            damagePerTurn += strengthCurrent;
        }

        // By template.
        switch (ability.templateName) {
            case T::HEAL:
                if (time == E::BEGIN_TURN || time == E::END_TURN) {
                    // Recurring healing that may go to allies is kept apart from the other kind,
                    // since only the former adds to regenRally, where REGENERATE also adds.
                    if (target && target->hasObject(AffiliationObject::ALLY)) {
                        regenRally += amount;
                        if (target->targetArea == TargetAreaType::ALL)
                            ++wantsToBeHit;
                    } else {
                        healRally += amount;
                    }
                } else if (time == E::CREATE) {
                    heal += amount;
                } else if (time == E::KILL) {
                    frenzyHeal = true;
                } else if (time == E::DEAD && targetsSide(ability, Affiliation::ENEMY)) {
                    ++scavenge;
                }
                break;
            case T::SUMMON:
                if (time == E::BEGIN_TURN || time == E::ALLY_DEATH_ENEMY)
                    spawnRally = true;
                else if (time == E::CREATE)
                    spawn = true;
                else if (time == E::DEAD)
                    rebirth = true;
                break;
            case T::GAIN_STRENGTH:
                if (time == E::BEGIN_TURN && targetsArea(ability, TargetAreaType::SINGLE)) {
                    // The running total is tested, not this ability's amount. A single gain of 2
                    // adds one point of survival here and one more under BEGIN_TURN below, so 2 in
                    // all.
                    empowerRally += amount;
                    if (empowerRally > 1)
                        ++wantsToSurvive;
                }
                break;
            case T::GAIN_MANA:
                // The mana and blood amounts are assigned, not summed, so the last matching
                // ability in the list decides. The healing amounts above add up instead.
                if (time == E::BEGIN_TURN)
                    mysticRally = amount;
                else if (time == E::CREATE)
                    mystic = amount;
                break;
            case T::GAIN_BLOOD:
                if (time == E::BEGIN_TURN || time == E::ALLY_DEATH_ANY)
                    imbueRally = amount;
                else if (time == E::CREATE)
                    imbue = amount;
                break;
            case T::LOSE_BLOOD:
                if (time == E::BEGIN_TURN)
                    defileRally = amount;
                else if (time == E::CREATE) {
                    if (targetsSide(ability, Affiliation::FRIENDLY))
                        defileMyself = amount;
                    else
                        defile = amount;
                }
                break;
            case T::REBIRTH:
                // "Fuse" can share the REBIRTH template but must not count as a rebirth, or the
                // card would seem cheaper to lose.
                if (name != "Fuse") {
                    rebirth = true;
                    --wantsToSurvive;
                }
                break;
            case T::REGENERATE:
                if (time == E::BEGIN_TURN)
                    regenRally += amount;
                ++wantsToBeHit;
                break;
            case T::EVADE:
                evade = true;
                break;
            case T::FREEZE:
                // An attached FREEZE means this card is the victim. Otherwise it is the card's own
                // power to freeze others, and its moment is read from the attach part rather than
                // from executionTime.
                if (attached) {
                    frozen = true;
                    if (!instance->ableToRestore)
                        frozenPermanently = true;
                } else if (attachTime(ability) == E::BEGIN_TURN) {
                    stunRally = true;
                } else if (attachTime(ability) == E::AFTER_ATTACK) {
                    stun = true;
                    ++wantsToHit;
                }
                break;
            case T::SPEED:
                // Speed gained at the start of a turn is a reason to keep the card alive; it does
                // not set speed, so it does not double the damage below.
                if (time == E::BEGIN_TURN) {
                    savage = true;
                    ++wantsToSurvive;
                } else {
                    speed = true;
                }
                break;
            case T::ALLY_BLOCKER:
                guard = true;
                break;
            // Lifts summoning sickness, for two named cards only if another ally of the required
            // kind stands on the side. This has to happen before the sickness is turned into
            // frozen after the loop.
            case T::BLITZ: {
                const GameUser* sideOfCard = owner.get();
                if (IsNamed("Tauric Warleader")) {
                    if (sideHasOtherAllyOf(sideOfCard, &c, "Warrior"))
                        summoningSickness = false;
                } else if (IsNamed("Molosser")) {
                    if (sideHasOtherAllyOf(sideOfCard, &c, "Soldier"))
                        summoningSickness = false;
                } else {
                    summoningSickness = false;
                }
                break;
            }
            case T::VEIL:
                if (time == E::CREATE || attached)
                    veil = true;
                break;
            case T::GIANT:
                tough = true;
                break;
            case T::LOSE_HEALTH:
                // Only the first specification of the first condition is kept, and in lower case,
                // so a comparison with bane needs lower case too.
                if ((time == E::ATTACK_DAMAGE || time == E::AFTER_ATTACK) && target &&
                    !target->conditions.empty() &&
                    !target->conditions.front().specification.empty())
                    bane = text::toLower(target->conditions.front().specification.front());
                break;
            case T::PROTECT:
                // On the field the live flag tells whether the protection is still there, as the
                // ability may remain after it is used up. An ally from hand has no such state yet,
                // so the ability's area decides.
                if (alreadyPlayed ? c.protect : targetsArea(ability, TargetAreaType::SINGLE))
                    protect = true;
                if (protect && !instance->ableToRestore)
                    protectPermanently = true;
                break;
            case T::BOOMERANG:
                if (time == E::AFTER_DEFENSE)
                    dispel = true;
                break;
            // Sets the same wants as the KILL time below. An ability with both the ATTACK_AGAIN
            // template and the KILL time thus ends with wantsToHitAlly 2 and wantsToKillAlly 4.
            case T::ATTACK_AGAIN:
                bloodlust = true;
                ++wantsToHitAlly;
                wantsToKillAlly += 2;
                break;
            case T::DANGEROUS:
                if (time == E::CREATE || attached)
                    dangerous = true;
                break;
            case T::CONJURE:
                if (time == E::BEGIN_TURN)
                    conjureRally = true;
                else if (time == E::CREATE)
                    conjure = true;
                break;
            case T::REDUCE_MANA_COST:
                reduceManaCost = true;
                if (time == E::BEGIN_TURN)
                    reduceManaCostRally = true;
                break;
            case T::REDUCE_BLOOD_COST:
                if (ability.restorable)
                    reduceBloodCost = true;
                break;
            case T::DRAIN:
                if (time == E::CREATE || attached) {
                    drain = true;
                    ++wantsToHit;
                }
                break;
            case T::TRAMPLE:
                trample = alreadyPlayed ? c.trample : true;
                break;
            case T::STILL:
                // Sets both frozen flags so that each test for an unmoving card holds; the
                // separate still flag later spares the card the loss of value that frozen cards
                // take.
                if (time == E::CREATE || attached)
                    still = frozen = frozenPermanently = true;
                break;
            case T::UPKEEP:
                ++upkeep;
                break;
            case T::INVULNERABLE:
                // Implies permanent protection, so the fivefold value below applies as well.
                // Pierce gets past protect, which is why the damage checks also test invulnerable.
                invulnerable = protect = protectPermanently = true;
                break;
            default:
                break;
        }

        // By execution time.
        switch (time) {
            case E::BEGIN_TURN:
            case E::END_TURN:
                ++wantsToSurvive;
                break;
            case E::AFTER_ATTACK:
                // The full amount stays in aim for the one-turn estimate, while the damage per
                // turn takes half, rounded up: an Aim of 3 adds 2.
                if (name == "Aim" && targetsArea(ability, TargetAreaType::LAST_ATTACKED)) {
                    aim = amount;
                    damagePerTurn += (amount + 1) / 2;
                } else {
                    ++wantsToHit;
                }
                break;
            case E::AFTER_DEFENSE:
                ++wantsToBeHit;
                break;
            case E::DRAW_CARDS:
                seek = true;
                break;
            case E::KILL:
                bloodlust = true;
                ++wantsToHitAlly;
                wantsToKillAlly += 2;
                break;
            case E::CARD_PLAYED_FRIENDLY:
            case E::SPELL_PLAYED_FRIENDLY:
            case E::ALLY_PLAYED_FRIENDLY:
                channel = true;
                ++wantsToSurvive;
                break;
            case E::CARD_PLAYED_ENEMY:
            case E::SPELL_PLAYED_ENEMY:
            case E::ALLY_PLAYED_ENEMY:
                curse = true;
                ++wantsToSurvive;
                break;
            case E::ATTACK_DAMAGE:
                fatal = true;
                wantsToHitAlly += 2;
                break;
            case E::BECOME_DAMAGED:
                // Being hit gains a point only once the card is already below full health; being
                // damaged gains one in either case. For "Hibernating Behemoth" one such ability
                // gives wantsToBeDamaged 1 + 3 = 4.
                if (!c.IsAtMaxHealth())
                    ++wantsToBeHit;
                ++wantsToBeDamaged;
                if (IsNamed("Hissing Basilisk"))
                    ++wantsToBeDamaged;
                if (IsNamed("Hibernating Behemoth")) {
                    wantsToBeHit += 3;
                    wantsToBeDamaged += 3;
                }
                break;
            default:
                break;
        }

        // Abilities the card brought itself are part of its normal worth and are left out. A
        // duration of 99 counts four times: a lasting Corrupt gives -3 * 4 = -12, which pulls the
        // ratio below down to 1 - 0.96 = 0.04.
        if (attached && instance->ownerId != c.id) {
            const std::int32_t weight = foreignWeight(ability, amount);
            buffed += ability.duration == 99 ? 4 * weight : weight;
        }
    }

    anchor = OfType("anchor");
    vast = AIPlayer::OfType(c, "vast");

    // A sick card on the computer's side is treated as frozen for now, except a beast from hand
    // while "Serpent Speed" is available. frozenPermanently stays untouched, so the card still
    // counts as an attacker.
    if (summoningSickness && ownedByPlayer &&
        !(!alreadyPlayed && OfType("beast") && AIBloodAbilityMemo::Has(owner.get(), "Serpent Speed")))
        frozen = true;
    if (!alreadyPlayed && OfType("beast") && AIBloodAbilityMemo::Has(owner.get(), "Stampede"))
        trample = true;

    // Rebirth is worth more to a card that can no longer attack, so losing it becomes more
    // acceptable still.
    if (rebirth && frozenPermanently)
        --wantsToSurvive;
    if (alreadyPlayed && IsNamed("Nemain"))
        --wantsToSurvive;
    // This cap comes after the other changes to the counter, so no survival bonus can outweigh a
    // burst that scales with strength. Negative counts are kept.
    if (burstPower && wantsToSurvive > 0)
        wantsToSurvive = 0;

    if (std::any_of(c.attachedAbilities.begin(), c.attachedAbilities.end(),
                    [](const AbilityInstancePtr& a) {
                        return a && a->ability && a->ability->getMainTime() == E::CONSUMED;
                    }))
        wantsToBeConsumed = 1;

    // The two flags below differ on purpose from this one: attacker ignores corruption but needs
    // strength, and canIAttack ignores strength but excludes corruption. All three need the final
    // frozen flags.
    corruptedActive = corrupted && strengthCurrent >= 1 && !frozen;
    attacker = strengthCurrent > 0 && !frozenPermanently;
    canIAttack = !frozenPermanently && !corrupted;
    // Stealth blocks targeting only on a card the computer does not own; a veil counts on both
    // sides.
    veilOrEnemyStealth = veil || (stealth && !ownedByPlayer);

    // Doubling comes last so that it covers the bonuses too: strength 3 with a Blast of 1 and
    // speed gives (3 + 1) * 2 = 8.
    if (canIAttack) {
        if (speed)
            damagePerTurn = wrapScore(std::int64_t{damagePerTurn} * 2);
    } else {
        damagePerTurn = 0;
    }
    // Keeps the starting figure, since AddFightPower changes damagePerTurn later.
    initialDamagePerTurn = damagePerTurn;
    // May be zero or negative when the fade reaches the health; the survival checks rely on that.
    scratchHealth = c.healthCurrent - fade;
    scratchShield = c.absorbCurrent;

    // A champion keeps value and valueCurrent at 0 and buffRatio at 1.
    if (isChampion || !c.card)
        return;

    const Card& definition = *c.card;
    const std::int32_t factor = rarityFactor(definition.rarity);
    buffRatio = 1.0f + 0.08f * static_cast<float>(buffed);
    // The permanent case is tested first because such a card is usually marked frozen as well, and
    // only one of the two factors may apply.
    if (!still) {
        if (frozenPermanently)
            buffRatio *= 0.5f;
        else if (frozen)
            buffRatio *= 0.8f;
    }
    if (protectPermanently)
        buffRatio *= 5.0f;
    // The added 1 keeps cards that cost no mana from being worth nothing. A COMMON card of cost 3
    // has a base of 6 * 4 = 24.
    const float base = static_cast<float>(factor) * static_cast<float>(definition.mana + 1);
    value = atLeastOne(base * buffRatio);

    // Health is left out for a permanently protected card, so its current worth equals its full
    // worth.
    if (protectPermanently) {
        valueCurrent = value;
        return;
    }
    const auto* fighter = dynamic_cast<const AttackCard*>(&definition);
    const std::int32_t definitionHealth = fighter ? fighter->health : 0;
    // Shield counts like health. The ratio is scaled after value is fixed, so wounds lower only
    // valueCurrent, but they also show in IsBuffed and IsWeakened, which read buffRatio.
    const std::int32_t present = c.healthCurrent + c.absorbCurrent;
    // A definition without health gives no ratio to scale by.
    if (present != definitionHealth && definitionHealth > 0)
        buffRatio *= static_cast<float>(present) / static_cast<float>(definitionHealth);
    // The mean of the ratio and 1 softens the effect of wounds: with base 24, no buffs and 2 of 4
    // health left, the ratio is 0.5 and the result 1.5 * 24 * 0.5 = 18.
    valueCurrent = atLeastOne((buffRatio + 1.0f) * base * 0.5f);
}

bool AIAttacker::IsNamed(std::string_view name) const {
    return cardInstance && cardInstance->card && cardInstance->card->name == name;
}

std::string AIAttacker::GetName() const {
    return cardInstance && cardInstance->card ? cardInstance->card->name : std::string();
}

bool AIAttacker::OfType(std::string_view spec) const {
    return cardInstance && AIPlayer::OfType(*cardInstance, spec);
}

bool AIAttacker::OfRealm(std::string_view realm) const {
    return cardInstance && AIPlayer::OfRealm(*cardInstance, realm);
}

bool AIAttacker::HasSpecification(std::string_view spec) const {
    return cardInstance && cardInstance->HasSpecification(spec);
}

// Pierce overcomes protect but neither evade nor invulnerable.
bool AIAttacker::CanDamage(const AIAttacker& defender) const {
    return !defender.evade && (!defender.protect || pierce) && !defender.invulnerable;
}

// Looks beyond this turn, so evade and a protection that can be used up do not count; only lasting
// obstacles do.
bool AIAttacker::CanDamageEventually(const AIAttacker& defender) const {
    return (!defender.protectPermanently || pierce) && !defender.invulnerable;
}

// True when the defender cannot block this card. Flight is stopped by a flying or vast defender,
// stealth by a sentry, and a stealthy defender blocks nobody.
bool AIAttacker::GetsPassed(const AIAttacker& defender) const {
    return (flight && !defender.flight && !defender.vast) || (stealth && !defender.sentry) ||
           defender.stealth;
}

// The target must have been set beforehand; without one the answer is false.
bool AIAttacker::AttacksAndHitsChampion() const {
    return !corrupted && reachesChampion && !frozen && target && CanDamage(*target);
}

// The order of the tests decides. Against an evading target, with no other obstacle, a temporary
// bonus is refused because nothing can be damaged now, while a permanent one passes through
// CanDamageEventually.
bool AIAttacker::IsUsefulForPowerAdd(std::int32_t healthBuff, bool permanent) const {
    const std::int64_t healthAfter = std::int64_t{healthBuff} + scratchHealth;
    if (isChampion)
        return friendly || healthAfter > 0;
    if (corrupted)
        return false;
    if (permanent) {
        // Tested before doom and health, because strength that feeds a burst still pays when the
        // card dies.
        if (burstPower)
            return true;
        if (doomed || healthAfter <= 0)
            return false;
        if (reflect)
            return true;
    }
    if (!frozen) {
        const bool canDamageNow = target && CanDamage(*target);
        if (canDamageNow || !permanent)
            return canDamageNow;
    } else if (!permanent) {
        return false;
    }
    if (frozenPermanently)
        return false;
    return target && CanDamageEventually(*target);
}

// Bonuses come first, then the shield, then the halving for a tough target. Strength 3 with aim 1,
// active lethal and blast gives 4 * 2 + 1 = 9 against an ally; a shield of 2 leaves 7, and tough
// makes it 4. A shield larger than the hit gives a result of zero or less.
std::int32_t AIAttacker::QuickEstimateOfOneTurnDamage(const AIAttacker* t, bool considerShield,
                                                      bool considerStrengthRate) const {
    if (!t || !attacker)
        return 0;
    std::int64_t d = std::int64_t{strengthCurrent} + aim;
    if (t->isChampion) {
        if (dangerousActive)
            d *= 2;
    } else {
        if (lethalActive)
            d *= 2;
        if (blast)
            d += 1;
    }
    if (considerStrengthRate && cardInstance)
        d *= cardInstance->strengthRate;
    if (considerShield && t->cardInstance)
        d -= t->cardInstance->absorbCurrent;
    return wrapScore(t->tough ? (d + 1) / 2 : d);
}

// With speed the bonus strikes twice, so a bonus of 3 adds 3 to fightPower but 6 to damagePerTurn.
// The sums are formed in 64 bits before wrapScore narrows them.
void AIAttacker::AddFightPower(std::int32_t bonus) {
    fightPower = wrapScore(std::int64_t{fightPower} + bonus);
    damagePerTurn =
        wrapScore(std::int64_t{damagePerTurn} + (speed ? 2 * std::int64_t{bonus} : bonus));
}

// Needs usefulness, willBeDamaged and damagesTarget to be set. It starts again from valueCurrent,
// so it can be repeated after they change; levels 5 and 6 keep that value as it is.
void AIAttacker::CalculateValueUtility() {
    valueUtility = valueCurrent;
    switch (usefulness) {
        case 0:
            valueUtility = -20;
            break;
        case 1:
            valueUtility = -5;
            break;
        case 2:
            valueUtility = wrapScore(std::int64_t{willBeDamaged} * 3);
            break;
        case 3:
            // A card about to die is worth just the damage it absorbs and deals: 2 and 3 give 15.
            // An active corrupted card loses 12 per point it deals to its target, unless that
            // target is a champion.
            if (doomed || scratchHealth <= 0)
                valueUtility = wrapScore((std::int64_t{willBeDamaged} + damagesTarget) * 3);
            else if (corruptedActive && !(target && target->isChampion))
                valueUtility =
                    wrapScore(std::int64_t{valueCurrent} - 12 * std::int64_t{damagesTarget});
            break;
        case 4:
            // Slightly less than the current worth, but at least 2: 24 becomes 14 and 9 becomes 2.
            valueUtility = std::max(wrapScore(std::int64_t{valueCurrent} - 10), 2);
            break;
        default:
            break;
    }
}

// Level 1 can raise the highest level but is not counted in numberThreats; zero or less changes
// nothing and logs nothing.
void AIAttacker::AddThreat(std::int32_t level, const std::string& text) {
    if (level <= 0)
        return;
    if (level >= 2)
        ++numberThreats;
    highestThreatLevel = std::max(highestThreatLevel, level);
    AIConfig::debuglog(text);
}

std::string AIAttacker::ToString() const {
    return ToString(std::string());
}

// Works on a partly filled model too: the parts that need a card, a target or a threat are left
// out when there is none.
std::string AIAttacker::ToString(const std::string& startColor) const {
    std::string out = startColor + GetName();
    const auto add = [&out](std::string_view label, std::int64_t amount) {
        out += ' ';
        out += label;
        out += std::to_string(amount);
    };
    if (cardInstance)
        out += ' ' + AIPlayer::manaCostString(*cardInstance) + ' ' +
               AIPlayer::colorizedStrengthHealthString(*cardInstance);
    add("value ", value);
    add("now ", valueCurrent);
    if (target)
        out += " -> " + target->GetName();
    if (highestThreatLevel > 0)
        add("threat ", highestThreatLevel);
    // The order of this table is the order in the text; a trait missing from it is not shown.
    const std::pair<std::string_view, bool> traits[] = {{"anchor", anchor},
                                                        {"blast", blast},
                                                        {"bloodlust", bloodlust},
                                                        {"burst", burst},
                                                        {"corrupted", corrupted},
                                                        {"dangerous", dangerous},
                                                        {"doomed", doomed},
                                                        {"evade", evade},
                                                        {"fatal", fatal},
                                                        {"flight", flight},
                                                        {"frozen", frozen},
                                                        {"guard", guard},
                                                        {"invulnerable", invulnerable},
                                                        {"lethal", lethal},
                                                        {"pierce", pierce},
                                                        {"protect", protect},
                                                        {"rebirth", rebirth},
                                                        {"reflect", reflect},
                                                        {"sentry", sentry},
                                                        {"speed", speed},
                                                        {"stealth", stealth},
                                                        {"stun", stun},
                                                        {"tough", tough},
                                                        {"trample", trample},
                                                        {"vast", vast},
                                                        {"veil", veil}};
    for (const auto& [label, on] : traits)
        if (on)
            out += std::string(" ") + std::string(label);
    const std::pair<std::string_view, std::int32_t> wants[] = {
        {"hit+", wantsToHit},         {"beHit+", wantsToBeHit},
        {"hitAlly+", wantsToHitAlly}, {"killAlly+", wantsToKillAlly},
        {"survive+", wantsToSurvive}, {"damaged+", wantsToBeDamaged}};
    for (const auto& [label, n] : wants)
        if (n != 0)
            add(label, n);
    // Square brackets mark the card's own abilities, braces those that came from another card, by
    // the same owner test that feeds buffed.
    if (cardInstance)
        for (const AbilityInstancePtr& a : cardInstance->attachedAbilities)
            if (a && a->ability)
                out += (a->ownerId == cardInstance->id ? " [" : " {") + a->ability->name +
                       (a->ownerId == cardInstance->id ? "]" : "}");
    return out;
}

}  // namespace qm
