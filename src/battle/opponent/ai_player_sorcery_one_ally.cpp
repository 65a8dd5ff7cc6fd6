// Valuations of the sorceries that strengthen, shield or protect one own ally, and the per-ally
// measures they search with.
#include <algorithm>
#include <cstdint>

#include "battle/opponent/ai_player.h"
#include "battle/opponent/ai_score_math.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

// Berzerk's measure for an attack that finishes the enemy champion this turn.
constexpr std::int32_t BERZERK_WINS = -99;
// The value a lowest-value search keeps when it finds nothing.
constexpr std::int32_t LOWEST_NONE = 99999;

// A model without a card counts as having no strength, which makes BestForAmbush give up on it.
std::int32_t strengthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->GetStrengthCurrent() : 0;
}

// Cost of the sorcery being valued, or 0 while no card data is set. Scores built on it therefore
// need the evaluation to have been started first.
std::int32_t costOf(const AIPlayer& ai) {
    return ai.data ? ai.data->cost : 0;
}

// The search's answer when it beats the threshold, else not cast.
AIResult castAbove(const AIResult& r, std::int32_t threshold) {
    // The comparison is strict: with Miracle's threshold of 4, a score of 4 is dropped and 5 is
    // kept.
    return r.score > threshold ? r : NO_AIRESULT;
}

// A new score at the slot a search chose, when its value beat the threshold.
AIResult rescoreAbove(const AIResult& r, std::int32_t threshold, std::int64_t score) {
    // The score comes in as 64 bits so that callers can add up cost and value without overflow; it
    // is narrowed only here, by wrapScore.
    return r.score > threshold ? AIResult(wrapScore(score), r.targetSlot) : NO_AIRESULT;
}

}  // namespace

// Adds up points for attacking at once. A guard with summoning sickness, reach and strength 3
// facing 5 health gets 6 + 22, and 12 more because the doubled blow of 6 kills: 40.
std::int32_t AIPlayer::BestForAmbush(const AIAttacker& model) {
    const std::int32_t strength = strengthOf(model);
    if (model.still || model.frozenPermanently || strength == 0)
        return 0;
    const AIAttacker* t = model.target;
    std::int32_t s = 0;
    bool sick = false;
    // A sick ally whose target evades or is protected is handled like one that is ready, so it
    // must pass the survival test and starts at -8.
    if (model.summoningSickness && !(t && (t->evade || t->protect))) {
        s = model.guard ? 6 : 12;
        sick = true;
    } else {
        // An ally that can already attack gains little, so it has to be one that will live.
        if (model.doomed || model.scratchHealth <= 0)
            return 0;
        s = -8;
    }
    bool doubled = false;
    if (model.lethal || model.fatal || model.stealth) {
        s -= 6;
    } else if (model.reachesChampion) {
        s += model.flight ? -6 : (model.reach ? 12 : 6);
    } else if (!(t && t->protectPermanently)) {
        // Only this branch sets doubled, which counts the strength twice in the kill test below. A
        // permanently protected target earns neither the points nor the doubling.
        s += model.reach ? 22 : 14;
        doubled = true;
    }
    if (sick && t && t->scratchHealth > 0) {
        const std::int64_t blow = std::int64_t{strength} * (doubled ? 2 : 1);
        // The blow must exceed health and shield together: 6 beats 5 but not 6. The product is 64
        // bits wide so that doubling a large strength cannot overflow.
        if (blow > t->scratchHealthAndShield())
            s += model.reachesChampion ? 999 : 12;
    }
    // Penalties can push the sum below zero, as for a ready lethal ally with -8 - 6 = -14; that
    // counts as no candidate.
    return std::max(s, 0);
}

