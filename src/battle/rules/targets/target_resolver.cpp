/*
 * Works in stages: GetValidTargets gathers raw candidates from the zones that the target's area
 * and affiliation point to, and GetTargetsFor narrows them by object kind and condition before
 * handing them to the area's rule. Order matters throughout, since each stage passes on a sequence
 * and not a set. getAutoTargetTarget is a separate, shorter path that ignores the area and settles
 * on one slot. No state is kept between calls.
 */
#include "battle/rules/targets/target_resolver.h"

#include <algorithm>

#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// Affiliation::NONE satisfies neither this test nor takesFriendly, so zones added through addPair
// yield nothing for it; among the areas, only SINGLE and SECONDARY_TARGET can still give a
// candidate.
bool takesEnemy(Affiliation a) {
    return a == Affiliation::ENEMY || a == Affiliation::ANY;
}
bool takesFriendly(Affiliation a) {
    return a == Affiliation::FRIENDLY || a == Affiliation::ANY;
}

void append(SlotList& out, const SlotList& in) {
    out.insert(out.end(), in.begin(), in.end());
}

// Enemy side first, then the friendly side, as the affiliation asks.
template <class Zone>
void addPair(SlotList& out, Affiliation affiliation, const GameUser* friendly,
             const GameUser* enemy, Zone zone) {
    if (takesEnemy(affiliation) && enemy)
        zone(out, *enemy);
    if (takesFriendly(affiliation) && friendly)
        zone(out, *friendly);
}

// The graveyard and the pile hold bare cards, while the later stages work on slots. Each card is
// therefore wrapped in a slot that carries its position in the vector and its side's user id: the
// third card gets index 2.
void fakeSlots(SlotList& out, const GameUser& side, const std::vector<CardInstancePtr>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        out.push_back(
            CardSlot::CreateFakeSlot(static_cast<std::int32_t>(i), side.userId(), cards[i]));
}

// One matching object kind is enough, but the conditions must hold as well. The null check has to
// come first because both later tests dereference the slot.
bool autoTargetValid(const Target& target, const CardSlotPtr& slot) {
    return slot &&
           std::any_of(target.objects.begin(), target.objects.end(),
                       [&](AffiliationObject o) { return slot->AffiliatesTo(o); }) &&
           target.isConditionValid(*slot);
}

}  // namespace

// Returns candidates that are not yet filtered by object kind or by the target's conditions.
// Either side may be null and then simply adds nothing.
SlotList TargetResolver::GetValidTargets(const Target* target, const CardSlotPtr& initPoint,
                                         GameUser* player, GameUser* enemy) {
    SlotList out;
    if (!target) {
        Logger::error("TargetResolver", "Tried to get targets, but 'target' was null.");
        return out;
    }
    using O = AffiliationObject;
    using T = TargetAreaType;
    const Affiliation aff = target->affiliation;
    // A target that names only EQUIPMENT skips the zones altogether. One that names both gets the
    // zone candidates first and the equipment slots after them.
    if (target->hasObject(O::ALLY) || target->hasObject(O::SORCERY) ||
        target->hasObject(O::CHAMPION) || target->hasObject(O::SLOT)) {
        // Hand and revealed zones take the init point's owner as the friendly side.
        const bool playerOwnsInit = initPoint && player && player->isOwnerOfSlot(*initPoint);
        // With a FRIENDLY hand target and an init point the player does not own, initFriend is
        // `enemy`, so that side's hand is read. Without an init point the player counts as the
        // friendly side.
        GameUser* initFriend = playerOwnsInit || !initPoint ? player : enemy;
        GameUser* initEnemy = initFriend == player ? enemy : player;
        switch (target->targetArea) {
            case T::SINGLE:
                // Ownership is tested against player and enemy, not initFriend and initEnemy:
                // those follow the init point's owner, so a FRIENDLY test on them would accept a
                // slot of either side.
                if (initPoint &&
                    (aff == Affiliation::NONE || aff == Affiliation::ANY ||
                     (aff == Affiliation::FRIENDLY && player &&
                      player->isOwnerOfSlot(*initPoint)) ||
                     (aff == Affiliation::ENEMY && enemy && enemy->isOwnerOfSlot(*initPoint))))
                    out.push_back(initPoint);
                break;
            case T::REVEALED:
                addPair(out, aff, initFriend, initEnemy,
                        [](SlotList& o, const GameUser& s) { append(o, s.revealedSlots); });
                break;
            // These areas share the whole hand as candidates; telling them apart is left to the
            // area's rule at the end of GetTargetsFor.
            case T::HAND:
            case T::LAST_DRAWN:
            case T::RANDOM_HAND:
            case T::LOWEST_MANA_HAND:
            case T::HAND_OTHERS:
                addPair(out, aff, initFriend, initEnemy,
                        [](SlotList& o, const GameUser& s) { append(o, s.cardsInHand); });
                break;
            // The four "last" areas push the remembered slot without checking it; a null one is
            // removed after the switch.
            case T::LAST_KILLED:
                addPair(out, aff, player, enemy,
                        [](SlotList& o, const GameUser& s) { o.push_back(s.lastKilled); });
                break;
            case T::LAST_PLAYED:
                addPair(out, aff, player, enemy,
                        [](SlotList& o, const GameUser& s) { o.push_back(s.lastPlayed); });
                break;
            case T::LAST_SUMMONED:
                addPair(out, aff, player, enemy,
                        [](SlotList& o, const GameUser& s) { o.push_back(s.lastSummoned); });
                break;
            case T::LAST_CONSUMED:
                addPair(out, aff, player, enemy,
                        [](SlotList& o, const GameUser& s) { o.push_back(s.lastConsumed); });
                break;
            case T::VOID:
            case T::HIGHEST_MANA_VOID:
            case T::RANDOM_VOID:
                addPair(out, aff, player, enemy,
                        [](SlotList& o, const GameUser& s) { fakeSlots(o, s, s.graveyard); });
                break;
            case T::DECK:
                addPair(out, aff, player, enemy,
                        [](SlotList& o, const GameUser& s) { fakeSlots(o, s, s.pileCards); });
                break;
            // Reads only the player's secondary slot and does not consult the affiliation.
            case T::SECONDARY_TARGET:
                if (player && player->secondarySlot)
                    out.push_back(player->secondarySlot);
                break;
            // Any area not named above, including one the factory does not know, starts from the
            // field slots of the sides asked for.
            default:
                addPair(out, aff, player, enemy,
                        [](SlotList& o, const GameUser& s) { append(o, s.slots); });
                break;
        }
        // Must follow the switch, which may have pushed nulls. The equipment step below checks its
        // own slots, so the returned list holds no null.
        std::erase(out, nullptr);
    }
    if (target->hasObject(O::EQUIPMENT)) {
        // Skips empty and locked equipment. The friendly side is added before the enemy here, the
        // reverse of addPair, so swapping the two calls below would change the candidate order.
        const auto addEquipment = [&](const GameUser* side, Affiliation expected) {
            if (!side || (aff != expected && aff != Affiliation::ANY))
                return;
            for (const auto& s : side->equipmentSlots) {
                const auto equipment = s ? s->equipment() : nullptr;
                if (equipment && !equipment->locked)
                    out.push_back(s);
            }
        };
        addEquipment(player, Affiliation::FRIENDLY);
        addEquipment(enemy, Affiliation::ENEMY);
    }
    return out;
}

