/*
 * Keeps the battle's move log up to date while abilities resolve. addMove appends an entry and
 * makes it lastMove. Later calls for targets, effects and the selected card look that entry up
 * through findEntry, which compares the source card's id with the entry's card. Entries hold
 * clones of cards, so cards are matched by id and not by pointer. An effect can only mark a card
 * that was added as a target before it.
 */
#include "battle/rules/state/game_log.h"

#include <algorithm>

#include "battle/rules/state/battle_controller_base.h"
#include "battle/rules/state/battle_view_sink.h"
#include "battle/rules/state/game_instance.h"
#include "core/user/user.h"

namespace qm {

// An empty slot gives a target with a null card, so readers of card must test it.
GameLogEntryTarget::GameLogEntryTarget(const CardSlot& cardSlot, const GameInstance& gameInstance)
    : slot(cardSlot.slot), card(cardSlot.card ? cardSlot.card->Clone() : nullptr) {
    // Only a card in play is open to the other side; a card in hand, or no card at all, counts as
    // hidden.
    hiddenForOpponent = !(card && gameInstance.isCardInPlay(card->id));
    const GameUser* owner = gameInstance.GetOwnerOfSlot(cardSlot);
    // -1 stands for a slot that belongs to neither side.
    ownerId = owner ? owner->userId() : -1;
}

bool GameLogEntryTarget::isPlayer() const {
    return ownerId == User::getCurrentUserId();
}

int GameLogEntryTarget::CompareTo(const GameLogEntryTarget& other) const {
    if (card && card->isChampion())
        return -1;
    if (other.card && other.card->isChampion())
        return 1;
    return slot < other.slot ? -1 : (slot > other.slot ? 1 : 0);
}

bool GameLogEntry::addTarget(const CardSlot* targetSlot, const GameInstance& gameInstance) {
    if (!targetSlot || !targetSlot->card)
        return false;
    // The listed targets are clones, so only the id can tell that a card is already there; a
    // second hit on it adds nothing.
    const std::string& cardId = targetSlot->card->id;
    if (std::any_of(targets.begin(), targets.end(),
                    [&](const GameLogEntryTarget& t) { return t.card && t.card->id == cardId; }))
        return false;
    targets.emplace_back(*targetSlot, gameInstance);
    // A stable order that never calls two champions unequal, so sorting stays well defined.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const GameLogEntryTarget& a, const GameLogEntryTarget& b) {
                         const bool ca = a.card && a.card->isChampion();
                         const bool cb = b.card && b.card->isChampion();
                         // Exactly one champion: it goes first. Targets arriving as slot 3, slot
                         // 1, champion end up as champion, 1, 3. Equal slot numbers, such as slot
                         // 1 on both sides, keep their order of arrival.
                         if (ca != cb)
                             return ca;
                         return !ca && a.slot < b.slot;
                     });
    return true;
}

// Gives false and changes nothing when the card is not among the targets. A later effect on the
// same card replaces the earlier one.
bool GameLogEntry::setEffect(const CardInstance& cardInstance, GameLogTargetEffectType effectType) {
    for (auto& target : targets)
        if (target.card && target.card->id == cardInstance.id) {
            target.effectType = effectType;
            return true;
        }
    return false;
}

// Two entries without a card do not count as the same card.
bool GameLogEntry::isSameCard(const GameLogEntry& other) const {
    return card && other.card && card->id == other.card->id;
}

void GameLog::addMove(BattleControllerBase& battleController, const CardInstance& cardInstance,
                      const CardSlot& slot, bool playerSlot) {
    auto entry = std::make_shared<GameLogEntry>();
    entry->card = cardInstance.Clone();
    entry->slot = slot.slot;
    entry->playerMove = playerSlot;
    // logs and lastMove share one entry object, so targets added later through lastMove also show
    // up in logs. Both are set before the view is told, so a view that reads the log finds the new
    // entry.
    logs.push_back(entry);
    lastMove = entry;
    if (battleController.battleView)
        battleController.battleView->onLogEntryAdded(*entry);
}

// A source whose move is no longer the newest gets null, and the callers then drop the target,
// effect or choice.
std::shared_ptr<GameLogEntry> GameLog::findEntry(std::string_view sourceId) const {
    if (lastMove && lastMove->card && lastMove->card->id == sourceId)
        return lastMove;
    return nullptr;
}

void GameLog::addTarget(BattleControllerBase& battleController,
                        const AbilityInstance& abilityInstance, const CardSlot* targetSlot,
                        bool /*forceAdd*/) {
    if (ShouldSkipTarget(abilityInstance, targetSlot) || !battleController.gameInstance)
        return;
    // The ability's ownerId is the id of the card it belongs to, which must be the card of the
    // newest move.
    if (const auto entry = findEntry(abilityInstance.ownerId))
        entry->addTarget(targetSlot, *battleController.gameInstance);
}

bool GameLog::ShouldSkipTarget(const AbilityInstance& abilityInstance, const CardSlot* targetSlot) {
    // Without a definition there is nothing to judge by, so the target is kept.
    if (!abilityInstance.ability)
        return false;
    const Target* main = abilityInstance.ability->getMainTarget();
    if (main && main->targetArea == TargetAreaType::SINGLE && !abilityInstance.ownerId.empty() &&
        targetSlot && targetSlot->card && targetSlot->card->id == abilityInstance.ownerId)
        return true;
    // These templates never list targets, whatever the slot or area.
    switch (abilityInstance.ability->templateName) {
        case AbilityTemplateName::CONJURE:
        case AbilityTemplateName::TRAIN:
        case AbilityTemplateName::CURSE:
        case AbilityTemplateName::RIDDLE:
            return true;
        default:
            return false;
    }
}

void GameLog::addEffect(BattleControllerBase&, std::string_view sourceId,
                        const CardInstance& target, GameLogTargetEffectType effectType) {
    const auto entry = findEntry(sourceId);
    // The card that made the move decides whether effects on its targets are recorded.
    if (entry && entry->card && entry->card->allowsGameLogTargets())
        entry->setEffect(target, effectType);
}

void GameLog::addSelectedCard(BattleControllerBase&, std::string_view sourceId,
                              CardInstancePtr cardInstance) {
    if (const auto entry = findEntry(sourceId))
        entry->SetSelectedCard(std::move(cardInstance));
}

}  // namespace qm