// Here the lowest measure wins, unlike the other searches in this group. It starts from what
// sacrificing the ally is worth, capped at 5, and goes down as the attack gets better.
std::int32_t AIPlayer::BestForBerzerk(const AIAttacker& model) {
    // 99 lies far above the limit of 3 in Berzerk, so an ally whose strength is already multiplied
    // cannot be cast on.
    if (model.corruptedActive || (model.cardInstance && model.cardInstance->strengthRate > 1))
        return 99;
    std::int32_t b = std::min(BestForSacrificing(model, false, false), 5);
    // The measure for an ally that would not attack usefully: 3 worse than its sacrifice worth, so
    // a worthless one lands exactly on the limit of 3.
    const std::int32_t r = b + 3;
    if (!model.usefulAttacker)
        return r;
    const AIAttacker* t = model.target;
    if (!t)
        return b;
    // The blow would come back hard enough to kill the attacker, so it is rated like an ally that
    // does not attack.
    if (t->reflect && model.cardInstance && t->cardInstance &&
        t->cardInstance->GetStrengthCurrent() >= model.cardInstance->healthCurrent)
        b = r;
    // Reaching health plus shield exactly is enough: 5 damage finishes a target with 4 health and
    // 1 shield, 4 damage does not.
    const bool finishes = model.damagesTarget >= t->scratchHealthAndShield();
    if (model.reachesChampion)
        return finishes ? BERZERK_WINS : b;
    // Each point of wantsToBeHit makes the measure 2 worse, since hitting such a target serves the
    // enemy.
    const std::int64_t q = std::int64_t{b} + 2 * std::int64_t{t->wantsToBeHit};
    if (!t->usefulAttacker || t->scratchHealth <= 0 || !finishes)
        return wrapScore(q);
    if (model.scratchHealth > 0)
        return wrapScore(q - 1);
    // In a trade the ratio of the values is taken off as well: 60 against 20 lowers q by 3 + 1.
    // The floor of 1 keeps the division defined when a value is zero or negative.
    return wrapScore(q - std::max(model.valueCurrent, 1) / std::max(t->valueCurrent, 1) - 1);
}

// Only an ally predicted to die, by doom or by running out of health, is worth protecting; its
// value decides between several.
std::int32_t AIPlayer::BestForBulwark(const AIAttacker& model) {
    if (model.corrupted || (!model.doomed && model.scratchHealth > 0))
        return 0;
    return model.valueCurrent;
}

std::int32_t AIPlayer::BestForInfiltrate(const AIAttacker& model) {
    return GainStealthScore(model, 2);
}

// The value counts five times when the predicted health is between -3 and 0, or when a living ally
// is fading. A healthy ally worth 25 stays at 25, one at -2 health counts 125.
std::int32_t AIPlayer::BestForSanctify(const AIAttacker& model) {
    if (model.doomed || model.corrupted)
        return 0;
    const std::int32_t v = model.valueCurrent;
    if (model.scratchHealth < -3 || (model.scratchHealth > 0 && model.fade <= 0))
        return v;
    return wrapScore(5 * std::int64_t{v});
}

std::int32_t AIPlayer::BestForTrialByFire(const AIAttacker& model) {
    const auto& card = model.cardInstance;
    // Health and absorb must add up to at least 6, so that one point remains after the 5 damage.
    // The sum is widened to 64 bits first.
    if (!card || std::int64_t{card->healthCurrent} + card->absorbCurrent < 6)
        return 0;
    // The damage is charged only against a real gain in strength, and a result below zero is
    // raised to zero.
    std::int64_t g = GainPowerScore(model, 5);
    if (g > 0)
        g -= DamageMinionScore(model, 5, false);
    return wrapScore(std::max<std::int64_t>(g, 0));
}

std::int32_t AIPlayer::BestForForceShield(const AIAttacker& model) {
    if (model.doomed || !model.useful)
        return 0;
    // The range matches a shield of five points: a predicted health of -4 would end at 1, while
    // anything lower would still be a death.
    return model.scratchHealth >= -4 && model.scratchHealth <= 0 ? model.valueCurrent : 0;
}

