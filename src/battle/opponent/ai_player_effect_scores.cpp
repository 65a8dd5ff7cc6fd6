// Score primitives that turn one kind of effect into score points for the computer player:
// discards, mana drain, shields and healing, random and spread damage, destruction, corruption,
// cost reduction, and gaining veil, evade, speed or stealth; and the handler of "Acid Spray".
// Only the stealth score writes anything: the fight fields of two models, for its duels.
#include <algorithm>
#include <cstdlib>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

namespace {

// The whole pointer chain is tested before the name is read, so an empty slot is no match instead
// of a null access.
std::int32_t countNamed(const std::vector<CardSlotPtr>& slots, std::string_view name) {
    return static_cast<std::int32_t>(
        std::count_if(slots.begin(), slots.end(), [name](const CardSlotPtr& slot) {
            return slot && slot->card && slot->card->card && slot->card->card->name == name;
        }));
}

// Counts lanes only. Slot 0 belongs to the champion, so the test for 1 and above keeps it from
// passing as a free lane.
std::int32_t emptyFieldSlots(const GameUser* side) {
    if (!side)
        return 0;
    return static_cast<std::int32_t>(std::count_if(
        side->slots.begin(), side->slots.end(),
        [](const CardSlotPtr& slot) { return slot && slot->slot >= 1 && slot->IsEmpty(); }));
}

// Widens before the minus sign, because the smallest 32-bit value has no positive counterpart in
// 32 bits.
std::int32_t negated(std::int32_t score, bool negate) {
    return negate ? wrapScore(-static_cast<std::int64_t>(score)) : score;
}

}  // namespace

// Scores the loss of one hand card: a gain when the enemy discards, a loss when the own side does.
// The additions for "Void Queen" and "Poltergeist" come after the sign change and apply to either
// side, even when the base score is 0.
std::int32_t AIPlayer::DiscardCardScore(bool us, bool playingRune) {
    GameUser* g = us ? playerOfTurn : enemyOfTurn;
    if (!g)
        return 0;
    std::int32_t s = 0;
    if (!us && g->IsHandFull()) {
        s = 1;
    } else {
        // The card being played still lies in the hand but is no candidate for the discard, so it
        // is taken off the count.
        const std::int32_t n = g->SizeOfHand() - (playingRune ? 1 : 0);
        if (n > 0) {
            const std::int32_t e =
                us ? static_cast<std::int32_t>(emptySlots.size()) : emptyFieldSlots(g);
            // Lanes count up to 4 and cards up to 5, so the bracket stays between 1 and 9 and the
            // sign depends on us alone. 2 free lanes and 3 cards give 3 x (2 - 3 + 6) = 15.
            s = negated(3 * (std::min(e, 4) - std::min(n, 5) + 6), us);
        }
    }
    if (g->FindCardInField("Void Queen"))
        UpdateScore(s, DrawCardScore(us, 1, 0, false, 1));
    // The inner division is a whole-number one: 5 cards with 2 of them "Poltergeist" give 20 x (5
    // / 2) = 40.
    const std::int32_t p = countNamed(g->cardsInHand, "Poltergeist");
    if (p > 0)
        UpdateScore(s, 20 * static_cast<std::int64_t>(g->SizeOfHand() / p));
    return s;
}

// Rates cards taken out of the graveyard by how few the side has left in pile and graveyard
// together. A request for more than the graveyard holds is cut to what is there.
std::int32_t AIPlayer::DiscardFromVoidScore(std::int32_t discards, bool us) {
    GameUser* g = us ? playerOfTurn : enemyOfTurn;
    if (!g)
        return 0;
    const auto voidCards = static_cast<std::int64_t>(g->graveyard.size());
    const std::int64_t d = std::min<std::int64_t>(discards, voidCards);
    if (d <= 0)
        return 0;
    // Since d never exceeds the graveyard, the losing case below needs an empty pile and a discard
    // of the whole graveyard.
    const std::int64_t left = static_cast<std::int64_t>(g->pileCards.size()) + voidCards;
    // Nothing left to draw from: the side loses at its next draw.
    if (d >= left && !g->IsHandFull())
        return us ? -WIN_SCORE : WIN_SCORE;
    // A card is worth almost 24 points when little is left and two thirds of a point less for each
    // card remaining: with 12 left it is (3 - 1) x 8 = 16.
    const float a = (3.0f - 2.0f * static_cast<float>(left) / 24.0f) * 8.0f * static_cast<float>(d);
    return negated(clampToInt<std::int32_t>(a), us);
}

