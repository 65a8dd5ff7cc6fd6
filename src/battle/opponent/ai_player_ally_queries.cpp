// Counting and finding units on the board model, picking the best target for a measure, and
// checking whether a strength follow-up is still affordable this turn.
#include <algorithm>

#include "battle/opponent/ai_best_target.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/equipment.h"
#include "core/text/unicode_text.h"

namespace qm {

namespace {

// Whether the lower-case form of `text` holds `part`. Asked of every model the opponent builds:
// ASCII text is compared letter by letter without making its lower-case copy; other text makes
// the copy, as a letter beyond ASCII may lower to ASCII ones.
bool lowerHolds(std::string_view text, std::string_view part) {
    // The cast to unsigned matters where char is signed: a byte such as 0xC4 would then be
    // negative, pass as below 0x80 and send UTF-8 text down the ASCII path.
    if (!std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text::toLower(text).find(part) != std::string::npos;
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Only the letters of `text` are lowered, so a capital in `part` finds nothing. An empty
    // `part` matches at the start of non-empty text.
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&lower](char a, char b) { return lower(a) == b; }) != text.end();
}

// Each pointer is checked before the next is followed, so an empty slot or a card without a
// definition is simply not an ally. A champion fails on its card type.
bool holdsAlly(const CardSlotPtr& slot) {
    return slot && slot->card && slot->card->card && slot->card->card->cardType == CardType::ALLY;
}

}  // namespace

// Both comparisons are strict, so the first of equal candidates wins and the order of the list
// decides ties. A `returnRealValue` of -1 asks for the measure itself as the score; another value
// asks for that value plus the cost, with the measure used only to pick the slot.
AIResult ChooseBestTarget(const std::vector<std::pair<CardSlotPtr, std::int32_t>>& candidates,
                          bool maximum, std::int32_t returnRealValue, std::int32_t evaluationCost) {
    // The starting value is also a bar to pass: the highest must be above 0 and the lowest below
    // 99999. If no candidate passes, the slot stays null.
    std::int32_t best = maximum ? 0 : 99999;
    CardSlotPtr bestSlot;
    for (const auto& [slot, value] : candidates) {
        // Zero means "not a candidate" when the lowest is wanted: of 0, 7 and -2 the choice is -2,
        // and of 0 and 7 it is 7.
        if (maximum ? value > best : value < best && value != 0) {
            best = value;
            bestSlot = slot;
        }
    }
    if (returnRealValue == -1)
        return AIResult(best, bestSlot);
    // This holds for the lowest value too: a chosen -3 gives no result here, though with -1 it
    // would be returned as it is.
    if (best <= 0)
        return NO_AIRESULT;
    // The sum is made in 64 bits, so two large 32-bit numbers can't overflow before wrapScore gets
    // them. A real value of 30 at a cost of 20 is passed on as 50.
    return AIResult(wrapScore(std::int64_t{returnRealValue} + evaluationCost), bestSlot);
}

// The result keeps the order of the side's slots. Allies without a model are left out, so callers
// may dereference ModelOf for each slot returned; several methods here do so without a check. An
// unset filter lets every modelled ally through.
SlotList AIPlayer::GetAllies(GameUser* side, const AllyFilter& filter) {
    SlotList allies;
    if (!side)
        return allies;
    for (const CardSlotPtr& slot : side->slots) {
        if (!holdsAlly(slot))
            continue;
        const AIAttacker* entry = ModelOf(slot->card.get());
        if (entry && (!filter || filter(*entry)))
            allies.push_back(slot);
    }
    return allies;
}

SlotList AIPlayer::AllAllies(GameUser* side) {
    return GetAllies(side, nullptr);
}

// Only the position of `initPoint` counts, so it may be an empty slot.
SlotList AIPlayer::GetAdjacentAllies(GameUser* side, const CardSlotPtr& initPoint,
                                     const AllyFilter& filter) {
    SlotList adjacent;
    if (!initPoint)
        return adjacent;
    for (const CardSlotPtr& slot : GetAllies(side, filter))
        if (slot->isAdjacent(*initPoint))
            adjacent.push_back(slot);
    return adjacent;
}

CardSlotPtr AIPlayer::FindAlly(GameUser* side, const AllyFilter& filter) {
    const SlotList allies = GetAllies(side, filter);
    return allies.empty() ? nullptr : allies.front();
}

