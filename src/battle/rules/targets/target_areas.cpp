/*
 * Narrows a list of candidate slots to the ones an ability hits, with one class per targeting
 * rule. TargetAreaFactory picks the class for a TargetAreaType, and its FilterValidTargets appends
 * the chosen slots to destinationList without clearing it. The rules start from the initial slot,
 * from what a card or side remembers, or from a value compared across the candidates. The random
 * and the lowest or highest rules finish in pickOne, which uses the battle's random generator. The
 * two "others" rules also erase entries from the sourceList they are given.
 */
#include "battle/rules/targets/target_areas.h"

#include <algorithm>

#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// Compares card ids, not slots, so a field slot and a special slot holding the same card match. An
// empty slot matches nothing.
bool sameCard(const CardSlotPtr& slot, const std::string& cardId) {
    return slot && slot->card && slot->card->id == cardId;
}

bool nextTo(const CardSlotPtr& candidate, const CardSlot& point) {
    return candidate && candidate->IsNextTo(point);
}

// The card the memory rules start from: equipment and relics stand for the player's champion;
// anything else must fight.
const CardInstanceAttack* memoryCard(const CardSlotPtr& initPoint, GameUser* player) {
    if (!initPoint || !initPoint->card)
        return nullptr;
    const CardInstance* card = initPoint->card.get();
    // The champion pointer is owned by the player's side and is null when there is none, so
    // callers must check the result.
    if (dynamic_cast<const EquipmentInstance*>(card) || dynamic_cast<const RelicInstance*>(card))
        return player ? player->champion() : nullptr;
    // Null for a card that does not fight, which makes the memory rules choose nothing.
    return dynamic_cast<const CardInstanceAttack*>(card);
}

// Picks one of `kept`: itself alone without a draw, one drawn position for two or more.
void pickOne(BattleContext& battleController, const SlotList& kept, SlotList& destinationList) {
    if (kept.empty())
        return;
    // Returning here leaves the random generator untouched. Drawing for a single slot would shift
    // the later random results of the battle.
    if (kept.size() == 1) {
        destinationList.push_back(kept.front());
        return;
    }
    // The value is used as an index without a bounds check: with three slots kept it must be 0, 1
    // or 2, so this relies on range leaving out its upper bound.
    const int i = battleController.rng->range(0, static_cast<std::int32_t>(kept.size()));
    Logger::debug("RandomTargetArea",
                  "[RANDOM INFO] RandomTargetArea.FilterValidTargets randomValue = {0}", i);
    destinationList.push_back(kept[static_cast<std::size_t>(i)]);
}

// The special slot of a side when it holds a card and is among the candidates.
const CardSlotPtr* rememberedSlot(const CardSlotPtr& slot, const SlotList& candidates) {
    // The result points at the slot pointer passed in, here a member of GameUser, so it is valid
    // only while that member lives. Nothing is copied.
    return slot && slot->card && containsSlot(candidates, slot.get()) ? &slot : nullptr;
}

CardSlotPtr fieldSlotHolding(const GameUser& side, const std::string& cardId) {
    for (const auto& s : side.slots)
        if (sameCard(s, cardId))
            return s;
    return nullptr;
}

// The memory argument selects which special slot to read. If its card now stands on the side's
// field, the field slot is the target. Otherwise FieldOnly decides: true gives nothing, false
// falls back to the special slot. Only the special slot is looked up among the candidates; the
// field slot is added as found.
template <bool FieldOnly>
void lastPlayedOrSummoned(GameUser* side, CardSlotPtr GameUser::*memory, const SlotList& candidates,
                          SlotList& destinationList) {
    if (!side)
        return;
    const CardSlotPtr* remembered = rememberedSlot(side->*memory, candidates);
    if (!remembered)
        return;
    if (CardSlotPtr field = fieldSlotHolding(*side, (*remembered)->card->id))
        destinationList.push_back(field);
    else if (!FieldOnly)
        destinationList.push_back(*remembered);
}

}  // namespace

// Prefers the initial slot itself. If that is no candidate, the first candidate holding the same
// card takes its place, for example the field slot of a card whose special slot was the starting
// point.
void SingleTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint, GameUser*,
                                          GameUser*, SlotList& sourceList,
                                          SlotList& destinationList) {
    if (!initPoint)
        return;
    if (containsSlot(sourceList, initPoint.get())) {
        destinationList.push_back(initPoint);
        return;
    }
    if (!initPoint->card)
        return;
    for (const auto& c : sourceList)
        if (sameCard(c, initPoint->card->id)) {
            destinationList.push_back(c);
            return;
        }
}

