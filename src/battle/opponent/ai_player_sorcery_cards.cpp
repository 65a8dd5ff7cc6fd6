/*
 * Values the sorceries whose worth lies in cards, mana, blood and healing rather than in damage.
 * Each handler adds up points from shared helpers such as DrawCardScore and GainManaScore and
 * returns them with a target slot, or returns NO_AIRESULT when the cast is not worth it. Handlers
 * take no arguments: they work from playerOfTurn, enemyOfTurn, emptySlots and the evaluation data
 * of the card being valued, which has to be set up before the call. BloodRite also runs other
 * handlers, and brackets each with a push and a pop of that data.
 */
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/equipment.h"

namespace qm {

namespace {

// The current mana cost of the card being valued.
std::int32_t valuedManaCost(const std::optional<AIEvaluationData>& data) {
    // Without evaluation data or a current card the cost counts as 0.
    const CardInstancePtr card = data ? data->currentCard() : nullptr;
    return card ? card->manaCost : 0;
}

// The closing of the resource valuations: worth casting only above 0.
AIResult castWhenPositive(std::int32_t score, CardSlotPtr target) {
    // Callers work out the target while passing it in, so it is looked up even when the score then
    // refuses the cast.
    return score > 0 ? AIResult(score, std::move(target)) : NO_AIRESULT;
}

CardSlotPtr championSlot(const GameUser* side) {
    return side ? side->GetChampionSlot() : nullptr;
}

}  // namespace

// Measures.

float AIPlayer::OrderCardsRatio(const CardList& pile) {
    // An empty pile would otherwise divide 0 by 0.
    if (pile.empty())
        return 0.0f;
    // Null entries are not Order cards but still count in the size; one Order card among four
    // gives 0.25.
    const auto order = std::count_if(pile.begin(), pile.end(), [](const CardInstancePtr& card) {
        return card && card->HasSpecification("Order");
    });
    return static_cast<float>(order) / static_cast<float>(pile.size());
}

// The part these draws have in all draws, times the share of Order cards in the own pile: 1 draw
// of 3 with half the pile Order gives about 0.17. Zero draws in total give 0, which also avoids
// dividing by zero.
float AIPlayer::CalculateWeigth(const CardList&, std::int32_t draws, std::int32_t totalDraws) {
    if (draws <= 0 || totalDraws <= 0 || !playerOfTurn)
        return 0.0f;
    return static_cast<float>(draws) / static_cast<float>(totalDraws) *
           OrderCardsRatio(playerOfTurn->pileCards);
}

// Handlers.

AIResult AIPlayer::BloodRite() {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion)
        return NO_AIRESULT;
    const std::int32_t turn = gameInstance ? gameInstance->actualTurn : 0;
    std::int32_t best = -1;
    bool found = false;
    for (const EquipmentPtr& bloodAbility : champion->equipmentInstances) {
        // Only unlocked, active abilities that can no longer be used this turn qualify, and the
        // champion needs one blood more than their cost: a cost of 2 takes at least 3.
        if (!bloodAbility || !bloodAbility->equipment || bloodAbility->locked ||
            bloodAbility->equipment->passive || bloodAbility->isAvailable(turn) ||
            bloodAbility->bloodCost + 1 > champion->skillCurrent)
            continue;
        const auto entry = equipmentMethods.find(bloodAbility->equipment->name);
        if (entry == equipmentMethods.end())
            continue;
        // Makes the ability the card being valued, so its handler and data->cost refer to it. The
        // cost has to be read before the pop brings back the sorcery's own data.
        PushEvaluationDataToStack(bloodAbility);
        const AIResult r = (this->*entry->second)();
        // Taken in 64 bits so the difference cannot overflow; it is capped to 32 bits below.
        const std::int64_t d = std::int64_t{r.score} - data->cost;
        PopEvaluationDataFromStack();
        if (d > 0) {
            found = true;
            best = std::max<std::int32_t>(
                best, static_cast<std::int32_t>(std::min<std::int64_t>(d, INT32_MAX)));
        }
    }
    if (!found)
        return NO_AIRESULT;
    return AIResult(best, GetAnyValidTarget());
}