// The filter sees each ally together with the model of whatever stands in the slot of the same
// number on the other side, or null if that slot has no card or its card no model. It is called
// without a test for being set, so it must not be empty.
CardSlotPtr AIPlayer::FindAlly(GameUser* side, const AllyPairFilter& pairFilter) {
    const GameUser* other = EnemyOfGameUser(side);
    for (const CardSlotPtr& slot : AllAllies(side)) {
        const CardSlotPtr opposite = fieldSlotAt(other, slot->slot);
        const AIAttacker* facing =
            opposite && opposite->card ? ModelOf(opposite->card.get()) : nullptr;
        if (pairFilter(*ModelOf(slot->card.get()), facing))
            return slot;
    }
    return nullptr;
}

// Unlike FindAlly this doesn't ask for the card type, so the champion can be the answer, and it
// stops at the first match without building a list.
CardSlotPtr AIPlayer::FindUnit(GameUser* side, const AllyFilter& filter) {
    if (!side)
        return nullptr;
    for (const CardSlotPtr& slot : side->slots) {
        if (!slot || !slot->card)
            continue;
        const AIAttacker* entry = ModelOf(slot->card.get());
        if (entry && (!filter || filter(*entry)))
            return slot;
    }
    return nullptr;
}

// Works on the scratch health and shield, the predicted state, and not on the card's current
// health. A unit already at 0 or less can't be killed again, so it gives false for any damage.
bool AIPlayer::WillKillAlly(const AIAttacker& entry, std::int32_t damage) {
    if (entry.scratchHealth <= 0)
        return false;
    return CalculateDamage(entry, damage, entry.scratchShield) >= entry.scratchHealth;
}

// Each ally that would be hit counts one, and a kill counts one more: two useful, unprotected
// allies of which one dies make 3. Despite the name, `side` may be either side, as the area damage
// rows pass both.
std::int32_t AIPlayer::DamageEnemiesCount(GameUser* side, std::int32_t damage) {
    std::int32_t count = 0;
    for (const CardSlotPtr& slot :
         GetAllies(side, [](const AIAttacker& e) { return e.useful && !e.protect; })) {
        ++count;
        if (WillKillAllyImmediately(*ModelOf(slot->card.get()), damage))
            ++count;
    }
    return count;
}

CardSlotPtr AIPlayer::FindGuardToBlockAlly(GameUser* side, const AIAttacker& minionToBlock,
                                           bool makeSureItSurvives) {
    return FindAlly(side, [&](const AIAttacker& e) {
        // A guard that the minion gets past blocks nothing, so GetsPassed is asked of the minion
        // with this guard as its argument.
        return e.guard && !minionToBlock.GetsPassed(e) &&
               (!makeSureItSurvives || e.WillSurviveUntilNextTurn());
    });
}

AIResult AIPlayer::BestTarget(const AllyMeasure& evaluateCard, bool friendlies,
                              bool ignoreProtected, bool maximum, std::int32_t returnRealValue) {
    std::vector<std::pair<CardSlotPtr, std::int32_t>> candidates;
    const GameUser* side = friendlies ? playerOfTurn : enemyOfTurn;
    if (side) {
        for (const CardSlotPtr& slot : side->slots) {
            // Slot 0, the champion's, is left out by its number; the card type is not checked
            // here.
            if (!slot || slot->slot == 0 || !slot->card || !IsTargetValid(slot, friendlies))
                continue;
            const AIAttacker* entry = ModelOf(slot->card.get());
            if (!entry)
                continue;
            // A protected unit gets 0 without being measured. ChooseBestTarget picks 0 neither as
            // highest nor as lowest, so such a unit stays in the list but can't win.
            candidates.emplace_back(slot,
                                    ignoreProtected && entry->protect ? 0 : evaluateCard(*entry));
        }
    }
    return ChooseBestTarget(candidates, maximum, returnRealValue, data ? data->cost : 0);
}

CardSlotPtr AIPlayer::BestForLoki() {
    CardSlotPtr best;
    std::int32_t bestWorth = 0;
    const auto targetable = [](const AIAttacker& e) { return e.CanBeTargeted(); };
    // The side whose turn it is comes first and only a greater worth replaces the best, so on a
    // tie its own ally is taken. The test for a null best lets the first ally in whatever its
    // worth.
    for (GameUser* side : {playerOfTurn, enemyOfTurn}) {
        for (const CardSlotPtr& slot : GetAllies(side, targetable)) {
            const Card& definition = *slot->card->card;
            const std::int32_t worth = definition.mana + definition.getRarityLevel();
            if (!best || worth > bestWorth) {
                best = slot;
                bestWorth = worth;
            }
        }
    }
    return best;
}