std::int32_t AIPlayer::BestForEnemyRampage(const AIAttacker& model) {
    // The shield counts as well, so an enemy with 1 health and 1 shield is no candidate.
    const bool oneFromDeath = model.scratchHealthAndShield() == 1 && model.scratchHealth > 0;
    return oneFromDeath && !model.protect && model.useful && !model.doomed ? model.value : 0;
}

std::int32_t AIPlayer::BestForRampage(const AIAttacker& model) {
    // The ally must keep something after losing a point, so fewer than 2 health rules it out.
    // Protection lifts only the combined health and shield test, not the last check on health.
    if ((!model.protect && model.scratchHealthAndShield() < 2) || !model.useful ||
        !model.IsUsefulForPowerAdd(0, true) || model.doomed || model.scratchHealth < 2)
        return 0;
    return wrapScore(std::int64_t{model.value} + (model.protect ? 30 : 0));
}

// An ally likely to die scores highest. At cost 40, one with 3 health and no damage ahead gives
// 37, one about to take 2 gives 42, and one that is dying gives 60.
std::int32_t AIPlayer::BestForGraveBond(const AIAttacker& model) {
    if (model.rebirth || model.evade || model.dispel)
        return 0;
    const std::int64_t cost = costOf(*this);
    if (!model.doomed && model.scratchHealth > 0)
        return wrapScore(model.willBeDamaged <= 0 ? cost - model.scratchHealth
                                                  : model.willBeDamaged + cost);
    return wrapScore(cost + 20);
}

AIResult AIPlayer::Ambush() {
    return castAbove(
        BestTarget([this](const AIAttacker& m) { return BestForAmbush(m); }, true, false, true, -1),
        0);
}

AIResult AIPlayer::Berzerk() {
    // The first flag picks the own side, the second passes over protected allies, and false for
    // the third makes the search keep the lowest measure.
    const AIResult r = BestTarget([this](const AIAttacker& m) { return BestForBerzerk(m); }, true,
                                  true, false, -1);
    // A lowest search that finds nothing may leave its starting value as the score, so that is
    // checked besides the target.
    if (!r.hasTarget() || r.score == LOWEST_NONE)
        return NO_AIRESULT;
    // Must come before the formula below, which would turn -99 into an ordinary large score
    // instead of a win.
    if (r.score == BERZERK_WINS)
        return AIResult(WIN_SCORE, r.targetSlot);
    if (r.score > 3)
        return NO_AIRESULT;
    // Turns the low measure back into a high score. At cost 30 a measure of 3 gives 30 - 24 + 16 =
    // 22, and each point less adds 8.
    return AIResult(wrapScore(std::int64_t{costOf(*this)} - 8 * std::int64_t{r.score} + 16),
                    r.targetSlot);
}

AIResult AIPlayer::BlessedBond() {
    const AIResult r = BestTarget([this](const AIAttacker& m) { return GainPowerScore(m, 2); },
                                  true, false, true, -1);
    // The ally is chosen by the strength gain alone, but the final score also counts the health,
    // which needs its card. The target is tested first because the slot may be null.
    const AIAttacker* chosen = r.hasTarget() ? ModelOf(r.targetSlot->card.get()) : nullptr;
    if (r.score <= 0 || !chosen)
        return NO_AIRESULT;
    return castAbove(AIResult(GainPowerHealthScore(chosen->cardInstance, 2, 4), r.targetSlot), 0);
}

