// Valuations of the sorceries that act on every own ally at once or on the own champion.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

// Below this share of its health the champion is in danger.
constexpr float LOW_HEALTH_RATIO = 0.25f;

// Skips allies without a model, so the pointers are non-null and the helpers below dereference
// them unchecked. The vector does not own the models and is meant for use within one valuation.
std::vector<const AIAttacker*> ownAllyModels(AIPlayer& ai) {
    std::vector<const AIAttacker*> models;
    for (const CardSlotPtr& slot : ai.AllAllies(ai.playerOfTurn))
        if (const AIAttacker* model = ai.ModelOf(slot->card.get()))
            models.push_back(model);
    return models;
}

// The 64-bit count lets callers multiply it by their points before the result is narrowed.
std::int64_t countIf(const std::vector<const AIAttacker*>& models,
                     const std::function<bool(const AIAttacker&)>& test) {
    return std::count_if(models.begin(), models.end(),
                         [&test](const AIAttacker* m) { return test(*m); });
}

// Adds in 64 bits; narrowing is left to the closing step. An empty list gives 0.
std::int64_t sumOf(const std::vector<const AIAttacker*>& models,
                   const std::function<std::int64_t(const AIAttacker&)>& term) {
    std::int64_t sum = 0;
    for (const AIAttacker* m : models)
        sum += term(*m);
    return sum;
}

// Allies that a return to the hand can move.
bool returnable(const AIAttacker& m) {
    // Either flag alone keeps the ally where it is.
    return !m.protectPermanently && !m.dispel;
}

CardSlotPtr ownChampionSlot(const AIPlayer& ai) {
    return ai.playerOfTurn ? ai.playerOfTurn->GetChampionSlot() : nullptr;
}

// A missing champion reads as strength 0, so callers that test for 0 cover both cases at once.
std::int32_t ownChampionStrength(const AIPlayer& ai) {
    const auto champion = ai.playerOfTurn ? ai.playerOfTurn->champion() : nullptr;
    return champion ? champion->GetStrengthCurrent() : 0;
}

const AIAttacker* ownChampionModel(const AIPlayer& ai) {
    const auto champion = ai.playerOfTurn ? ai.playerOfTurn->champion() : nullptr;
    return ai.ModelOf(champion);
}

// The common closing: worth casting only above 0, aimed anywhere the sorcery accepts.
AIResult atAnyValidTarget(AIPlayer& ai, std::int64_t score) {
    // The sign is tested on the full 64-bit value, before wrapScore narrows it.
    return score > 0 ? AIResult(wrapScore(score), ai.GetAnyValidTarget()) : NO_AIRESULT;
}

}  // namespace

// Worth its own price, plus 10 when the champion is in danger: at two mana that is 20 or 30. A
// champion without strength rules it out, however low its health.
AIResult AIPlayer::BrawlersShield() {
    if (ownChampionStrength(*this) == 0)
        return NO_AIRESULT;
    const std::int64_t cost = data ? data->cost : 0;
    const bool endangered = ChampionHealthRatio(playerOfTurn) < LOW_HEALTH_RATIO;
    return AIResult(wrapScore(cost + (endangered ? 10 : 0)), ownChampionSlot(*this));
}

AIResult AIPlayer::Camouflage() {
    // A champion that already has one of these protections gains nothing more from hiding.
    if (const AIAttacker* champion = ownChampionModel(*this))
        if (champion->protect || champion->evade || champion->reflect)
            return NO_AIRESULT;
    std::int64_t s = 0;
    // Each enemy card attacking the champion adds 12, but one own guard cancels this whole share.
    if (!FindGuard(playerOfTurn))
        s = 12 * static_cast<std::int64_t>(ChampionAttackers(enemyOfTurn).size());
    const auto enemyChampion = enemyOfTurn ? enemyOfTurn->champion() : nullptr;
    // The enemy champion counts as one more attacker only if it can strike, that is, with strength
    // and not frozen.
    if (enemyChampion && enemyChampion->GetStrengthCurrent() > 0 && !enemyChampion->IsFrozen())
        s += 12;
    if (ChampionHealthRatio(playerOfTurn) < LOW_HEALTH_RATIO)
        s += 20;
    // One attacker, an idle enemy champion and low health give 12 + 20 = 32. With none of the
    // three reasons the sorcery is held back.
    return s == 0 ? NO_AIRESULT : AIResult(wrapScore(s), ownChampionSlot(*this));
}

AIResult AIPlayer::Charge() {
    return atAnyValidTarget(*this, sumOf(ownAllyModels(*this), [this](const AIAttacker& m) {
        return GainSpeedScore(m);
    }));
}

// Has no lower limit, unlike most valuations here: a gain of 0 is still returned on the champion's
// slot.
AIResult AIPlayer::Conditioning() {
    const AIAttacker* champion = ownChampionModel(*this);
    return AIResult(champion ? GainPowerScore(*champion, 1) : 0, ownChampionSlot(*this));
}

// The evade score only decides whether an ally counts; each one then adds a flat 11.
AIResult AIPlayer::CoverOfFog() {
    const std::int64_t n = countIf(ownAllyModels(*this),
                                   [this](const AIAttacker& m) { return GainEvadeScore(m) > 0; });
    // Leaves before the penalty is added, so that term alone cannot decide a cast that helps
    // nobody.
    if (n == 0)
        return NO_AIRESULT;
    return atAnyValidTarget(*this, PlayMinionsFirstPenalty(nullptr) + 11 * n);
}