// Pays 8 points for each mana the enemy champion can really lose. The loss is capped by its
// current mana, and a negative loss counts as 0.
std::int32_t AIPlayer::SinkScore(std::int32_t loseMana) {
    const auto champion = enemyOfTurn ? enemyOfTurn->champion() : nullptr;
    if (!champion)
        return 0;
    return wrapScore(
        8 * static_cast<std::int64_t>(std::max(0, std::min(champion->manaCurrent, loseMana))));
}

// Relies on the cap in SinkScore: for a champion with up to 1000 mana this is 8 points for each
// one it has.
std::int32_t AIPlayer::SinkAllScore() {
    return SinkScore(1000);
}

// A shield is rated like a heal of the same size, with one point more on a champion.
std::int32_t AIPlayer::GainShieldScore(const AttackCardPtr& card, std::int32_t change) {
    std::int32_t s = GainHealthScore(card, change);
    if (card && card->isChampion())
        UpdateScore(s, 1);
    return s;
}

// Treats a full heal as a gain of the missing health, so a card with 2 of 5 health is scored for
// gaining 3.
std::int32_t AIPlayer::GainFullHealthScore(const AttackCardPtr& card) {
    if (!card)
        return 0;
    return GainHealthScore(card, card->maxHealth - card->healthCurrent);
}

std::int32_t AIPlayer::ChampionShieldScore(double ratio) {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion)
        return 0;
    // The fraction is dropped before the weighting: 2 strength at a ratio of 0.4 makes 0.8, which
    // scores nothing.
    const auto s = clampToInt<std::int64_t>(champion->GetStrengthCurrent() * ratio);
    if (s <= 0)
        return 0;
    const double health = static_cast<double>(ChampionHealthRatio(playerOfTurn));
    // The lower the health ratio, the dearer each point of shield: 2.4 points at a ratio of 1, 6.4
    // at 0.5.
    return clampToInt<std::int32_t>((1.3 - health) * 8.0 * static_cast<double>(s));
}

// Treats the targets as equally likely and returns the average of their damage scores, rounded
// towards zero. Shielded or rejected allies leave both the sum and the divisor, while the champion
// stays in the divisor. With a shielded champion and two allies worth 12 and 9 the result is 21 /
// 3 = 7.
std::int32_t AIPlayer::DamageRandomEnemy(std::int32_t damage, bool includeChampion, bool loseHealth,
                                         const AllyFilter& filter, GameUser* side) {
    if (damage == 0)
        return 0;
    if (!side)
        side = enemyOfTurn;
    if (!side)
        return 0;
    std::int32_t sum = 0;
    if (includeChampion) {
        const auto champion = side->champion();
        const AIAttacker* model = ModelOf(champion);
        const bool shielded = champion && champion->protect && !loseHealth;
        // A filter judges models, so once one is set a champion without a model counts as
        // rejected.
        const bool rejected = filter && (!model || !filter(*model));
        if (champion && !shielded && !rejected)
            sum = DamageChampionScore(side, damage, loseHealth);
    }
    const SlotList allies =
        GetAllies(side, AllyFilter{[&](const AIAttacker& m) {
                      return (loseHealth || !m.protect) && (!filter || filter(m));
                  }});
    for (const CardSlotPtr& slot : allies)
        if (const AIAttacker* m = ModelOf(slot->card.get()))
            UpdateScore(sum, DamageMinionScore(*m, damage, loseHealth));
    // A champion left out still counts as one of the possible targets.
    const auto k = static_cast<std::int32_t>(allies.size()) + (includeChampion ? 1 : 0);
    return k == 0 ? sum : sum / k;
}