AIResult AIPlayer::BorrowedDivinity() {
    const SlotList own = AllAllies(playerOfTurn);
    const SlotList enemies = AllAllies(enemyOfTurn);
    // The gain equals the number of allies on both sides, the receiver included: two own and one
    // enemy ally give 3 strength.
    const auto m = static_cast<std::int32_t>(own.size() + enemies.size());
    const AIResult r =
        BestTarget([this, m](const AIAttacker& a) { return GainPowerScoreOneTurn(a, m); }, true,
                   false, true, -1);
    if (r.score <= 0)
        return NO_AIRESULT;
    // Every other ally on the field loses a point for the turn: ours count against, theirs for.
    const auto lossOf = [this](const CardSlotPtr& slot) -> std::int64_t {
        // A slot without a model contributes nothing to the sum.
        const AIAttacker* model = ModelOf(slot->card.get());
        return model ? GainPowerScoreOneTurn(*model, -1) : 0;
    };
    // The loss of a point normally scores below zero, so adding it for own allies lowers the sum
    // and subtracting it for enemies raises it. The receiver is left out of the first loop.
    std::int64_t s = r.score;
    for (const CardSlotPtr& slot : own)
        if (slot != r.targetSlot)
            s += lossOf(slot);
    for (const CardSlotPtr& slot : enemies)
        s -= lossOf(slot);
    // A total of exactly zero is still cast; only a net loss is refused.
    return s < 0 ? NO_AIRESULT : AIResult(wrapScore(s), r.targetSlot);
}

// The last argument replaces the found value by cost plus 3, so at cost 30 a rescued ally scores
// 33 whether it is worth 57 or 5.
AIResult AIPlayer::Bulwark() {
    return BestTarget([this](const AIAttacker& m) { return BestForBulwark(m); }, true, true, true,
                      3);
}

AIResult AIPlayer::CombatTraining() {
    const AIResult r = BestTarget(
        [](const AIAttacker& m) -> std::int32_t {
            if (m.corrupted || !m.usefulNow)
                return 0;
            // An ally that will not last still counts 1, so it stays a candidate but loses to a
            // surviving ally worth more.
            return m.WillSurviveUntilNextTurn() ? m.valueCurrent : 1;
        },
        true, false, true, -1);
    // At cost 30 an ally worth 57 gives 30 + 5 + 10 = 45; one that counts 1 gives 40, as the
    // division drops it.
    return rescoreAbove(r, 0, std::int64_t{costOf(*this)} + r.score / 10 + 10);
}

AIResult AIPlayer::FeastOrFamine() {
    AIResult feast = BestTarget([this](const AIAttacker& m) { return ScoreFeastEnhancement(&m); },
                                true, false, true, -1);
    // The feast is scaled to eight tenths before the comparison, so 60 competes as 48. On a tie
    // the feast is kept.
    feast.score = wrapScore(std::int64_t{feast.score} * 8 / 10);
    // Losing health only helps on the enemy's side, so the famine is aimed at their allies.
    const AIResult famine = BestTarget(
        [this](const AIAttacker& m) { return ScoreFamineEnhancement(&m); }, false, false, true, -1);
    return castAbove(famine.score > feast.score ? famine : feast, 0);
}

// Tries the candidates in order of urgency: a champion in great danger, an ally about to die, a
// merely useful ally, and last the champion again.
AIResult AIPlayer::ForceShield() {
    std::int32_t s = 0;
    const CardSlotPtr champion = playerOfTurn ? playerOfTurn->GetChampionSlot() : nullptr;
    if (champion && IsTargetValid(champion, true)) {
        // Five points of champion shield, worth more the lower its health.
        s = ai_scores::lowHealthBonus(ChampionHealthRatio(playerOfTurn), 5);
        if (s >= 44)
            return AIResult(s, champion);
    }
    const AIResult endangered = BestTarget(
        [this](const AIAttacker& m) { return BestForForceShield(m); }, true, true, true, -1);
    // Half the ally's value plus 20 is returned without comparing it with the champion's score, so
    // an ally worth 50 gives 45 even where the champion would give more than that halved sum for
    // another ally.
    if (endangered.score > 0)
        return AIResult(endangered.score / 2 + 20, endangered.targetSlot);
    // Above 24 the champion needs the shield more than an ally that is in no danger, so that
    // search is skipped.
    if (s <= 24) {
        const AIResult useful = BestTarget(
            [this](const AIAttacker& m) { return BestUsefulAlly(m); }, true, true, true, -1);
        if (useful.score > 0)
            return AIResult(costOf(*this), useful.targetSlot);
        // This also catches s == 0, left when the champion is missing or not a valid target. The
        // final return is therefore reached only with a champion that passed the check.
        if (s <= 2)
            return NO_AIRESULT;
    }
    return AIResult(s, champion);
}

