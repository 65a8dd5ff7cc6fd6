/*
 * Puts numbers on power, health and shield changes, sacrifices, summons and transformations so
 * that plays can be compared. The scorers for a whole side walk a list of slots, look up the model
 * of each card and add up a value per ally. The methods that choose a slot return its score and
 * position, or NO_AIRESULT when the play is not worth making. All of this reads scratch health,
 * targets and flags from the models, and emptySlots, playerOfTurn and data from the player, so
 * these must describe the current board before a call. Products are widened to 64 bits before they
 * are brought back to a 32-bit score.
 */
#include <algorithm>
#include <limits>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/card_kind.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

// A null slot gives a null card, so callers need only one test, on the result.
AttackCardPtr fightingCard(const CardSlotPtr& slot) {
    return slot ? attackCardOf(slot->card) : nullptr;
}

// A trait used as a number, as in "shifted by speed".
std::int64_t bit(bool trait) {
    return trait ? 1 : 0;
}

// The models of the listed slots; a slot without a model is left out.
template <class Visit>
void forEachModel(const AIPlayer& ai, const SlotList& slots, Visit visit) {
    for (const auto& slot : slots)
        if (slot && slot->card)
            if (const AIAttacker* model = ai.ModelOf(slot->card.get()))
                visit(*model);
}

// Used when a summoning valuation names no measure of its own.
std::int32_t plainTokenBonus(AIPlayer& ai, const AIAttacker& opposing) {
    // For a token without traits this is the opposing ally's dangerous less its wantsToHitAlly, if
    // its attack can meet the token, and one less if it has evade or protect.
    return ai.defaultBonus(opposing, false, false, false, false, false, false, false, false, 1);
}

}  // namespace

// Prices the change as extra damage, dealt to the champion, to the target ally, or to both when
// trample carries a part through.
std::int32_t AIPlayer::GainPowerScoreOneTurn(const AIAttacker& a, std::int32_t change) {
    const AIAttacker* target = a.target;
    // The null test has to stand before CanDamage, which receives the dereferenced target.
    if (a.frozen || !target || !a.CanDamage(*target))
        return 0;
    GameUser* targetOwner = target->owner.get();
    // A change of 2 with speed becomes 4, the sum of both blows.
    std::int64_t d = std::int64_t{change} << bit(a.speed);
    // The doubling by dangerous is applied here and not in d, because it concerns only what
    // reaches the champion. The 3 is added whatever the damage.
    const auto championScore = [&](std::int64_t damage) {
        return 3 + std::int64_t{DamageChampionScore(targetOwner,
                                                    wrapScore(damage << bit(a.dangerous)), false)};
    };
    std::int64_t s = 0;
    if (a.reachesChampion) {
        s = championScore(d);
    } else if (a.damagesTarget >= 1 && target->scratchHealth <= 0) {
        // The target dies anyway: only the second blow or the trample carries the bonus on.
        if (a.speed)
            s = championScore(d / 2);
        else if (a.trample)
            s = championScore(d);
        else
            return 0;
    } else {
        // Lethal doubles the blow against the ally only. A change of 3 gives d2 = 6; against 1
        // health and no shield x is 5, and shifting back passes 5 >> 1 = 2 on to the champion.
        const std::int64_t d2 = d << bit(a.lethal);
        s = DamageMinionScore(*target, wrapScore(d2), false);
        const std::int64_t x = d2 - target->scratchHealth - target->scratchShield;
        if (a.trample && x >= 1)
            s += championScore(x >> bit(a.lethal));
    }
    if (a.corrupted)
        s = -s;
    // Both flips cancel out when a corrupted unit loses power.
    if (change < 0)
        s = -s;
    std::int32_t score = wrapScore(s);
    // Tested after the flips, so only a change that ends up favourable earns the bonus.
    if (a.isChampion && score > 0 && CanFollowUpWithStrengthBasedEffect())
        UpdateScore(score, BonusEnum::BUFF_BEFORE_STRENGTH_BASED_ABILITY);
    return score;
}

std::int32_t AIPlayer::AlliesGainPowerScore(GameUser* g, std::int32_t change, std::string_view type,
                                            bool permanent) {
    const SlotList allies = type.empty() ? AllAllies(g) : AlliesOfType(g, type);
    // Checked before any summing, so a buff that kills the champion returns WIN_SCORE whether it
    // is permanent or not.
    if (change > 0 && BuffAllAlliesEnoughToKillEnemyChampion(allies, change))
        return WIN_SCORE;
    std::int32_t score = 0;
    forEachModel(*this, allies, [&](const AIAttacker& model) {
        UpdateScore(score, permanent ? GainPowerScore(model, change)
                                     : GainPowerScoreOneTurn(model, change));
    });
    return score;
}