AIResult AIPlayer::ByLightsGrace() {
    const std::int32_t score = GainLoseBloodScore(4, true);
    return score == 0 ? NO_AIRESULT : AIResult(score, GetAnyValidTarget());
}

AIResult AIPlayer::DailyDevotion() {
    std::int32_t score = GainLoseBloodScore(1, true);
    bool otherPlay = false;
    if (playerOfTurn)
        for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
            if (slot && slot->card && slot->card->card &&
                slot->card->card->name != "Daily Devotion" && isPlayable(*slot->card)) {
                otherPlay = true;
                break;
            }
    if (!otherPlay)
        UpdateScore(score, BonusEnum::DAILY_DEVOTION_ONLY_MOVE);
    return score < 2 ? NO_AIRESULT : AIResult(score, championSlot(playerOfTurn));
}

AIResult AIPlayer::FarSight() {
    return castWhenPositive(DrawCardScore(true, 2, valuedManaCost(data), false, 0),
                            championSlot(playerOfTurn));
}

AIResult AIPlayer::FourLeafClover() {
    // The draw decides alone: if it is worth nothing, the mana, blood and healing below cannot
    // rescue the cast.
    const std::int32_t d = DrawCardScore(true, 1, 0, false, 0);
    if (d <= 0)
        return NO_AIRESULT;
    std::int32_t score = d;
    UpdateScore(score, GainManaScore(1));
    UpdateScore(score, GainLoseBloodScore(1, true));
    UpdateScore(score, ChampionHealBonus(5, true));
    return AIResult(score, GetAnyValidTarget());
}

AIResult AIPlayer::GaiasBlessing() {
    std::int32_t score = GainCardScore(true, 3, valuedManaCost(data));
    // Added before the check, so the healing can make up for a poor card score.
    UpdateScore(score, ChampionHealBonus(16, true));
    return castWhenPositive(score, GetAnyValidTarget());
}

AIResult AIPlayer::MagicScroll() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    // 99 stands for an empty slot, so an empty hand leaves it unchanged.
    std::int32_t low = 99;
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
        low = std::min(low, slot && slot->card ? slot->card->manaCost : 99);
    // A free card in hand is better played than drawn past.
    if (low == 0)
        return NO_AIRESULT;
    // Starts from the card's own price: a price of 20 and a draw worth 15 give 20 + 15 - 12 = 23.
    std::int32_t s = data ? data->cost : 0;
    UpdateScore(s, DrawCardScore(true, 1, 0, false, 0) - 12);
    std::int32_t scrolls = 0;
    // Scrolls are counted only at the lowest cost in hand. Two or more take off 5 when that cost
    // is under 4, otherwise 15.
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
        if (slot && slot->card && slot->card->card && slot->card->manaCost == low &&
            slot->card->card->name == "Magic Scroll")
            ++scrolls;
    if (scrolls > 1)
        s -= low < 4 ? 5 : 15;
    return castWhenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::ManaOrb() {
    if (valuedManaCost(data) > 0)
        return NO_AIRESULT;
    const std::int32_t score = GainManaScore(1);
    return score == 0 ? NO_AIRESULT : AIResult(score, GetAnyValidTarget());
}

AIResult AIPlayer::ManaRot() {
    const std::int32_t cards = enemyOfTurn ? enemyOfTurn->SizeOfHand() : 0;
    return cards == 0 ? NO_AIRESULT : AIResult(5 * cards, GetAnyValidTarget());
}

AIResult AIPlayer::MonasticDevotion() {
    return AIResult(80, championSlot(playerOfTurn));
}