bool AIPlayer::CanAlsoPlayCardOrBloodAbility(std::string_view name) {
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion)
        return false;
    std::int64_t mana = champion->manaCurrent;
    std::int64_t blood = champion->skillCurrent;
    // The card under evaluation is treated as already paid for, in mana and in blood. With 3 mana
    // and an evaluated cost of 2, only follow-ups costing 1 or less remain.
    if (data) {
        if (const CardInstancePtr evaluated = data->currentCard()) {
            mana -= evaluated->manaCost;
            blood -= evaluated->bloodCost;
        }
    }
    for (const CardSlotPtr& slot : playerOfTurn->cardsInHand)
        if (slot && slot->card && slot->card->card && slot->card->card->name == name &&
            slot->card->manaCost <= mana)
            return true;
    for (const auto& equipment : champion->equipmentInstances) {
        // Locked, passive or used equipment of the right name is passed over, and the first
        // playable one settles the answer.
        if (!equipment || !equipment->equipment || equipment->equipment->name != name ||
            !CanPlay(*equipment))
            continue;
        return blood >= equipment->bloodCost && CanPlaySpecificBloodAbility(name);
    }
    return false;
}

bool AIPlayer::CanAlsoPlayCardsOrBloodAbilities(std::span<const std::string_view> names) {
    // Each name is held against the full remaining mana and blood, so true means that one of them
    // can be played, not all together. An empty list gives false.
    return std::any_of(names.begin(), names.end(), [this](std::string_view name) {
        return CanAlsoPlayCardOrBloodAbility(name);
    });
}

bool AIPlayer::CanBuffStrengthFirst() {
    return CanAlsoPlayCardsOrBloodAbilities(STRENGTH_BUFFING_CARDS);
}

bool AIPlayer::CanFollowUpWithStrengthBasedEffect() {
    return CanAlsoPlayCardsOrBloodAbilities(STRENGTH_BASED_CARDS);
}

bool AIPlayer::CanPlaySpecificBloodAbility(std::string_view name) {
    // Only Foresight has a condition of its own: it is refused when the draw score is below zero.
    return !(name == "Foresight" && DrawCardScore(true, 1, 0, false, 0) < 0);
}

// The blood price is not part of this check; a caller that cares about it has to compare it.
bool AIPlayer::CanPlay(const EquipmentInstance& equipment) {
    return !equipment.locked && equipment.equipment && !equipment.equipment->passive &&
           equipment.isAvailable(gameInstance ? gameInstance->actualTurn : 0);
}

bool AIPlayer::HasStrengthBasedAbilities() {
    if (!playerOfTurn)
        return false;
    const auto champion = playerOfTurn->champion();
    // Asks only whether such an effect is at hand; mana and blood are ignored, unlike in
    // CanFollowUpWithStrengthBasedEffect.
    return std::any_of(
        STRENGTH_BASED_CARDS.begin(), STRENGTH_BASED_CARDS.end(), [&](std::string_view name) {
            if (playerOfTurn->FindCardInHand(name))
                return true;
            return champion &&
                   std::any_of(champion->equipmentInstances.begin(),
                               champion->equipmentInstances.end(), [&](const auto& equipment) {
                                   return equipment && equipment->equipment &&
                                          equipment->equipment->name == name && CanPlay(*equipment);
                               });
        });
}

std::string AIPlayer::GetEvaulatedCardName() {
    const CardInstancePtr card = data ? data->currentCard() : nullptr;
    return card && card->card ? card->card->name : std::string("<null>");
}

bool AIPlayer::OfType(const CardInstance& card, std::string_view spec) {
    // An empty specification is of no type, not even the empty one. `spec` has to be in lower
    // case.
    return !card.specification.empty() && lowerHolds(card.specification, spec);
}

bool AIPlayer::OfRealm(const CardInstance& card, std::string_view realm) {
    return card.card && card.card->ContainsLore(realm);
}

std::string AIPlayer::manaCostString(const CardInstance& card) {
    return "(" + std::to_string(card.manaCost) + ")";
}

std::string AIPlayer::strengthHealthString(const CardInstanceAttack& card) {
    return std::to_string(card.GetStrengthCurrent()) + "/" + std::to_string(card.healthCurrent);
}

std::string AIPlayer::colorizedStrengthHealthString(const CardInstanceAttack& card) {
    return AIConfig::colorize(card.IsAtMaxHealth() ? AIConfig::white() : AIConfig::red(),
                              strengthHealthString(card));
}

}  // namespace qm