// Adds the main hit and the splash on the lanes beside it. An empty neighbouring lane adds
// nothing.
std::int32_t AIPlayer::ScoreReachDamage(const AIAttacker& model, std::int32_t damage,
                                        std::int32_t adjacentDamage) {
    std::int32_t s = DamageMinionScore(model, damage, false);
    if (adjacentDamage <= 0 || !model.cardInstance || !enemyOfTurn)
        return s;
    const std::int32_t i = GetSlotOfCard(enemyOfTurn, *model.cardInstance);
    Assertions::Assert(i != -1, "reach damage on a card off the enemy field", __LINE__,
                       "ScoreReachDamage");
    if (i == -1)
        return s;
    // The neighbours on either side, never the champion.
    for (const CardSlotPtr& slot : enemyOfTurn->slots) {
        // A distance of exactly 1 finds the neighbours: 2 and 4 for lane 3. For lane 1, slot 0
        // would match as well, hence the lower bound.
        if (!slot || slot->slot < 1 || std::abs(slot->slot - i) != 1)
            continue;
        if (const AIAttacker* neighbour = ModelOf(slot->card.get()))
            UpdateScore(s, DamageMinionScore(*neighbour, adjacentDamage, false));
    }
    return s;
}

// Works in two steps: the measure only ranks the candidates, then the winner's score is replaced
// by the value of destroying it. Without a measure, BestUsefulAlly does the ranking.
AIResult AIPlayer::DestroyMinion(bool friend_, const AllyMeasure& measure) {
    const AllyMeasure pick =
        measure ? measure : AllyMeasure{[this](const AIAttacker& m) { return BestUsefulAlly(m); }};
    AIResult r = BestTarget(pick, friend_, false, true, -1);
    if (r.score > 0) {
        const AIAttacker* chosen = r.targetSlot ? ModelOf(r.targetSlot->card.get()) : nullptr;
        r.score = chosen ? ValueOfDestroyingMinion(*chosen, false, false) : 0;
    }
    // For an own minion the sign turns, so a positive value of destroying it ends as NO_AIRESULT.
    r.score = negated(r.score, friend_);
    return r.score > 0 ? r : NO_AIRESULT;
}

AIResult AIPlayer::DestroyFriendlyOrEnemyMinion(const AllyMeasure& measure) {
    return BestResult(DestroyMinion(true, measure), DestroyMinion(false, measure));
}

// Adds up the destruction values of the lane allies that select accepts. The sum keeps its sign
// for both sides; unlike DestroyMinion, nothing is negated for the own one.
std::int32_t AIPlayer::DestroyMinions(const CardFilter& select, bool friend_) {
    GameUser* side = friend_ ? playerOfTurn : enemyOfTurn;
    if (!select || !side)
        return 0;
    std::int32_t sum = 0;
    for (const CardSlotPtr& slot : side->slots) {
        if (!slot || slot->slot < 1 || !slot->card || !slot->card->isAlly())
            continue;
        const auto* card = dynamic_cast<const CardInstanceAttack*>(slot->card.get());
        const AIAttacker* m = ModelOf(card);
        // The card is tested first, so select never receives a null pointer.
        if (card && m && select(card))
            UpdateScore(sum, ValueOfDestroyingMinion(*m, false, false));
    }
    return sum;
}

// Lists the fellows a corrupted card may strike. For a card of the side to move these are all
// other allies. For an enemy card, fellows not expected to live until the next turn drop out,
// except the one it already aims at, which is compared by address.
SlotList AIPlayer::GetCorruptTargets(const AIAttacker& model) {
    if (model.owner.get() == playerOfTurn)
        return GetOtherAllies(model);
    return GetOtherAllies(model, AllyFilter{[&model](const AIAttacker& candidate) {
                              return candidate.WillSurviveUntilNextTurn() ||
                                     model.target == &candidate;
                          }});
}