// With room to spare each returning ally counts 15. Otherwise each counts 8, each free slot 7, and
// 7 comes off. For three allies, four free slots give 45, three give 38 and two give 31; exactly
// enough room already takes the lower formula.
AIResult AIPlayer::DecomposedSpirit() {
    const std::int64_t n = countIf(ownAllyModels(*this), returnable);
    const std::int64_t f = playerOfTurn ? playerOfTurn->CountFreeHandSlots() : 0;
    const std::int64_t p = PlayMinionsFirstPenalty(nullptr);
    // Allies that find no room in the hand are lost, so each counts for less.
    return atAnyValidTarget(*this, f > n ? p + 15 * n : p + 7 * f + 8 * n - 7);
}

// Weighs the strength gained by the allies against the health they give up, both in score points.
AIResult AIPlayer::DesperateCharge() {
    const std::int64_t loss = sumOf(ownAllyModels(*this), [this](const AIAttacker& m) {
        // Down to one point of health; an ally without health loses nothing.
        const std::int32_t health = m.cardInstance ? m.cardInstance->healthCurrent : 0;
        // An ally at 5 health is scored for 4 damage. The floor of 1 makes health of 1, 0 or below
        // come out as 0 damage instead of a negative amount.
        return std::int64_t{DamageMinionScore(m, std::max(health, 1) - 1, true)};
    });
    return atAnyValidTarget(*this, std::int64_t{PlayMinionsFirstPenalty(nullptr)} +
                                       AlliesGainPowerScore(playerOfTurn, 4, {}, true) - loss);
}

AIResult AIPlayer::DivineIntervention() {
    const auto models = ownAllyModels(*this);
    // Has to come before the division by the number of models.
    if (models.empty())
        return NO_AIRESULT;
    // Whole points only: three allies get 3 each and the tenth point is dropped, while more than
    // ten allies get 0.
    const auto c = static_cast<std::int32_t>(10 / models.size());
    return atAnyValidTarget(*this, sumOf(models, [this, c](const AIAttacker& m) {
        return std::int64_t{GainPowerScore(m, c)} + GainHealthScore(m.cardInstance, c);
    }));
}

AIResult AIPlayer::InspireToArms() {
    return atAnyValidTarget(*this, std::int64_t{PlayMinionsFirstPenalty(nullptr)} +
                                       AlliesGainPowerScore(playerOfTurn, 2, {}, true));
}

// Ten points for each ally that can return, with no regard to free hand slots.
AIResult AIPlayer::MusteringGrounds() {
    const std::int64_t n = countIf(ownAllyModels(*this), returnable);
    return n == 0 ? NO_AIRESULT : AIResult(wrapScore(10 * n), GetAnyValidTarget());
}

AIResult AIPlayer::PhalanxFormation() {
    // Counts the allies on the field directly, including those without a model.
    const auto allies = static_cast<std::int32_t>(AllAllies(playerOfTurn).size());
    return atAnyValidTarget(*this, AlliesGainShieldScore(allies, {}));
}

// Builds on Camouflage and shares its refusals: if hiding the champion is pointless, so is this.
// Otherwise it adds 10, and 5 for each own ally with Blast: 12 with two such allies becomes 12 +
// 10 + 10 = 32.
AIResult AIPlayer::Sanctuary() {
    const AIResult hidden = Camouflage();
    if (!hidden.hasTarget())
        return NO_AIRESULT;
    std::int64_t blasting = 0;
    // Walks the field slots, so a card in hand with the ability is not counted, nor is a card on
    // the field that is not an ally.
    for (const CardSlotPtr& slot : playerOfTurn->slots)
        if (slot && slot->card && slot->card->isAlly() && slot->card->HasAbility({"Blast"}))
            ++blasting;
    return AIResult(wrapScore(std::int64_t{hidden.score} + 10 + 5 * blasting),
                    ownChampionSlot(*this));
}

// Speed is of no use to a champion that cannot deal damage, so strength 0 ends the valuation
// early.
AIResult AIPlayer::SoulFury() {
    const AIAttacker* champion = ownChampionModel(*this);
    if (ownChampionStrength(*this) == 0 || !champion)
        return NO_AIRESULT;
    return atAnyValidTarget(*this, GainSpeedScore(*champion));
}

AIResult AIPlayer::SpellShield() {
    // Allies that already have a veil gain nothing and are left out; the others add 3 each.
    const std::int64_t n =
        countIf(ownAllyModels(*this), [](const AIAttacker& m) { return !m.veil; });
    if (n == 0)
        return NO_AIRESULT;
    return atAnyValidTarget(*this, PlayMinionsFirstPenalty(nullptr) + 3 * n);
}

AIResult AIPlayer::TauricFrenzy() {
    const auto models = ownAllyModels(*this);
    if (models.empty() || !playerOfTurn)
        return NO_AIRESULT;
    // The sorcery being valued still lies in the hand and must not count among the other cards.
    const CardInstancePtr casting = data ? data->currentCard() : nullptr;
    std::int64_t others = 0;
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
        if (slot && slot->card && slot->card != casting)
            ++others;
    // More than two other cards bring nothing further.
    const std::int64_t k = std::min<std::int64_t>(2, others);
    if (k == 0)
        return NO_AIRESULT;
    // A lone ally with two cards is valued once at 6/6 and not twice at 3/3, since
    // GainPowerHealthScore need not grow in step with the points.
    std::int64_t t = 0;
    if (k == 2 && models.size() == 1)
        t = GainPowerHealthScore(models.front()->cardInstance, 6, 6);
    else
        t = k * sumOf(models, [this](const AIAttacker& m) {
                return std::int64_t{GainPowerHealthScore(m.cardInstance, 3, 3)};
            });
    // Turns the sum into a mean over the allies: two allies and k = 2 give twice the sum, halved.
    // The early return on an empty list keeps the divisor above 0.
    return atAnyValidTarget(*this, t / static_cast<std::int64_t>(models.size()));
}

}  // namespace qm