SlotList TargetResolver::GetTargetsFor(BattleContext& battleController, const Target* target,
                                       CardSlotPtr initPoint, GameUser* player, GameUser* enemy,
                                       bool refreshRealInitPoint, bool ignoreDeadTargets) {
    // Swaps in the battle's current slot with the same id, so that ownership and zones are read
    // from live state. If none is found the given slot stays in use; the caller's own pointer is
    // unaffected, as the parameter is a copy.
    if (refreshRealInitPoint && initPoint && initPoint->id && battleController.gameInstance)
        if (CardSlotPtr live = battleController.gameInstance->GetCardSlot(*initPoint->id))
            initPoint = live;
    // Runs before the null check on purpose of order: GetValidTargets logs the error for a null
    // target, and this method then returns an empty list.
    const SlotList candidates = GetValidTargets(target, initPoint, player, enemy);
    if (!target)
        return {};
    SlotList result;
    // The order of target->objects outranks zone order: with ALLY listed before CHAMPION, a
    // champion slot found first still ends up behind the allies. A slot that answers to two listed
    // kinds is added twice.
    for (AffiliationObject kind : target->objects)
        for (const auto& c : candidates)
            if (c && c->AffiliatesTo(kind))
                result.push_back(c);
    if (!target->conditions.empty()) {
        // Iterates over a copy because erasing from `result` would invalidate the loop's
        // iterators. Each failing entry removes one match, so duplicates go one by one: if A fails
        // in [A, B, A], the list becomes [B, A] and then [B].
        const SlotList copy = result;
        for (const auto& s : copy) {
            // Conditions are applied only to slots that hold a card; an empty slot stays in the
            // list.
            if (!s->card || target->isConditionValid(*s))
                continue;
            const auto it = std::find_if(result.begin(), result.end(),
                                         [&](const CardSlotPtr& r) { return s->Equals(r.get()); });
            if (it != result.end())
                result.erase(it);
        }
    }
    if (ignoreDeadTargets)
        RemoveDeadTargets(result);
    SlotList picked;
    // The rule receives `result` itself and may alter it, which is harmless because only `picked`
    // is used afterwards.
    if (auto area = TargetAreaFactory::GetTargetResolver(target->targetArea))
        area->FilterValidTargets(battleController, initPoint, player, enemy, result, picked);
    return picked;
}

CardSlotPtr TargetResolver::getAutoTargetTarget(const Ability& ability, const GameUser& player,
                                                const GameUser& opponent) {
    return getAutoTargetTarget(ability.getMainTarget(), player, opponent);
}

// Returns the first valid field slot in slot order, trying the player's side before the
// opponent's. A null target, an affiliation of NONE or a search without a match falls back to the
// player's champion slot.
CardSlotPtr TargetResolver::getAutoTargetTarget(const Target* target, const GameUser& player,
                                                const GameUser& opponent) {
    if (target) {
        if (takesFriendly(target->affiliation))
            for (const auto& s : player.slots)
                if (autoTargetValid(*target, s))
                    return s;
        if (takesEnemy(target->affiliation))
            for (const auto& s : opponent.slots)
                if (autoTargetValid(*target, s))
                    return s;
    }
    return player.GetChampionSlot();
}

}  // namespace qm