std::int32_t AIPlayer::AlliesGainShieldScore(std::int32_t shield, std::string_view type) {
    if (shield <= 0)
        return 0;
    const SlotList allies =
        type.empty() ? UsefulAllies(playerOfTurn) : UsefulAllies(playerOfTurn, type);
    if (allies.empty())
        return 0;
    std::int32_t score = 0;
    for (const auto& slot : allies)
        if (const AttackCardPtr card = fightingCard(slot))
            UpdateScore(score, GainHealthScore(card, shield));
    UpdateScore(score, PlayMinionsFirstPenalty(nullptr));
    // The threshold applies after the penalty: 35 - 26 = 9 is kept, 28 - 20 = 8 becomes 0.
    return score < 9 ? 0 : score;
}

std::int32_t AIPlayer::AlliesGainHealthScore(GameUser* g, std::int32_t change,
                                             std::string_view type) {
    if (change == 0)
        return 0;
    const SlotList allies = type.empty() ? AllAllies(g) : AlliesOfType(g, type);
    std::int64_t helped = 0;
    std::int64_t killed = 0;
    forEachModel(*this, allies, [&](const AIAttacker& m) {
        if (!m.useful || m.doomed)
            return;
        // A gain counts only for an ally that ends above zero: -1 + 2 does, -2 + 2 does not.
        if (!m.invulnerable && (change < 0 || m.scratchHealth + change > 0))
            ++helped;
        if (m.scratchHealth > 0 && m.scratchHealth + change <= 0)
            ++killed;
    });
    std::int32_t score = 0;
    UpdateScore(score, HEALTH_VALUE * helped * change);
    if (change < 0)
        UpdateScore(score, -20 * killed);
    return score;
}

std::int32_t AIPlayer::AlliesGainLethalScore() {
    std::int32_t score = 0;
    forEachModel(*this, AllAllies(playerOfTurn), [&](const AIAttacker& m) {
        if (m.lethal || m.fatal || m.stealth || !m.IsCurrentOrFutureAttacker())
            return;
        // Against a champion the trait pays off only later, so the unit must live until the next
        // turn.
        if (!m.target || !m.target->isChampion)
            UpdateScore(score, m.flight ? 12 : 20);
        else if (m.WillSurviveUntilNextTurn())
            UpdateScore(score, m.flight ? 1 : 8);
    });
    return score;
}

std::int32_t AIPlayer::PlayMinionsFirstPenalty(const CardFilter& specify) {
    if (emptySlots.empty() || !playerOfTurn)
        return 0;
    const auto champion = playerOfTurn->champion();
    const std::int32_t mana = champion ? champion->manaCurrent : 0;
    std::int64_t n = 0;
    for (const auto& slot : playerOfTurn->cardsInHand) {
        const AttackCardPtr card = fightingCard(slot);
        // Each card is held against the full mana on its own: with 4 mana, costs of 1 and 4 both
        // count.
        if (card && card->isAlly() && card->manaCost <= mana && (!specify || specify(card.get())))
            ++n;
    }
    if (n == 0)
        return 0;
    std::int32_t score = 0;
    UpdateScore(score, -3 * n - 8);
    return score;
}

AIResult AIPlayer::Summon(std::string_view name, const AllyMeasure& getBonus) {
    const AllyMeasure bonus =
        getBonus ? getBonus : [this](const AIAttacker& a) { return plainTokenBonus(*this, a); };
    AIResult r = SummonSpell(name, bonus);
    const std::int32_t s = r.score;
    if (s <= -3)
        return NO_AIRESULT;
    std::int32_t score = 0;
    // A bad slot weighs more than a good one: -2 takes away 20, while 2 adds 8.
    UpdateScore(score, std::int64_t{s >= 0 ? 4 : 10} * s);
    UpdateScore(score, data ? data->cost : 0);
    // Free slots make summoning more attractive: one gives -4, three give 0, six give 6.
    UpdateScore(score, 2 * static_cast<std::int64_t>(emptySlots.size()) - 6);
    if (score <= 0)
        return NO_AIRESULT;
    r.score = score;
    return r;
}

std::int32_t AIPlayer::defaultBonus(const AIAttacker& a, bool still, bool flight, bool evade,
                                    bool vast, bool stealth, bool dangerous, bool lethal,
                                    bool wantsToHitAlly, std::int32_t multiplier) {
    std::int64_t b = 0;
    // First half: the opposing attack on the token. It counts only if the token can meet it, and a
    // flyer is met only by flight or vast.
    if (a.attacker && !((a.flight && !flight && !vast) || a.stealth))
        b = bit(evade) + bit(a.dangerous) - a.wantsToHitAlly;
    // Second half: the token's own blow. A token that does not strike the opposing ally gains here
    // only through flight, 2 if dangerous and 1 if not.
    if (still || stealth || (flight && !a.flight && !a.vast)) {
        if (flight)
            b += dangerous ? 2 : 1;
    } else {
        b += bit(lethal || wantsToHitAlly) - bit(dangerous) - bit(a.evade || a.protect);
    }
    return wrapScore(multiplier * b);
}

