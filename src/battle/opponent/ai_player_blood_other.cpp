// Valuations of the blood abilities that summon tokens, make room or mana for allies, draw
// cards, trade blood and mana, or sacrifice and transform own allies.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "battle/flow/game_engine.h"
#include "battle/opponent/ai_handler_results.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/card.h"
#include "core/services/numeric.h"

namespace qm {
namespace {

using ai_handlers::priceOf;
using ai_handlers::whenPositive;

// The cards in the side's hand that pass the test.
template <class Test>
std::int32_t countHandCards(const GameUser* side, Test test) {
    // A null side counts as zero, and the test sees only instances whose definition is present, so
    // the lambdas may read c.card without a check.
    std::int32_t n = 0;
    if (side)
        for (const CardSlotPtr& slot : side->cardsInHand)
            if (slot && slot->card && slot->card->card && test(*slot->card))
                ++n;
    return n;
}

std::int32_t allyCardsInHand(const GameUser* side) {
    return countHandCards(side,
                          [](const CardInstance& c) { return c.card->cardType == CardType::ALLY; });
}

// A missing side or champion reads as 0 mana, which sends callers down their low-mana branches
// instead of failing.
std::int32_t manaOf(const GameUser* side) {
    const auto champion = side ? side->champion() : nullptr;
    return champion ? champion->manaCurrent : 0;
}

// Opposing allies that a ground token cannot block.
bool outOfReach(const AIAttacker& o) {
    return o.frozen || o.flight || o.stealth;
}

}  // namespace

// Token summons.

std::int32_t AIPlayer::FlightOfTheValkyrieSummonBonus(const AIAttacker& o) {
    // The first term is widened to 64 bits so that the addition happens before clampToInt narrows
    // the total. A tough opponent is rated for 6 damage instead of 3.
    const std::int64_t b =
        std::int64_t{defaultBonus(o, false, true, false, false, false, false, false, false, 1)} +
        DamageMinionScore(o, o.tough ? 3 : 6, false);
    return clampToInt<std::int32_t>(static_cast<double>(b));
}

AIResult AIPlayer::FalconCrest() {
    return Summon("Spirit Falcon", [this](const AIAttacker& o) {
        return defaultBonus(o, false, true, true, false, false, false, false, false, 1);
    });
}

AIResult AIPlayer::SculptSand() {
    return Summon("Golem", {});
}

AIResult AIPlayer::AvatarOfTorment() {
    // Score and target come from Summon, and only the target is replaced below. A result without a
    // target is left alone, so a failed summon does not turn into a move.
    AIResult r = Summon("Tartarus", {});
    // The ability itself is aimed at any legal slot, not at the token's lane.
    if (r.hasTarget())
        r.targetSlot = GetAnyValidTarget();
    return r;
}

AIResult AIPlayer::Creation() {
    return Summon("Infernal Megasoul", {});
}

AIResult AIPlayer::Eruption() {
    return Summon("Lavamancer", [](const AIAttacker& o) -> std::int32_t {
        // Reach is tested first, so a flying opponent with 2 damage per turn gives -9, not 6.
        // Damage of 1 or 2 rates 6; other values, 0 included, rate 3.
        if (outOfReach(o))
            return -9;
        return o.damagePerTurn == 1 || o.damagePerTurn == 2 ? 6 : 3;
    });
}

AIResult AIPlayer::ArcaneConstruction() {
    return Summon("Arcane Construct", {});
}

AIResult AIPlayer::FlightOfTheValkyrie() {
    return Summon("Griffon",
                  [this](const AIAttacker& o) { return FlightOfTheValkyrieSummonBonus(o); });
}

AIResult AIPlayer::HorrorSpawn() {
    return Summon("Abomination", {});
}

AIResult AIPlayer::Incubate() {
    return Summon("Petrified Egg",
                  [](const AIAttacker& o) -> std::int32_t { return outOfReach(o) ? -9 : 2; });
}

AIResult AIPlayer::WarCountenance() {
    return Summon("Golem", [this](const AIAttacker& o) {
        // One extra point for an opponent with 1 to 4 predicted health that has neither evade nor
        // protect.
        const bool fragile = !o.evade && !o.protect && o.scratchHealth > 0 && o.scratchHealth < 5;
        return defaultBonus(o, false, false, false, false, false, false, false, false, 1) +
               (fragile ? 1 : 0);
    });
}

AIResult AIPlayer::PortalOfOlympus() {
    return Summon("", {});
}

// Room and mana for allies from the hand.

AIResult AIPlayer::SummonPets() {
    // Signed on purpose: allies in hand can push the score below zero, which an unsigned size
    // would wrap into a huge value.
    const auto empty = static_cast<std::int64_t>(emptySlots.size());
    if (empty == 0)
        return NO_AIRESULT;
    // Each ally in hand cancels one free slot. Two free slots, no ally in hand and a price of 13
    // give 12 + 13 = 25; one free slot and one ally give 0, which is no move.
    const std::int64_t s =
        6 * empty - 6 * allyCardsInHand(playerOfTurn) + (empty > 1 ? priceOf(data) : 0);
    return whenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::PharoahsNeedle() {
    const auto empty = static_cast<std::int64_t>(emptySlots.size());
    if (empty == 0)
        return NO_AIRESULT;
    // Here the price is given back even for a single free slot, and an ally in hand takes away
    // only half of a slot's 10. One free slot and one ally at price 13 give 13 + 10 - 5 = 18.
    const std::int64_t s = priceOf(data) + 10 * empty - 5 * allyCardsInHand(playerOfTurn);
    return whenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::AegisOfTheAmazon() {
    const auto empty = static_cast<std::int64_t>(emptySlots.size());
    if (empty == 0 || !playerOfTurn)
        return NO_AIRESULT;
    // Counts the slot objects that exist, whether or not they hold a card, so the total stays the
    // same while the field fills.
    const auto slots = static_cast<std::int64_t>(
        std::count_if(playerOfTurn->slots.begin(), playerOfTurn->slots.end(),
                      [](const CardSlotPtr& slot) { return slot != nullptr; }));
    // The product favours a half-filled field. With 7 slots, 6 free ones give 10 * 6 * 2 = 120, 4
    // give 10 * 4 * 4 = 160 and 1 gives 10 * 1 * 7 = 70.
    return AIResult(clampToInt<std::int32_t>(static_cast<double>(10 * empty * (slots - empty + 1))),
                    GetAnyValidTarget());
}

AIResult AIPlayer::BruteForce() {
    if (emptySlots.empty() || !playerOfTurn)
        return NO_AIRESULT;
    // Mana costs are read from the card instances, so a changed cost counts. One beast that costs
    // nothing is enough to set anyFree.
    std::int64_t count = 0;
    std::int64_t totalMana = 0;
    bool anyFree = false;
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand) {
        if (!slot || !slot->card || !slot->card->card || !OfType(*slot->card, "beast"))
            continue;
        ++count;
        totalMana += slot->card->manaCost;
        anyFree = anyFree || slot->card->manaCost == 0;
    }
    if (count == 0)
        return NO_AIRESULT;
    // The zero count was refused above, so the division is defined. The fraction is dropped: costs
    // 3 and 4 average 3.5 and count as 3.
    const auto average =
        clampToInt<std::int32_t>(static_cast<float>(totalMana) / static_cast<float>(count));
    // The extra 20 applies only when every beast in hand costs mana. Costs 0 and 4 give an average
    // of 2 and no extra.
    return whenPositive(std::int64_t{MANA_VALUE} * average + (anyFree ? 0 : 20),
                        GetAnyValidTarget());
}

AIResult AIPlayer::Mutate() {
    // countHandCards returns 0 for a null side, so passing the zero check below also proves that
    // playerOfTurn may be dereferenced.
    const std::int32_t allies = allyCardsInHand(playerOfTurn);
    if (allies == 0)
        return NO_AIRESULT;
    return AIResult(15 * allies, playerOfTurn->GetChampionSlot());
}

// Cards.

AIResult AIPlayer::ChannelInsight() {
    return whenPositive(GainCardScore(true, 2, 0), GetAnyValidTarget());
}

AIResult AIPlayer::RingOfInsight() {
    return whenPositive(DrawCardScore(true, 1, 0, false, 0), GetAnyValidTarget());
}

AIResult AIPlayer::ScrollOfInsight() {
    // The draw is judged before the bonus of 10 is added; otherwise the bonus would carry a draw
    // that is worth almost nothing. The lowest accepted score is therefore 12.
    const std::int64_t draw = DrawCardScore(true, 1, 0, false, 0);
    if (draw < 2 || !playerOfTurn)
        return NO_AIRESULT;
    return whenPositive(draw + 10, playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::HeroOfTheHighlands() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    // The last free hand slot is acceptable only while the field still has room. With two or more
    // free hand slots a full field does not matter.
    const std::int32_t free = playerOfTurn->CountFreeHandSlots();
    if (free == 0 || (free == 1 && emptySlots.empty()))
        return NO_AIRESULT;
    // With one free hand slot the score depends on mana up to 6: 4 mana gives price - 3 and 6
    // gives price + 3, while 7 returns to price + 5. The result is not filtered, so a negative
    // score still names a target.
    std::int64_t s = std::int64_t{priceOf(data)} + 5;
    const std::int32_t mana = manaOf(playerOfTurn);
    if (free == 1 && mana <= 6)
        s = std::int64_t{priceOf(data)} + 3LL * mana - 15;
    return AIResult(clampToInt<std::int32_t>(static_cast<double>(s)), GetAnyValidTarget());
}

// Valued as up to two hand cards of 3 mana that deal 5 damage each.
AIResult AIPlayer::RideTheLightning() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    const std::int32_t free = playerOfTurn->CountFreeHandSlots();
    const std::int32_t bolts = std::min(free, 2);
    if (bolts <= 0)
        return NO_AIRESULT;
    const std::int32_t mana = manaOf(playerOfTurn);
    if (mana <= 2)
        return NO_AIRESULT;
    if (countHandCards(playerOfTurn,
                       [](const CardInstance& c) { return c.card->name == "Thunderbolt"; }) > 0)
        return NO_AIRESULT;
    // Mana beyond what the bolts cost is ignored, and the division below rounds down. Two bolts
    // with 7 mana use 6 and both can be played; with 4 mana only one can, for 5 damage.
    const std::int32_t usable = std::min(mana, 3 * bolts);
    const std::int32_t playable = usable / 3;
    const auto enemyChampion = enemyOfTurn ? enemyOfTurn->champion() : nullptr;
    const AIAttacker* enemy = ModelOf(enemyChampion);
    // The kill is tested before the single-slot refusal below, so one bolt is still proposed when
    // its 5 damage is enough.
    if (enemy && 5 * playable >= enemy->scratchHealth)
        return AIResult(WIN_SCORE, playerOfTurn->GetChampionSlot());
    if (free == 1)
        return NO_AIRESULT;
    // Two free hand slots and 7 mana give 14 * 2 + 2 * (6 + 2) = 44. A field with fewer than two
    // empty slots adds 10.
    const std::int32_t s = 14 * bolts + 2 * (usable + free) + (emptySlots.size() < 2 ? 10 : 0);
    return AIResult(s, playerOfTurn->GetChampionSlot());
}

// Mana and blood.

AIResult AIPlayer::Diplomacy() {
    const auto active = [](const AIAttacker& a) { return a.usefulAttacker && !a.frozen; };
    // Frozen allies are left out of this comparison but still count towards the mana below. The
    // sizes are made signed because the own side may have more active allies.
    const auto enemies = static_cast<std::int64_t>(GetAllies(enemyOfTurn, active).size());
    const auto own = static_cast<std::int64_t>(GetAllies(playerOfTurn, active).size());
    const auto all = AllAllies(enemyOfTurn).size() + AllAllies(playerOfTurn).size();
    const std::int64_t s =
        std::int64_t{GainManaScore(static_cast<std::int32_t>(all))} + 8 * (enemies - own);
    return whenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::FeatherOfMaat() {
    return GainManaForBlood(4);
}

AIResult AIPlayer::ArcaneInfusion() {
    return GainManaForBlood(2);
}

AIResult AIPlayer::SiphonMana() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    // The mana gained is weighed against 2 damage to the own champion, so the move disappears once
    // that damage costs as much as the mana is worth.
    const std::int64_t s =
        std::int64_t{GainManaScore(2)} - DamageChampionScore(playerOfTurn, 2, true);
    return whenPositive(s, playerOfTurn->GetChampionSlot());
}

AIResult AIPlayer::HarnessTheSource() {
    const std::int32_t priced =
        countHandCards(playerOfTurn, [](const CardInstance& c) { return c.manaCost > 0; });
    if (priced == 0)
        return NO_AIRESULT;
    return AIResult(MANA_VALUE * priced, GetAnyValidTarget());
}

AIResult AIPlayer::BloodHarvest() {
    const std::int32_t s = GainLoseBloodScore(-99, false);
    if (s == 0 || !enemyOfTurn)
        return NO_AIRESULT;
    return AIResult(s, enemyOfTurn->GetChampionSlot());
}

AIResult AIPlayer::Defile() {
    const std::int32_t s = GainLoseBloodScore(-1, false);
    if (s <= 0 || !enemyOfTurn)
        return NO_AIRESULT;
    return AIResult(s, enemyOfTurn->GetChampionSlot());
}

AIResult AIPlayer::Mischief() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    // Without a battle the gain reads as 0, neither branch below applies and the score is just the
    // price.
    const std::int32_t gained = gameInstance ? GameEngine::GetManaGainedAtRound(*gameInstance) : 0;
    const std::int32_t hand = enemyOfTurn ? enemyOfTurn->SizeOfHand() : 0;
    std::int32_t c = 0;
    // At a gain of 2 to 4 only an empty enemy hand earns the 20. From 9 on, the hand breaks even
    // at 3 cards: 2 cards give -4 and 5 give 8. Gains of 5 to 8 change nothing.
    if (gained >= 2 && gained <= 4 && hand == 0)
        c = 20;
    else if (gained >= 9)
        c = 4 * hand - 12;
    return AIResult(priceOf(data) + c, playerOfTurn->GetChampionSlot());
}

// Sacrifice and transformation.

AIResult AIPlayer::DeathHarvest() {
    const auto reward = [this](const CardInstanceAttack& c) { return DeathHarvestReward(c); };
    // The same reward rates both sides. The comparison below is strict, so a tie goes to the enemy
    // result.
    const AIResult own = SacrificeForReward(reward, true);
    const AIResult enemy = SacrificeForReward(reward, false);
    const AIResult& r = own.score > enemy.score ? own : enemy;
    return r.score > 0 ? r : NO_AIRESULT;
}

// The sacrificed ally's strength strikes every enemy ally.
AIResult AIPlayer::UnholySacrifice() {
    return SacrificeForReward(
        [this](const CardInstanceAttack& c) {
            return DamageEnemies(c.GetStrengthCurrent(), false, false, {}, nullptr);
        },
        true);
}

AIResult AIPlayer::SoulAmulet() {
    return Transform(2);
}

// Fixed valuations.

AIResult AIPlayer::Trigger() {
    return AIResult(1000, GetAnyValidTarget());
}

AIResult AIPlayer::BreakingWheel() {
    // No board makes this ability worth a move.
    return NO_AIRESULT;
}

AIResult AIPlayer::Riddle() {
    const auto own = playerOfTurn ? playerOfTurn->champion() : nullptr;
    const auto enemy = enemyOfTurn ? enemyOfTurn->champion() : nullptr;
    if (!own || !enemy || enemy->protect)
        return NO_AIRESULT;
    // A contest needs allies on both sides, an enemy champion with strength and a card in the
    // enemy hand. Without one, the default valuation is reached only with at least 10 skillCurrent
    // on the own champion.
    const bool contest = !AllAllies(playerOfTurn).empty() && !AllAllies(enemyOfTurn).empty() &&
                         enemy->GetStrengthCurrent() != 0 && !enemyOfTurn->IsHandEmpty();
    if (!contest && own->skillCurrent < 10)
        return NO_AIRESULT;
    return DefaultBloodAbilityImplementation();
}

}  // namespace qm