std::int32_t AIPlayer::CalculateCorruptAttackScore(const AIAttacker& model,
                                                   const SlotList& validTargets) {
    // With no fellow to strike, the blow is scored against the champion of the card's own side.
    if (validTargets.empty()) {
        GameUser* owner = model.owner.get();
        const auto champion = owner ? owner->champion() : nullptr;
        const std::int32_t d =
            model.QuickEstimateOfOneTurnDamage(ModelOf(champion), true, true);
        return DamageChampionScore(owner, d, false);
    }
    const AllyMeasure strike = [this, &model](const AIAttacker& defender) {
        std::int32_t d = model.QuickEstimateOfOneTurnDamage(&defender, false, false);
        std::int32_t extra = 0;
        if (model.IsNamed("Banshee")) {
            // A stun is worth something only on a target that outlives the hit; the bonus after it
            // counts either way.
            if (!WillKillAlly(defender, d))
                extra = ScoreStunOneTurn(defender);
            UpdateScore(extra, BonusEnum::CORRUPT_STUN_STRIKER);
        } else if (model.IsNamed("Puff Adder")) {
            d += 1;
        } else if (model.IsNamed("Cave Spider")) {
            d += 2;
        } else if (model.IsNamed("Canopy Sniper")) {
            d += 3;
        }
        std::int32_t m = DamageMinionScore(defender, d, false);
        UpdateScore(m, extra);
        return m;
    };
    // The average is rounded before it is multiplied: scores of 9 and 6 at rate 2 give 15 / 2 = 7,
    // then 14. Without a card the rate, and so the score, is 0.
    const std::int32_t rate = model.cardInstance ? model.cardInstance->strengthRate : 0;
    return wrapScore(static_cast<std::int64_t>(CalculateRandomTargetScore(validTargets, strike)) *
                     rate);
}

std::int32_t AIPlayer::CalculateRandomTargetScore(const SlotList& validTargets,
                                                  const AllyMeasure& measure) {
    if (validTargets.empty() || !measure)
        return 0;
    std::int64_t sum = 0;
    for (const CardSlotPtr& slot : validTargets)
        if (const AIAttacker* m = slot ? ModelOf(slot->card.get()) : nullptr)
            sum += measure(*m);
    // Divides by the length of the whole list, so a target without a model weighs in as one worth
    // 0.
    return wrapScore(sum / static_cast<std::int64_t>(validTargets.size()));
}

std::int32_t AIPlayer::ReduceManaCostScore(const CardInstancePtr& card, std::int32_t reduction) {
    const std::int32_t c = card ? card->manaCost : 0;
    if (c <= 0)
        return 0;
    // A reduction beyond the cost saves no more than the cost.
    const std::int32_t r = std::min(reduction, c);
    std::int32_t s = wrapScore(static_cast<std::int64_t>(r) * MANA_VALUE);
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    const std::int32_t mana = champion ? champion->manaCurrent : 0;
    // The extra 10 points need c - r <= mana < c: cost 4 reduced by 2 earns them with 2 or 3 mana,
    // not with 1 or 4. An ally needs a free lane too, or it could not be played.
    if (mana >= c || mana < c - r)
        return s;
    // The reduction makes the card affordable now.
    if (!card->isAlly() || !emptySlots.empty())
        UpdateScore(s, 10);
    return s;
}

std::int32_t AIPlayer::GainVeilScore(const AIAttacker& model) {
    return model.stealth || model.veil ? 0 : 3;
}

// Starts from the card's value and triples it for a guard. That stays as it is if the card
// survives the expected damage, triples again if it does not, and falls to a third without a
// threat. A dying guard of value 10 scores 90, an unthreatened plain card 3.
std::int32_t AIPlayer::GainEvadeScore(const AIAttacker& model) {
    if (model.evade || model.protect || !model.useful)
        return 0;
    std::int64_t v = model.valueCurrent;
    if (model.guard)
        v *= 3;
    if (model.willBeDamaged != 0)
        return wrapScore(model.scratchHealth <= 0 ? 3 * v : v);
    return wrapScore(v / 3);
}

