// Valuations of the blood abilities that strengthen, protect or heal the computer's own side.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "battle/opponent/ai_handler_results.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/card_kind.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ability.h"
#include "core/services/numeric.h"

namespace qm {
namespace {

using ai_handlers::priceOf;
using ai_handlers::whenPositive;

// A model without a card counts as strength 0, so it loses every ranking by strength.
std::int32_t strengthOf(const AIAttacker& model) {
    return model.cardInstance ? model.cardInstance->GetStrengthCurrent() : 0;
}

// Accepts a null slot, so callers can pass the target of a result that found none and check the
// card once.
std::shared_ptr<CardInstanceAttack> attackCardIn(const CardSlotPtr& slot) {
    return slot ? attackCardOf(slot->card) : nullptr;
}

// Callers dereference playerOfTurn as soon as they hold a model, so they rely on ModelOf giving
// null when there is no champion.
const AIAttacker* ownChampionModel(AIPlayer& ai) {
    const auto champion = ai.playerOfTurn ? ai.playerOfTurn->champion() : nullptr;
    return ai.ModelOf(champion);
}

}  // namespace

// The own champion.

AIResult AIPlayer::Conviction() {
    const AIAttacker* model = ownChampionModel(*this);
    if (!model)
        return NO_AIRESULT;
    return AIResult(GainPowerScore(*model, 1), playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::ChannelPower() {
    const AIAttacker* model = ownChampionModel(*this);
    if (!model)
        return NO_AIRESULT;
    return whenPositive(GainPowerScoreOneTurn(*model, 5), playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::Ignite() {
    const AIAttacker* model = ownChampionModel(*this);
    if (!model)
        return NO_AIRESULT;
    // Three power for one turn has to be worth at least 5; a smaller gain is dropped even though
    // it is positive.
    const std::int32_t s = GainPowerScoreOneTurn(*model, 3);
    if (s < 5)
        return NO_AIRESULT;
    return AIResult(s, GetAnyValidTarget());
}

AIResult AIPlayer::Foresight() {
    const AIAttacker* model = ownChampionModel(*this);
    if (!model)
        return NO_AIRESULT;
    // The draw must be worth more than 1 by itself, so a large power gain cannot make up for a
    // useless card.
    const std::int64_t draw = DrawCardScore(true, 1, 0, false, 0);
    if (draw <= 1)
        return NO_AIRESULT;
    // The sum must exceed 5: a draw of 2 with a power gain of 3 is refused, with a gain of 4 it
    // passes as 6.
    const std::int64_t s = draw + GainPowerScoreOneTurn(*model, 5);
    if (s <= 5)
        return NO_AIRESULT;
    return whenPositive(s, playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::HellfireSurge() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    return AIResult(priceOf(data) + 500, playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::InvokeTheDjinn() {
    // The champion needs both strength and missing health. The value is then flat, 3 above the
    // price, however much health is missing.
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion || champion->GetStrengthCurrent() == 0 || champion->GetMissingHealth() == 0)
        return NO_AIRESULT;
    return AIResult(priceOf(data) + 3, GetAnyValidTarget());
}

AIResult AIPlayer::TowerShield() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    const double ratio = ChampionHealthRatio(playerOfTurn);
    // The less health the champion has left, the higher the first term: about 9 at full health and
    // 25 at half, before the draw is added.
    const std::int64_t s = static_cast<std::int64_t>(clampToInt<std::int32_t>((1.3 - ratio) * 32)) +
                           DrawCardScore(true, 1, 0, false, 0);
    return whenPositive(s, playerOfTurn->GetChampionSlot());
}

// One own ally.

AIResult AIPlayer::AmazonianGuard() {
    const AIResult r = BestTarget(
        [this](const AIAttacker& a) -> std::int32_t {
            // The ability gives 2 health. That lifts a predicted -1 to 1, but -2 only to 0, so
            // allies below -1 are not worth the move.
            if (a.doomed || a.scratchHealth < -1)
                return 0;
            return clampToInt<std::int32_t>(
                static_cast<double>(GainHealthScore(a.cardInstance, 2)) + BestToGainGuard(a));
        },
        true, false, true, -1);
    return r.score > 0 ? r : NO_AIRESULT;
}

AIResult AIPlayer::Ambuscade() {
    return BestTarget([this](const AIAttacker& a) { return GainEvadeScore(a); }, true, true, true,
                      3);
}

AIResult AIPlayer::BattleFrenzy() {
    const AIResult r = BestTarget([this](const AIAttacker& a) { return BestToGainTrample(a, 2); },
                                  true, false, true, -1);
    return r.score > 0 ? r : NO_AIRESULT;
}

// Estimates the health that drain would bring the own champion. An ally that already has drain, an
// unhurt champion or an ally without a target gives 0.
std::int32_t AIPlayer::BestForEmpower(const AIAttacker& a) {
    if (a.drain || !playerOfTurn)
        return 0;
    const auto champion = playerOfTurn->champion();
    const std::int32_t missing = champion ? champion->GetMissingHealth() : 0;
    if (missing <= 0 || !a.target || !a.target->cardInstance)
        return 0;
    const AIAttacker& t = *a.target;
    // Damage beyond the target's absorb and health is cut off, so overkill earns nothing.
    const std::int32_t b =
        std::min(a.damagesTarget, t.cardInstance->absorbCurrent + t.cardInstance->healthCurrent);
    // Which flag matters depends on the target: dangerousActive against a champion, lethalActive
    // against an ally.
    const bool strong = t.isChampion ? a.dangerousActive : a.lethalActive;
    // The bonus is limited by the target's predicted health and kept at zero or more, because that
    // health may already be negative.
    const std::int32_t c = std::max(0, std::min(strong ? 4 : 2, t.scratchHealth));
    // The bonus counts twice, as damage and as healing, while the healing stops at the missing
    // health. With b 3, c 2 and 4 missing the result is 2 + min(4, 5) = 6.
    return c + std::min(missing, b + c);
}

AIResult AIPlayer::Empower() {
    AIResult r = BestTarget([this](const AIAttacker& a) { return BestForEmpower(a); }, true, false,
                            true, -1);
    if (r.score <= 0)
        return NO_AIRESULT;
    // BestForEmpower's value is scaled and must cover a fixed 32. At a price of 13 a value of 2
    // gives -3 and is refused, 3 gives 5 and 6 gives 29.
    const std::int64_t s = std::int64_t{priceOf(data)} + 8LL * r.score - 32;
    if (s <= 0)
        return NO_AIRESULT;
    r.score = clampToInt<std::int32_t>(static_cast<double>(s));
    return r;
}

AIResult AIPlayer::WingsOfHonor() {
    return BestTarget([this](const AIAttacker& a) { return BestToGainFlight(a); }, true, false,
                      true, 4);
}

AIResult AIPlayer::PromiseOfEternity() {
    AIResult r = BestTarget([this](const AIAttacker& a) { return BestToGainResurrect(a); }, true,
                            true, true, -1);
    // The threshold applies to the value before the 12 is added, so an accepted score is at least
    // 22.
    if (r.score < 10)
        return NO_AIRESULT;
    r.score += 12;
    return r;
}

AIResult AIPlayer::SavageShout() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    // The ally gains the champion's strength as it is now, so a buff to the champion played first
    // would raise p. That is why a good target is still dropped below while CanBuffStrengthFirst
    // holds.
    const std::int32_t p = champion ? champion->GetStrengthCurrent() : 0;
    if (p == 0)
        return NO_AIRESULT;
    const AIResult r =
        BestTarget([this, p](const AIAttacker& a) { return GainPowerScoreOneTurn(a, p); }, true,
                   false, true, -1);
    if (r.score > 0 && !CanBuffStrengthFirst())
        return r;
    return NO_AIRESULT;
}

AIResult AIPlayer::TribalWisdom() {
    // The count includes the ally that will be strengthened, so a lone ally gets 1.
    const auto n = static_cast<std::int32_t>(AllAllies(playerOfTurn).size());
    if (n == 0)
        return NO_AIRESULT;
    AIResult r = BestTarget([this, n](const AIAttacker& a) { return GainPowerScore(a, n); }, true,
                            false, true, -1);
    const auto card = attackCardIn(r.targetSlot);
    if (r.score <= 0 || !card)
        return NO_AIRESULT;
    // The target was chosen by its power gain alone. The final score replaces that value and
    // covers the health gain as well.
    r.score = GainPowerHealthScore(card, n, n);
    return r;
}

std::int32_t AIPlayer::BestForSerpentsCommand(const AIAttacker& a) {
    // Only allies with summoning sickness gain from this ability; the others score 0.
    if (!a.summoningSickness)
        return 0;
    const std::int32_t s = strengthOf(a);
    if (s == 0 || a.still || !a.target)
        return 0;
    const AIAttacker& t = *a.target;
    if (t.protect || t.evade)
        return 0;
    // Strength counts double for a dangerous ally that reaches the champion or a lethal one that
    // meets an ally.
    const bool doubled = a.reachesChampion ? a.dangerous : a.lethal;
    const std::int32_t d = doubled ? 2 * s : s;
    // Shield counts as health here. A lethal ally of strength 3 deals 6 and destroys a target with
    // 4 health and 2 shield, while 7 in total would be rated as mere damage.
    if (d < t.scratchHealth + t.scratchShield)
        return a.reachesChampion ? DamageChampionScore(enemyOfTurn, d, false)
                                 : DamageMinionScore(t, d, false);
    // Killing the champion gets a value far above the ordinary scores, so it wins the choice of
    // target.
    return a.reachesChampion ? 99999 : ValueOfDestroyingMinion(t, false, false);
}

AIResult AIPlayer::SerpentsCommand() {
    return BestTarget([this](const AIAttacker& a) { return BestForSerpentsCommand(a); }, true,
                      false, true, -1);
}

AIResult AIPlayer::RegenerateMinionToFullHealth() {
    AIResult r = BestTarget([this](const AIAttacker& a) { return MostMissingHealth(a); }, true,
                            true, true, -1);
    // MostMissingHealth only picks the ally. The score is then recomputed from the share of health
    // lost, so it lies on a different scale from the ranking.
    if (r.score > 0) {
        const auto card = attackCardIn(r.targetSlot);
        // An ally without maximum health counts as unhurt.
        const float ratio = card && card->maxHealth > 0 ? static_cast<float>(card->healthCurrent) /
                                                              static_cast<float>(card->maxHealth)
                                                        : 1.0f;
        // An ally at 3 of 12 health has lost three quarters, and 0.75 * 30 = 22.5 becomes 22. An
        // ally counted as unhurt gets 0.
        r.score = clampToInt<std::int32_t>(static_cast<double>(1.0f - ratio) * 30);
    }
    return r;
}

AIResult AIPlayer::Reanimate() {
    // Both abilities share one valuation, so a change to GraveBond also changes this one.
    return GraveBond();
}

AIResult AIPlayer::GraveBond() {
    const AIResult r = BestTarget([this](const AIAttacker& a) { return BestForGraveBond(a); }, true,
                                  true, true, -1);
    return r.score > 0 ? r : NO_AIRESULT;
}

// All own allies: the move names any legal slot.

AIResult AIPlayer::ArmyOfDoom() {
    // The power goes to all own allies, the shield only to the undead. PlayMinionsFirstPenalty is
    // added, as in the handlers below, so it lowers a score only by being negative. The first term
    // is widened to keep the sum in 64 bits.
    const std::int64_t s = std::int64_t{AlliesGainPowerScore(playerOfTurn, 2, "", true)} +
                           AlliesGainShieldScore(1, "undead") + PlayMinionsFirstPenalty({});
    return whenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::Exterminate() {
    const std::int64_t s = std::int64_t{AlliesGainPowerScore(playerOfTurn, 1, "", true)} +
                           AlliesGainLethalScore() + PlayMinionsFirstPenalty({});
    return whenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::FistsOfFury() {
    const std::int64_t s =
        std::int64_t{AlliesGainPowerScore(playerOfTurn, 1, "", true)} + PlayMinionsFirstPenalty({});
    return whenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::MartialAnimus() {
    // The power gain must be positive by itself before the penalty is added, whereas FistsOfFury
    // tests only the total.
    const std::int64_t a = AlliesGainPowerScore(playerOfTurn, 4, "", false);
    if (a <= 0)
        return NO_AIRESULT;
    return whenPositive(a + PlayMinionsFirstPenalty({}), GetAnyValidTarget());
}

AIResult AIPlayer::MorticiansElixir() {
    // Only undead allies count, so a field without them ends at the check below.
    const std::int64_t a = AlliesGainPowerScore(playerOfTurn, 2, "undead", true);
    if (a <= 0)
        return NO_AIRESULT;
    return whenPositive(a + PlayMinionsFirstPenalty({}), GetAnyValidTarget());
}

AIResult AIPlayer::SeismicRage() {
    if (AllAllies(playerOfTurn).empty())
        return NO_AIRESULT;
    std::int64_t s = std::int64_t{AlliesGainHealthScore(playerOfTurn, 1, "")} +
                     AlliesGainPowerScore(playerOfTurn, 1, "", true);
    // Counts the useful attackers that do not have rage yet, since those that have it gain nothing
    // new from the ability.
    std::int32_t k = 0;
    for (const CardSlotPtr& slot : UsefulAttackers(playerOfTurn))
        if (slot && slot->card && !slot->card->HasAbilityTemplate({AbilityTemplateName::RAGE}))
            ++k;
    // Each such attacker gives back a little under half of the price: two at a price of 13 give 26
    // / 2.2, about 11.8, which counts as 11.
    if (k > 0)
        s += clampToInt<std::int32_t>(static_cast<float>(k * priceOf(data)) / 2.2f);
    return whenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::SealedOrders() {
    // An ally counts if it can be used now, is not corrupted and is expected to live until the
    // next turn. Three of them are worth 54 before the penalty.
    const auto ready = [](const AIAttacker& a) {
        return a.usefulNow && !a.corrupted && a.WillSurviveUntilNextTurn();
    };
    const auto n = static_cast<std::int64_t>(GetAllies(playerOfTurn, ready).size());
    if (n == 0)
        return NO_AIRESULT;
    return whenPositive(18 * n + PlayMinionsFirstPenalty({}), GetAnyValidTarget());
}

AIResult AIPlayer::HolyWard() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion)
        return NO_AIRESULT;
    // The size of the shield is the champion's current strength, so the value follows any change
    // to it.
    return whenPositive(AlliesGainShieldScore(champion->GetStrengthCurrent(), ""),
                        GetAnyValidTarget());
}

AIResult AIPlayer::Lifeforce() {
    const SlotList allies = AllAllies(playerOfTurn);
    if (allies.empty())
        return NO_AIRESULT;
    // Summed in 64 bits and narrowed once at the end. Slots without an attack card add nothing,
    // and a total of 0 is still returned with a target.
    std::int64_t s = 0;
    for (const CardSlotPtr& slot : allies)
        if (const auto card = attackCardIn(slot))
            s += GainHealthScore(card, 2);
    return AIResult(clampToInt<std::int32_t>(static_cast<double>(s)), GetAnyValidTarget());
}

// Healing of the own champion.

AIResult AIPlayer::DivineTrumpet() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    return AIResult(ChampionHealBonus(10, true), playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::LightsBlessing() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion)
        return NO_AIRESULT;
    // The champion heals by its own strength, so this value rises with both strength and need. A
    // bonus of 0 gives no move.
    const std::int32_t s = ChampionHealBonus(champion->GetStrengthCurrent(), true);
    if (s == 0)
        return NO_AIRESULT;
    return AIResult(s, playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::Rapture() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    const std::int64_t draw = DrawCardScore(true, 1, 0, false, 0);
    // A poor draw is refused only while the champion has more than 0.3 of its health. At a ratio
    // of 0.25 the heal of 5 justifies the move even if the draw is worth 0.
    if (draw <= 1 && static_cast<double>(ChampionHealthRatio(playerOfTurn)) > 0.3)
        return NO_AIRESULT;
    return AIResult(
        clampToInt<std::int32_t>(static_cast<double>(draw + ChampionHealBonus(5, true))),
        playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::SageStaff() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    // Little healing is not worth the move: the champion must miss at least 3 health, and the
    // chosen ally must have at least 3 to give.
    if (!champion || champion->GetMissingHealth() <= 2)
        return NO_AIRESULT;
    AIResult r =
        BestTarget([this](const AIAttacker& a) { return HighestHealth(a); }, true, false, true, -1);
    const auto card = attackCardIn(r.targetSlot);
    if (r.score == 0 || !card || card->healthCurrent <= 2)
        return NO_AIRESULT;
    // HighestHealth served to rank the allies; the returned score is what healing by that ally's
    // current health is worth.
    r.score = ChampionHealBonus(card->healthCurrent, true);
    return r;
}

AIResult AIPlayer::Scavenge() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion || champion->GetMissingHealth() < 2)
        return NO_AIRESULT;
    // Ranks by strength, because the heal below uses it. Permanently protected cards rate 0.
    AIResult r =
        BestTarget([](const AIAttacker& a) { return a.protectPermanently ? 0 : strengthOf(a); },
                   false, true, true, -1);
    if (r.score > 0) {
        const auto card = attackCardIn(r.targetSlot);
        r.score = ChampionHealBonus(card ? card->GetStrengthCurrent() : 0, true);
    }
    return r;
}

AIResult AIPlayer::StealLife() {
    // Ranks the own allies by the damage they deal to their target, and the best must reach 3.
    AIResult r =
        BestTarget([](const AIAttacker& a) { return a.damagesTarget; }, true, false, true, -1);
    if (r.score < 3)
        return NO_AIRESULT;
    const auto card = attackCardIn(r.targetSlot);
    const AIAttacker* model = ModelOf(card.get());
    if (!model)
        return NO_AIRESULT;
    // The heal is rated from the model's damage, the same figure that ranked the ally, and
    // replaces the ranking value as the score.
    r.score = ChampionHealBonus(model->damagesTarget, true);
    return r;
}

}  // namespace qm