AIResult AIPlayer::FoolsValor() {
    return castAbove(BestTarget([this](const AIAttacker& m) { return BestToGainGuard(m); }, true,
                                false, true, -1),
                     0);
}

AIResult AIPlayer::Gigantify() {
    return castAbove(BestTarget([this](const AIAttacker& m) { return BestToGainTrample(m, 3); },
                                true, false, true, -1),
                     0);
}

AIResult AIPlayer::GladiatorsGlory() {
    return BestTarget([this](const AIAttacker& m) { return BestToGainRage(m); }, true, false, true,
                      -1);
}

AIResult AIPlayer::Infiltrate() {
    return BestTarget([this](const AIAttacker& m) { return BestForInfiltrate(m); }, true, false,
                      true, -1);
}

AIResult AIPlayer::Infuse() {
    return BestTarget([this](const AIAttacker& m) { return GainPowerScoreOneTurn(m, 4); }, true,
                      false, true, -1);
}

// Bringing an ally back must be worth at least 5 points, and protected allies are passed over.
AIResult AIPlayer::Miracle() {
    return castAbove(BestTarget([this](const AIAttacker& m) { return BestToGainResurrect(m); },
                                true, true, true, -1),
                     4);
}

// Scored at cost plus 3 once an ally gains from flight, as in Bulwark; the measure only picks
// which one.
AIResult AIPlayer::PixieDust() {
    return BestTarget([this](const AIAttacker& m) { return BestToGainFlight(m); }, true, false,
                      true, 3);
}

AIResult AIPlayer::Rampage() {
    const std::int64_t cost = costOf(*this);
    const AIResult enemy = BestTarget(
        [this](const AIAttacker& m) { return BestForEnemyRampage(m); }, false, false, true, -1);
    // An enemy on its last point is taken before own allies are even looked at, however valuable
    // they are. At cost 30 this gives 35 against 32 for an own ally.
    if (enemy.score > 0)
        return AIResult(wrapScore(cost + 5), enemy.targetSlot);
    const AIResult own = BestTarget([this](const AIAttacker& m) { return BestForRampage(m); }, true,
                                    false, true, -1);
    return rescoreAbove(own, 0, cost + 2);
}

// Uses the same guard measure as FoolsValor, but only for allies predicted to live, and adds 15 to
// whatever is found.
AIResult AIPlayer::Reckoning() {
    const AIResult r = BestTarget(
        [this](const AIAttacker& m) {
            return m.doomed || m.scratchHealth <= 0 ? 0 : BestToGainGuard(m);
        },
        true, false, true, -1);
    return rescoreAbove(r, 0, std::int64_t{r.score} + 15);
}

AIResult AIPlayer::Regrowth() {
    const AIResult r = BestTarget([this](const AIAttacker& m) { return BestToGainRegen(m); }, true,
                                  true, true, -1);
    // The measure only selects the ally; the score is cost plus 3 for any that gains from
    // regeneration.
    return rescoreAbove(r, 0, std::int64_t{costOf(*this)} + 3);
}

AIResult AIPlayer::Sanctify() {
    const AIResult r = BestTarget([this](const AIAttacker& m) { return BestForSanctify(m); }, true,
                                  false, true, -1);
    // The tenth keeps the fivefold measure from swamping the cost: at cost 40 a measure of 125
    // gives 52 and one of 25 gives 42.
    return rescoreAbove(r, 0, std::int64_t{costOf(*this)} + r.score / 10);
}

AIResult AIPlayer::TrialByFire() {
    return BestTarget([this](const AIAttacker& m) { return BestForTrialByFire(m); }, true, false,
                      true, -1);
}

}  // namespace qm