// Rates an extra blow at the model's target, or at the enemy champion when it has none. A card
// with a strength rate above 1 gains nothing.
std::int32_t AIPlayer::GainSpeedScore(const AIAttacker& model) {
    if (!model.usefulAttacker || !model.cardInstance || model.cardInstance->strengthRate > 1)
        return 0;
    GameUser* enemy = EnemyOfGameUser(model.owner.get());
    const AIAttacker* t = model.target;
    if (!t && enemy)
        t = ModelOf(enemy->champion());
    if (!t)
        return 0;
    std::int32_t s = 0;
    if (t->cardInstance && t->cardInstance->isAlly()) {
        s = DamageMinionScore(*t, model.strengthCurrent, false);
        UpdateScore(s, model.wantsToHitAlly, BonusEnum::X_WANTS_TO_HIT_ALLY);
        // The bonus is for finishing the target with this blow, so a target whose scratchHealth is
        // already used up earns none.
        if (t->scratchHealth > 0 && t->scratchHealth <= model.strengthCurrent)
            UpdateScore(s, model.wantsToHitAlly, BonusEnum::X_WANTS_TO_HIT);
    } else {
        s = DamageChampionScore(enemy, model.strengthCurrent, false);
    }
    UpdateScore(s, model.wantsToHit, BonusEnum::X_WANTS_TO_HIT);
    UpdateScore(s, -static_cast<std::int64_t>(t->wantsToBeHit), BonusEnum::X_WANTS_TO_BE_HIT);
    const std::int32_t reflected = t->cardInstance ? t->cardInstance->GetStrengthCurrent() : 0;
    // The reflected harm is measured by the target's own strength. If it reaches the attacker's
    // health, the attacker is counted as lost and its value is taken off.
    if (t->reflect && reflected >= model.cardInstance->healthCurrent)
        UpdateScore(s, -static_cast<std::int64_t>(ValueOfDestroyingMinion(model, false, false)));
    return s;
}

std::int32_t AIPlayer::GainStealthScore(const AIAttacker& model, std::int32_t modPower) {
    if (!model.attacker || model.stealth || model.reachesChampion || model.frozen ||
        (model.target && model.target->sentry) || !model.cardInstance)
        return 0;
    GameUser* enemy = EnemyOfGameUser(model.owner.get());
    const auto enemyChampion = enemy ? enemy->champion() : nullptr;
    const AIAttacker* championModel = ModelOf(enemyChampion);
    if (!championModel || championModel->evade || championModel->protect)
        return 0;

    const std::int64_t p =
        static_cast<std::int64_t>(model.cardInstance->GetStrengthCurrent()) + modPower;
    std::int32_t s = 0;
    const SlotList blockers =
        GetAllies(enemy, AllyFilter{[](const AIAttacker& m) { return m.guard && m.sentry; }});
    if (!blockers.empty()) {
        // The last guard with sentry in slot order takes the blow.
        const AIAttacker* blocker = ModelOf(blockers.back()->card.get());
        if (blocker)
            s = DamageMinionScore(*blocker, wrapScore(model.lethal ? 2 * p : p), false);
    } else {
        const std::int32_t d = wrapScore(model.dangerous ? 2 * p : p);
        s = DamageChampionScore(enemy, d, false);
        // A killing blow returns before the checks below can drop the score. If the champion falls
        // only once the turn's other attacks are counted, 100 points come off, so an immediate
        // kill ranks higher.
        if (WillKillAlly(*championModel, d))
            return wrapScore(static_cast<std::int64_t>(WIN_SCORE) + d -
                             (WillKillAllyImmediately(*championModel, d) ? 0 : 100));
    }
    if (model.bloodlust || model.lethal || model.guard)
        return 0;
    // The duel matters only when the two opposing cards also aim at each other.
    AIAttacker* o = ModelOf(model.opposingMinion.get());
    if (!o || model.target != o || o->target != &model)
        return s;

    // The duels only write fight fields, which every duel resets first.
    auto& self = const_cast<AIAttacker&>(model);
    self.ResetForBattle();
    o->ResetForBattle();
    AIAttacker::StartFight(self, *o, false, nullptr);
    // Has to be read now, because the second duel overwrites the same field.
    const std::int32_t h1 = self.fightHealth;

    self.ResetForBattle();
    // Power and stealth are set after the reset and only for this second duel; the first one shows
    // the fight without them.
    self.AddFightPower(modPower);
    self.fightStealth = true;
    o->ResetForBattle();
    const std::int32_t n = AIAttacker::StartFight(self, *o, true, nullptr);
    const std::int32_t h2 = self.fightHealth;

    // Stealth turns a lost duel into a won one: the opponent's value is added, divided by the
    // duel's length n so that a late win weighs less. The test for 0 prevents a division by zero.
    if (h1 <= 0 && h2 > 0) {
        UpdateScore(s, n == 0 ? 0 : ValueOfDestroyingMinion(*o, false, false) / n);
        UpdateScore(s, BonusEnum::X_STEALTH_FIGHT_RESULT_CHANGE_BONUS);
    } else if (h1 > 0 && h2 <= 0) {
        // The opposite case costs the model's own value. With n = 4 and a value of 30 that is 30 /
        // 3 = 10, and the bonus comes off as well.
        UpdateScore(s, -static_cast<std::int64_t>(ValueOfDestroyingMinion(model, false, false) /
                                                  std::max(1, n - 1)));
        UpdateScore(s, -1, BonusEnum::X_STEALTH_FIGHT_RESULT_CHANGE_BONUS);
    }
    return s;
}