// Takes the candidates as they are, empty slots included.
void AllTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr&, GameUser*, GameUser*,
                                       SlotList& sourceList, SlotList& destinationList) {
    destinationList.insert(destinationList.end(), sourceList.begin(), sourceList.end());
}

void AllOthersTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint,
                                             GameUser*, GameUser*, SlotList& sourceList,
                                             SlotList& destinationList) {
    if (initPoint) {
        // Only the first equal slot is erased, and from the caller's own list, so sourceList is
        // shorter afterwards. Without an initial slot all candidates stay.
        const auto it =
            std::find_if(sourceList.begin(), sourceList.end(),
                         [&](const CardSlotPtr& s) { return initPoint->Equals(s.get()); });
        if (it != sourceList.end())
            sourceList.erase(it);
    }
    destinationList.insert(destinationList.end(), sourceList.begin(), sourceList.end());
}

void RevealedTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr&, GameUser*,
                                            GameUser*, SlotList& sourceList,
                                            SlotList& destinationList) {
    for (const auto& c : sourceList)
        if (c && c->card)
            destinationList.push_back(c);
}

// Opposing means the same slot number: from slot 2, the candidates numbered 2 that hold a card.
// The id check keeps the initial card from targeting itself when the candidates include its own
// side; with no initial card, it excludes nothing.
void OpposingTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint, GameUser*,
                                            GameUser*, SlotList& sourceList,
                                            SlotList& destinationList) {
    if (!initPoint)
        return;
    for (const auto& c : sourceList)
        if (c && c->slot == initPoint->slot && c->card &&
            (!initPoint->card || c->card->id != initPoint->card->id))
            destinationList.push_back(c);
}

// The defender is the card with the same slot number, with a champion stepping in when that enemy
// slot is empty. From slot 3, a card in enemy slot 3 is chosen; if that slot is empty, a champion
// among the candidates is chosen instead.
void DefenderTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint, GameUser*,
                                            GameUser* enemy, SlotList& sourceList,
                                            SlotList& destinationList) {
    if (!initPoint)
        return;
    const CardInstance* own = initPoint->card.get();
    // Stays false without an enemy or for a slot number outside the enemy's field, so a champion
    // is not brought in merely because there is no such lane.
    bool laneEmpty = false;
    if (enemy && initPoint->slot >= 0 &&
        static_cast<std::size_t>(initPoint->slot) < enemy->slots.size()) {
        // The lane is read from the enemy's field and not from the candidates, so a card left out
        // of sourceList still blocks the champion.
        const auto& lane = enemy->slots[static_cast<std::size_t>(initPoint->slot)];
        laneEmpty = !lane || !lane->card;
    }
    for (const auto& c : sourceList) {
        if (!c || !c->card)
            continue;
        const bool inLane = c->slot == initPoint->slot && (!own || c->card->id != own->id);
        if (inLane || (laneEmpty && c->card->isChampion()))
            destinationList.push_back(c);
    }
}

// Takes each neighbour of the initial slot, occupied or not, as no card is asked for.
void BurstTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint, GameUser*,
                                         GameUser*, SlotList& sourceList,
                                         SlotList& destinationList) {
    if (!initPoint)
        return;
    for (const auto& c : sourceList)
        if (nextTo(c, *initPoint))
            destinationList.push_back(c);
}

void BlastTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint, GameUser*,
                                         GameUser*, SlotList& sourceList,
                                         SlotList& destinationList) {
    if (!initPoint)
        return;
    for (const auto& c : sourceList)
        if (nextTo(c, *initPoint))
            destinationList.push_back(c);
    // A second pass puts the slots with the initial number after all neighbours. Where 1 and 3
    // count as next to 2, candidates 1, 2, 3 come out as 1, 3, 2. The number alone is compared, so
    // slots of both sides can match.
    for (const auto& c : sourceList)
        if (c && c->slot == initPoint->slot)
            destinationList.push_back(c);
}

void AdjacentOneTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint,
                                               GameUser*, GameUser*, SlotList& sourceList,
                                               SlotList& destinationList) {
    if (!initPoint)
        return;
    // The order of the candidates decides which neighbour wins; there is no random draw.
    const auto it = std::find_if(sourceList.begin(), sourceList.end(),
                                 [&](const CardSlotPtr& c) { return nextTo(c, *initPoint); });
    if (it != sourceList.end())
        destinationList.push_back(*it);
}

void AdjacentLeftTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint,
                                                GameUser*, GameUser*, SlotList& sourceList,
                                                SlotList& destinationList) {
    if (!initPoint)
        return;
    // Left means a lower slot number: from slot 3 a neighbour numbered 2 qualifies and one
    // numbered 4 does not.
    const auto it = std::find_if(sourceList.begin(), sourceList.end(), [&](const CardSlotPtr& c) {
        return nextTo(c, *initPoint) && c->slot < initPoint->slot;
    });
    if (it != sourceList.end())
        destinationList.push_back(*it);
}

void AdjacentRightTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint,
                                                 GameUser*, GameUser*, SlotList& sourceList,
                                                 SlotList& destinationList) {
    if (!initPoint)
        return;
    // Mirrors the left rule with a higher slot number. At the last slot nothing matches and the
    // destination stays as it was.
    const auto it = std::find_if(sourceList.begin(), sourceList.end(), [&](const CardSlotPtr& c) {
        return nextTo(c, *initPoint) && c->slot > initPoint->slot;
    });
    if (it != sourceList.end())
        destinationList.push_back(*it);
}

void FuseTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint, GameUser*,
                                        GameUser*, SlotList& sourceList,
                                        SlotList& destinationList) {
    if (!initPoint)
        return;
    // The neighbour is added before the initial slot, so code that reads destinationList in order
    // meets it first. Each of the two is optional: without a neighbour the initial slot can still
    // be added alone.
    const auto it = std::find_if(sourceList.begin(), sourceList.end(),
                                 [&](const CardSlotPtr& c) { return nextTo(c, *initPoint); });
    if (it != sourceList.end())
        destinationList.push_back(*it);
    if (containsSlot(sourceList, initPoint.get()))
        destinationList.push_back(initPoint);
}

void ReachTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint, GameUser*,
                                         GameUser*, SlotList& sourceList,
                                         SlotList& destinationList) {
    if (!initPoint)
        return;
    // The cast gives null both for an empty slot and for a card that does not fight.
    const auto* fighter = dynamic_cast<const CardInstanceAttack*>(initPoint->card.get());
    if (!fighter)
        return;
    const CardSlotPtr attacked = fighter->lastAttackSlot.get();
    // Slot 0 is where a side keeps its champion, so an attack there reaches no neighbours;
    // negative numbers are dropped as well.
    if (!attacked || attacked->slot <= 0)
        return;
    // The neighbours are those of the attacked slot, not of the attacker's own, and they must hold
    // an ally card.
    for (const auto& c : sourceList)
        if (nextTo(c, *attacked) && c->card && c->card->isAlly())
            destinationList.push_back(c);
}

void AttackerTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint,
                                            GameUser* player, GameUser*, SlotList& sourceList,
                                            SlotList& destinationList) {
    const CardInstanceAttack* card = memoryCard(initPoint, player);
    if (!card)
        return;
    // The slot is kept in a local pointer for the check and the append. An attacker slot that is
    // not among the candidates gives no target.
    const CardSlotPtr attacker = card->lastAttackerSlot.get();
    if (attacker && containsSlot(sourceList, attacker.get()))
        destinationList.push_back(attacker);
}

void LastAttackedTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr& initPoint,
                                                GameUser* player, GameUser*, SlotList& sourceList,
                                                SlotList& destinationList) {
    const CardInstanceAttack* card = memoryCard(initPoint, player);
    if (!card || card->lastAttackTarget.empty())
        return;
    // The target is remembered by card id, so it is found in whichever candidate slot holds the
    // card now, even after a move.
    for (const auto& c : sourceList)
        if (sameCard(c, card->lastAttackTarget))
            destinationList.push_back(c);
}

void LastDrawnTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr&, GameUser* player,
                                             GameUser* enemy, SlotList& sourceList,
                                             SlotList& destinationList) {
    for (const auto& c : sourceList) {
        if (!c)
            continue;
        // A slot number means something only within one hand, so the side is settled first: the
        // player if the slot is in that hand, otherwise the enemy. Comparing slot 2 of the enemy's
        // hand with the player's lastDrawnSlot would pick the wrong card.
        const GameUser* side =
            player && containsSlot(player->cardsInHand, c.get()) ? player : enemy;
        // After resetLastDrawnSlot the number is -1, which no slot numbered from 0 matches. The
        // first match ends the search, so at most one slot is added even if both sides have drawn.
        if (side && c->slot == side->lastDrawnSlot) {
            destinationList.push_back(c);
            return;
        }
    }
}

void LastKilledTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr&, GameUser* player,
                                              GameUser* enemy, SlotList& sourceList,
                                              SlotList& destinationList) {
    // Both sides are asked, the player first, so up to two slots can be added.
    for (GameUser* side : {player, enemy})
        if (side)
            if (const CardSlotPtr* s = rememberedSlot(side->lastKilled, sourceList)) {
                Logger::debug("LastKilledTargetArea", "Found slot {0}", (*s)->ToString());
                destinationList.push_back(*s);
            }
}

void LastConsumedTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr&,
                                                GameUser* player, GameUser* enemy,
                                                SlotList& sourceList, SlotList& destinationList) {
    // Uses the special slot itself as the target and does not look for the card on the field.
    for (GameUser* side : {player, enemy})
        if (side)
            if (const CardSlotPtr* s = rememberedSlot(side->lastConsumed, sourceList))
                destinationList.push_back(*s);
}

void LastPlayedTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr&, GameUser* player,
                                              GameUser* enemy, SlotList& sourceList,
                                              SlotList& destinationList) {
    // A played card that is no longer on the field, or was never there, is still targeted through
    // its special slot.
    for (GameUser* side : {player, enemy})
        lastPlayedOrSummoned<false>(side, &GameUser::lastPlayed, sourceList, destinationList);
}

void LastSummonedTargetArea::FilterValidTargets(BattleContext&, const CardSlotPtr&,
                                                GameUser* player, GameUser* enemy,
                                                SlotList& sourceList, SlotList& destinationList) {
    // Unlike the last played card, a summoned card that has left the field gives no target.
    for (GameUser* side : {player, enemy})
        lastPlayedOrSummoned<true>(side, &GameUser::lastSummoned, sourceList, destinationList);
}

void RandomTargetArea::FilterValidTargets(BattleContext& battleController, const CardSlotPtr&,
                                          GameUser*, GameUser*, SlotList& sourceList,
                                          SlotList& destinationList) {
    // Nothing is filtered first, so an empty candidate slot can be drawn like a filled one.
    pickOne(battleController, sourceList, destinationList);
}

void RandomOthersTargetArea::FilterValidTargets(BattleContext& battleController,
                                                const CardSlotPtr& initPoint, GameUser* player,
                                                GameUser* enemy, SlotList& sourceList,
                                                SlotList& destinationList) {
    // Every equal slot is erased from the caller's list before the draw, so the initial slot
    // cannot be picked. If it was the only candidate, nothing is chosen.
    if (initPoint)
        std::erase_if(sourceList, [&](const CardSlotPtr& s) { return initPoint->Equals(s.get()); });
    RandomTargetArea::FilterValidTargets(battleController, initPoint, player, enemy, sourceList,
                                         destinationList);
}

// Keeps all cards tied for the lowest value and lets pickOne choose among them. Values 5, 3, 3, 4
// leave the two 3s, and one of them is drawn; a unique lowest card is taken without a draw.
void LowestValueTargetArea::FilterValidTargets(BattleContext& battleController, const CardSlotPtr&,
                                               GameUser*, GameUser*, SlotList& sourceList,
                                               SlotList& destinationList) {
    SlotList kept;
    int lowest = 0;
    for (const auto& c : sourceList) {
        if (!c || !c->card)
            continue;
        const int v = GetValue(*c->card);
        // A negative value means the card has nothing to compare, as GetValue returns -1 for cards
        // that do not fight. Without this skip, such a card would count as the lowest.
        if (v < 0)
            continue;
        // The kept.empty() test is what lets the first card in: lowest starts at 0, and no value
        // left at this point is below that.
        if (kept.empty() || v < lowest) {
            kept.clear();
            lowest = v;
        }
        if (v == lowest)
            kept.push_back(c);
    }
    pickOne(battleController, kept, destinationList);
}

// Current health, not the starting value, so damage taken during the battle counts.
int LowestHealthTargetArea::GetValue(const CardInstance& cardInstance) const {
    const auto* fighter = dynamic_cast<const CardInstanceAttack*>(&cardInstance);
    return fighter ? fighter->healthCurrent : -1;
}

int LowestPowerTargetArea::GetValue(const CardInstance& cardInstance) const {
    const auto* fighter = dynamic_cast<const CardInstanceAttack*>(&cardInstance);
    return fighter ? fighter->GetStrengthCurrent() : -1;
}

// Each card has a cost, so cards that do not fight take part here too.
int LowestManaTargetArea::GetValue(const CardInstance& cardInstance) const {
    return cardInstance.manaCost;
}

