#include "battle/flow/moves/battle_moves_validator.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/flow/moves/battle_pending_moves.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/format.h"

namespace qm {

namespace {

bool isFieldSlotOf(const CardSlot& slot, const GameUser* side) {
    return side && slot.slotArea == SlotArea::FIELD && slot.userId == side->userId();
}

}  // namespace

bool BattlePendingState::isAbilityUsed(const std::string& equipmentId) const {
    return std::find(usedAbilities.begin(), usedAbilities.end(), equipmentId) !=
           usedAbilities.end();
}

BattlePendingState::Text BattlePendingState::text() const {
    Text out;
    char* const begin = out.chars_;
    char* const end = begin + sizeof(out.chars_);
    char* at = begin;
    // The buffer holds the longest text (74 bytes); the bound is for the compiler's sake.
    const auto put = [&](std::string_view part) {
        const auto room = static_cast<std::size_t>(end - at);
        at = std::copy_n(part.begin(), std::min(part.size(), room), at);
    };
    put("{BattlePendingState:remainingMana=");
    at = std::to_chars(at, end, remainingMana).ptr;
    put(", remainingBlood=");
    at = std::to_chars(at, end, remainingBlood).ptr;
    put("}");
    out.size_ = static_cast<std::size_t>(at - begin);
    return out;
}

std::string BattlePendingState::ToString() const {
    return std::string(text().view());
}

bool DropZone::IsFull() const {
    return slot && !slot->IsEmpty();
}

void BattleMovesValidator::RefreshPendingState() {
    BattlePendingState next;
    next.gameStarted = isBattleStarted();
    if (battleController && gameInstance) {
        next.userAttacked = gameInstance->UserOfTurnAlreadyAttacked();
        const bool separateAttack = gameInstance->config && gameInstance->config->separateAttack;
        next.isPlayerTurn = gameInstance->IsPlayerTurn() && (separateAttack || !next.userAttacked);
        next.gameOver = gameInstance->gameOver;
        const IBattleFlow* flow = battleController->getBattleFlow();
        next.autoplayEnabled = flow && flow->IsAutoPlayActive();
        const GameUser* player = gameInstance->GetPlayer();
        if (const auto champion = player ? player->champion() : nullptr) {
            next.remainingMana = champion->manaCurrent;
            next.remainingBlood = champion->skillCurrent;
            for (const auto& equipment : champion->equipmentInstances)
                if (equipment && !equipment->isAvailable(gameInstance->actualTurn))
                    next.usedAbilities.push_back(equipment->id);
        }
    }
    if (pendingMoves)
        pendingMoves->UpdatePendingState(next);
    if (executor)
        executor->UpdatePendingState(next);
    state = std::move(next);
}

bool BattleMovesValidator::IsInteractionEnabled() const {
    if (!state.gameStarted || state.gameOver || !state.isPlayerTurn)
        return false;
    if (executor && executor->specialMove)
        return false;
    return !(battleView && battleView->isTargetSelectorOpen());
}

void BattleMovesValidator::RefreshAvailableActions() {
    RefreshPendingState();
    bool enable = false;
    if (isBattleStarted() && battleView) {
        if (state.gameOver)
            battleView->disableAutoplayToggle();
        if (!battleView->isMovingObject())
            battleView->stopHighlight();
        battleView->refreshAttackButton(state);
        enable = IsInteractionEnabled();
    }
    SetEnableUserButtons(enable);
}

void BattleMovesValidator::SetEnableUserButtons(bool enable) {
    if (enable) {
        playerInteractionEnabled = true;
    } else {
        if (!playerInteractionEnabled)
            return;
        playerInteractionEnabled = false;
        if (battleView)
            battleView->stopHighlight();
    }
    if (!battleView)
        return;
    battleView->setAttackButtonInteractable(enable);
    const int handCards = battleView->EnableHandCardDragging(enable, state);
    const int bloodAbilities = battleView->AreBloodAbilitiesHidden(true)
                                   ? 0
                                   : battleView->EnableEquipmentDragging(enable, state);
    const bool queueIdle = battleController && battleController->serviceHandler.IsIdle();
    battleView->setAttackButtonHighlighted(enable && queueIdle && handCards + bloodAbilities == 0);
}

bool BattleMovesValidator::ValidateCost(const CardInstance& cardInstance) const {
    return state.remainingMana >= cardInstance.manaCost &&
           state.remainingBlood >= cardInstance.bloodCost;
}

bool BattleMovesValidator::ValidateSlotAndCost(const DropZone& dropZone,
                                               const CardInstance& cardInstance) {
    if (!dropZone.slot || !gameInstance)
        return false;
    // Either side's field: the local player's, or the other side's.
    const GameUser* player = gameInstance->GetPlayer();
    const GameUser* other = player == gameInstance->challenger.get()
                                ? gameInstance->challenged.get()
                                : gameInstance->challenger.get();
    const bool onField =
        isFieldSlotOf(*dropZone.slot, player) || isFieldSlotOf(*dropZone.slot, other);
    return onField && ValidateCost(cardInstance);
}

bool BattleMovesValidator::allyDropAllowed(const CardInstance& card, const DropZone& zone) {
    if (!gameInstance || !zone.slot || zone.DropType != ZoneType::PlayerSlot ||
        !isFieldSlotOf(*zone.slot, gameInstance->GetPlayer()))
        return false;
    if (zone.IsFull()) {
        if (!card.hasConsume())
            return false;
        const CardInstance& occupant = *zone.slot->card;
        const auto* fighter = dynamic_cast<const CardInstanceAttack*>(&occupant);
        if (occupant.isChampion() || (fighter && (fighter->veiled || fighter->invulnerable)))
            return false;
    }
    if (!ValidateCost(card))
        return false;
    return !BattleTutorialHooks::isActive() ||
           BattleTutorialHooks::current().validateSummonMinion(card, *zone.slot, *gameInstance);
}

BattleMovesValidator::DropValidation BattleMovesValidator::AllyDropValidation(
    std::shared_ptr<CardInstance> cardInstance) {
    return [this, cardInstance](const DropZone& zone) {
        return cardInstance && allyDropAllowed(*cardInstance, zone);
    };
}

BattleMovesValidator::DropValidation BattleMovesValidator::SpellDropValidate(
    std::shared_ptr<CardInstance> cardInstance) {
    return [this, cardInstance](const DropZone& zone) {
        if (!cardInstance || !cardInstance->card || !ValidateSlotAndCost(zone, *cardInstance))
            return false;
        const bool own = isFieldSlotOf(*zone.slot, gameInstance->GetPlayer());
        if (!cardInstance->card->isTargetValid(*zone.slot, own))
            return false;
        return !BattleTutorialHooks::isActive() ||
               BattleTutorialHooks::current().validateCastSorcery(*cardInstance, *zone.slot, *gameInstance);
    };
}

BattleMovesValidator::DropValidation BattleMovesValidator::EquipmentDropValidate(
    std::shared_ptr<EquipmentInstance> equipmentInstance) {
    return [this, equipmentInstance](const DropZone& zone) {
        if (!equipmentInstance || !equipmentInstance->card ||
            !ValidateSlotAndCost(zone, *equipmentInstance))
            return false;
        const bool own = isFieldSlotOf(*zone.slot, gameInstance->GetPlayer());
        return equipmentInstance->card->isTargetValid(*zone.slot, own);
    };
}

std::int32_t BattleMovesValidator::GetRemainingMana() {
    RefreshPendingState();
    return state.remainingMana;
}

std::int32_t BattleMovesValidator::GetRemainingBlood() {
    RefreshPendingState();
    return state.remainingBlood;
}

void BattleMovesValidator::update() {
    if (!battleController)
        return;
    const bool idle = battleController->serviceHandler.IsIdle();
    if (idle && !wasIdle)
        RefreshAvailableActions();
    wasIdle = idle;
}

}  // namespace qm