std::int32_t AIPlayer::ScoreFeastEnhancement(const AIAttacker* model) {
    return model ? GainHealthScore(model->cardInstance, 5) : 0;
}

std::int32_t AIPlayer::ScoreFamineEnhancement(const AIAttacker* model) {
    return model ? DamageMinionScore(*model, 5, true) : 0;
}

// A target that regrows or has no value still gets a small score, which keeps it ahead of those
// rated 0: value 45 gives 45 / 15 + 1 = 4.
std::int32_t AIPlayer::BestForAcidSpray(const AIAttacker& model) {
    if (!model.usefulNow || model.invulnerable || model.doomed || model.scratchHealth <= 0)
        return 0;
    const std::int32_t v = model.valueCurrent;
    const bool regrows =
        model.cardInstance && model.cardInstance->healthCurrent >= 3 && model.regenRally > 0;
    if (v <= 0 || regrows)
        return v / 15 + 1;
    return ValueOfDestroyingMinion(model, false, false);
}

// Here a low rating marks the better sacrifice. It grows by 4 for every two health points above
// the first and by 10 for each step of the sacrifice rating: 8 health and rating 1 give 4 x 3 + 10
// = 22. The 1000 for dear allies becomes 0 in AcidSpray.
std::int32_t AIPlayer::BestForAcidSpraySacrifice(const AIAttacker& model) {
    const std::int32_t a = BestForSacrificing(model, false, false);
    if (a > 2)
        return 1000;
    const std::int64_t health = model.cardInstance ? model.cardInstance->healthCurrent : 0;
    return wrapScore(4 * ((health - 1) / 2) + 10 * static_cast<std::int64_t>(a));
}

// Looks for an enemy first. An own ally is considered only when no lane is free, since its death
// makes room.
AIResult AIPlayer::AcidSpray() {
    AIResult r = BestTarget([this](const AIAttacker& m) { return BestForAcidSpray(m); }, false,
                            false, true, 3);
    if (emptySlots.empty()) {
        AIResult q =
            BestTarget([this](const AIAttacker& m) { return BestForAcidSpraySacrifice(m); }, true,
                       false, false, -1);
        const std::int32_t x = q.score;
        // Turns the low-is-better rating into a score where high is better, in steps: 9 gives 91,
        // 10 gives 40, 20 gives 10, and 30 or more gives 0.
        q.score = x < 10 ? 100 - x : x < 20 ? 50 - x : x < 30 ? 30 - x : 0;
        // The comparison is strict, so the enemy target keeps a tie.
        if (q.score > r.score)
            r = q;
    }
    return r.score > 0 ? r : NO_AIRESULT;
}

}  // namespace qm