// Keeps the cards tied for the highest cost. Costs 2, 5, 5, 3 give first the 2, then the 5, then
// both 5s, and the 3 is skipped; pickOne draws between the two.
void HighestManaTargetArea::FilterValidTargets(BattleContext& battleController, const CardSlotPtr&,
                                               GameUser*, GameUser*, SlotList& sourceList,
                                               SlotList& destinationList) {
    SlotList kept;
    int best = -1;
    for (const auto& c : sourceList) {
        if (!c || !c->card)
            continue;
        const int cost = c->card->manaCost;
        if (best >= 0 && cost < best)
            continue;
        // A higher cost discards the earlier ties, while an equal one keeps them and joins below.
        if (cost > best)
            kept.clear();
        best = cost;
        kept.push_back(c);
    }
    pickOne(battleController, kept, destinationList);
}

// Makes a new object on each call, owned by the caller. The result is null for a type without a
// case, so it must be checked before use.
std::unique_ptr<ITargetArea> TargetAreaFactory::GetTargetResolver(TargetAreaType targetAreaId) {
    using T = TargetAreaType;
    // There is no default label, so compilers that warn about unhandled enumerators can point out
    // a new TargetAreaType that lacks a case here.
    switch (targetAreaId) {
        case T::SINGLE:
            return std::make_unique<SingleTargetArea>();
        case T::BLAST:
            return std::make_unique<BlastTargetArea>();
        // These types share one rule that takes everything, so what sets them apart must already
        // be in the candidates handed to the filter.
        case T::ALL:
        case T::HAND:
        case T::VOID:
        case T::DECK:
        case T::EQUIPMENTS:
        case T::RELICS:
        case T::SECONDARY_TARGET:
            return std::make_unique<AllTargetArea>();
        case T::OPPOSING:
            return std::make_unique<OpposingTargetArea>();
        case T::BURST:
        case T::ADJACENT_BOTH:
            return std::make_unique<BurstTargetArea>();
        case T::ALL_OTHERS:
        case T::HAND_OTHERS:
            return std::make_unique<AllOthersTargetArea>();
        case T::DEFENDER:
            return std::make_unique<DefenderTargetArea>();
        case T::RANDOM:
        case T::RANDOM_HAND:
        case T::RANDOM_VOID:
            return std::make_unique<RandomTargetArea>();
        case T::LAST_ATTACKED:
            return std::make_unique<LastAttackedTargetArea>();
        case T::ATTACKER:
            return std::make_unique<AttackerTargetArea>();
        case T::REVEALED:
            return std::make_unique<RevealedTargetArea>();
        case T::LAST_DRAWN:
            return std::make_unique<LastDrawnTargetArea>();
        case T::ADJACENT_ONE:
            return std::make_unique<AdjacentOneTargetArea>();
        case T::REACH:
            return std::make_unique<ReachTargetArea>();
        case T::LAST_KILLED:
            return std::make_unique<LastKilledTargetArea>();
        case T::LAST_PLAYED:
            return std::make_unique<LastPlayedTargetArea>();
        case T::FUSE:
            return std::make_unique<FuseTargetArea>();
        case T::LOWEST_HEALTH:
            return std::make_unique<LowestHealthTargetArea>();
        case T::LOWEST_POWER:
            return std::make_unique<LowestPowerTargetArea>();
        case T::LAST_SUMMONED:
            return std::make_unique<LastSummonedTargetArea>();
        case T::ADJACENT_RIGHT:
            return std::make_unique<AdjacentRightTargetArea>();
        case T::ADJACENT_LEFT:
            return std::make_unique<AdjacentLeftTargetArea>();
        // Hand and field share the class, as the comparison reads only the card's cost and not
        // where its slot lies.
        case T::LOWEST_MANA_HAND:
        case T::LOWEST_MANA_FIELD:
            return std::make_unique<LowestManaTargetArea>();
        case T::RANDOM_OTHERS:
            return std::make_unique<RandomOthersTargetArea>();
        case T::LAST_CONSUMED:
            return std::make_unique<LastConsumedTargetArea>();
        case T::HIGHEST_MANA_VOID:
            return std::make_unique<HighestManaTargetArea>();
    }
    // Reached only when no case matched, since each case returns. The number is logged because the
    // value may have no name in the enum.
    Logger::error("TargetAreaFactory", "Target area {0} is not supported.",
                  static_cast<int>(targetAreaId));
    return nullptr;
}

}  // namespace qm