AIResult AIPlayer::SacrificeForReward(const CardRewardFunction& rewardFunction, bool friendly) {
    const AIResult r =
        BestTarget([this](const AIAttacker& a) { return BestForSacrificingWithoutReplacement(a); },
                   friendly, false, false, -1);
    const AttackCardPtr card = fightingCard(r.targetSlot);
    const AIAttacker* model = card ? ModelOf(card.get()) : nullptr;
    if (!model)
        return NO_AIRESULT;
    std::int32_t v = 0;
    UpdateScore(v, rewardFunction ? rewardFunction(*card) : 0);
    UpdateScore(v, -std::int64_t{ValueOfDestroyingMinion(*model, false, false)});
    if (emptySlots.empty()) {
        const GameUser* owner = model->owner.get();
        const bool allyInHand =
            owner &&
            std::any_of(owner->cardsInHand.begin(), owner->cardsInHand.end(),
                        [](const CardSlotPtr& s) { return s && s->card && s->card->isAlly(); });
        // The freed slot is worth more when the ally's owner holds another ally to put there.
        UpdateScore(v, allyInHand ? 15 : 5);
    }
    // For an enemy ally the whole sum changes sign, the slot bonus included: -40 + 15 becomes 25.
    if (!friendly)
        v = wrapScore(-std::int64_t{v});
    if (v <= 0)
        return NO_AIRESULT;
    return AIResult(v, r.targetSlot);
}

std::int32_t AIPlayer::DeathHarvestReward(const CardInstanceAttack& cardInstance) {
    const AIAttacker* model = ModelOf(&cardInstance);
    GameUser* owner = model ? model->owner.get() : nullptr;
    if (!owner)
        return 0;
    const std::int32_t i = GetSlotOfCard(owner, cardInstance);
    const auto last = static_cast<std::int32_t>(owner->slots.size()) - 1;
    // Kept empty until a neighbour is valued, because starting from 0 would beat every positive
    // gain in std::min.
    std::optional<std::int32_t> lowest;
    for (const std::int32_t j : {i - 1, i + 1}) {
        // Slot 0 holds the champion, who is no neighbour for this purpose.
        if (j < 1 || j > last)
            continue;
        const CardSlotPtr& slot = owner->slots[static_cast<std::size_t>(j)];
        const AIAttacker* neighbour = slot && slot->card ? ModelOf(slot->card.get()) : nullptr;
        if (!neighbour)
            continue;
        const std::int32_t value = GainPowerScore(*neighbour, cardInstance.GetStrengthCurrent());
        lowest = lowest ? std::min(*lowest, value) : value;
    }
    return lowest.value_or(0);
}

AIResult AIPlayer::Transform(std::int32_t manaIncrement) {
    AIResult r =
        BestTarget([this](const AIAttacker& a) { return BestForSacrificing(a, true, true); }, true,
                   false, false, -1);
    std::int32_t s = 0;
    // A lower score is better here: 1 adds 45, 4 adds nothing. From 5 on the ally is too useful,
    // and a second search with another measure decides.
    if (r.score < 5) {
        UpdateScore(s, 60 - 15 * std::int64_t{r.score});
    } else {
        r = BestTarget(
            [this, manaIncrement](const AIAttacker& a) {
                const std::int64_t cost = a.cardInstance ? a.cardInstance->manaCost : 0;
                // An increment of 1 still allows a cost of 9, while a cost of 10 would pass the
                // limit and scores 0, which is refused below.
                return cost + manaIncrement > 10 ? 0 : BestForTransform(a);
            },
            true, false, true, -1);
        if (r.score <= 0)
            return NO_AIRESULT;
        UpdateScore(s, 3 * std::int64_t{r.score});
    }
    UpdateScore(s, data ? data->cost : 0);
    r.score = s;
    return r;
}

std::int32_t AIPlayer::ValueOfRetreat(const AIAttacker& ally) {
    const std::int32_t printedMana =
        ally.cardInstance && ally.cardInstance->card ? ally.cardInstance->card->mana : 0;
    std::int32_t v = 0;
    UpdateScore(v, 6 * std::int64_t{ValueOfBattlecry(ally)});
    UpdateScore(v, -5 * std::int64_t{printedMana});
    // Integer division truncates toward zero, so 7 takes away 3 and -7 adds 3.
    UpdateScore(v, -std::int64_t{ally.valueCurrent / 2});
    UpdateScore(v, -std::int64_t{CalculateBuryScore(ally)});
    // useful is asked first, so a corrupted ally that is still useful gets 0 or 20 and not the
    // larger bonus.
    if (ally.useful)
        UpdateScore(v, ally.usefulNow ? 0 : 20);
    else if (ally.corrupted)
        UpdateScore(v, ally.corruptedActive ? 180 : 130);
    else
        UpdateScore(v, 80);
    return v;
}

}  // namespace qm