AIResult AIPlayer::PaganHarvest() {
    CardInstancePtr discarded;
    // Finds the cheapest ally in hand, the first one on a tie. If it is free the cast is refused,
    // even with dearer allies beside it.
    if (playerOfTurn)
        for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
            if (slot && slot->card && slot->card->isAlly() &&
                (!discarded || slot->card->manaCost < discarded->manaCost))
                discarded = slot->card;
    if (!discarded || discarded->manaCost <= 0)
        return NO_AIRESULT;
    std::int32_t s = GainLoseBloodScore(discarded->HasSpecification("Beast") ? 3 : 2, true);
    UpdateScore(s, DiscardCardScore(true, false));
    UpdateScore(s, -3 * std::int64_t{discarded->card->getRarityLevel()});
    return castWhenPositive(s, GetAnyValidTarget());
}

AIResult AIPlayer::RestoreOrder() {
    if (!playerOfTurn)
        return NO_AIRESULT;
    const CardList& pile = playerOfTurn->pileCards;
    // Up to three draws, limited by room in hand; d of them can come from the pile. With two
    // cards, one of them Order, and room for three, the weight is 2/3 * 0.5 + 1/3 * 0.5 = 0.5. A
    // full hand makes t 0 and the weight 0.
    const std::int32_t t = std::min(3, playerOfTurn->CountFreeHandSlots());
    const std::int32_t d = std::min(static_cast<std::int32_t>(pile.size()), t);
    const std::int32_t a = DrawCardScore(true, t, 0, false, 0);
    const float weight = CalculateWeigth(pile, d, t) + CalculateWeigth(pile, t - d, t);
    return castWhenPositive(static_cast<std::int32_t>(weight * static_cast<float>(a)),
                            GetAnyValidTarget());
}

AIResult AIPlayer::ThoughtMist() {
    const SlotList allies = AllAllies(playerOfTurn);
    std::int32_t score = GainManaScore(static_cast<std::int32_t>(allies.size()));
    for (const CardSlotPtr& slot : allies) {
        const AIAttacker* model = slot ? ModelOf(slot->card.get()) : nullptr;
        // Those that would attack lose their attack to the mist.
        if (model && model->usefulAttacker && !model->frozen)
            score -= 10;
    }
    return castWhenPositive(score, GetAnyValidTarget());
}

AIResult AIPlayer::Transmute() {
    // When cast from hand, a single card there is the sorcery itself, with nothing left to spend
    // the mana on.
    if (playerOfTurn && playerOfTurn->SizeOfHand() == 1)
        return NO_AIRESULT;
    std::int32_t score = GainLoseBloodScore(-1, true);
    UpdateScore(score, GainManaScore(2));
    return castWhenPositive(score, championSlot(playerOfTurn));
}

AIResult AIPlayer::VoidGrasp() {
    const std::int32_t allies =
        playerOfTurn ? static_cast<std::int32_t>(std::count_if(
                           playerOfTurn->graveyard.begin(), playerOfTurn->graveyard.end(),
                           [](const CardInstancePtr& card) { return card && card->isAlly(); }))
                     : 0;
    if (allies == 0)
        return NO_AIRESULT;
    // More than two allies in the graveyard add nothing: five count as 2.
    std::int32_t score = DrawCardScore(true, std::min(2, allies), valuedManaCost(data), true, 0);
    UpdateScore(score, DiscardCardScore(true, true));
    return castWhenPositive(score, GetAnyValidTarget());
}

AIResult AIPlayer::Wish() {
    // With a price of 40 the result is 45 with room in hand, 35 with a full hand but a free field
    // slot, and 30 when both are full.
    const std::int32_t cost = data ? data->cost : 0;
    std::int32_t score = cost - 5;
    if (playerOfTurn && !playerOfTurn->IsHandFull())
        score = cost + 5;
    else if (emptySlots.empty())
        score = cost - 10;
    return AIResult(score, championSlot(playerOfTurn));
}

}  // namespace qm
