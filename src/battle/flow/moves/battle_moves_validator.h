#pragma once
// What the local player may do right now: an optimistic state that subtracts the costs of moves
// not executed yet from the champion's mana and blood, the drop validation of cards onto slots,
// and the switching of the player's input.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/moves/battle_view_component.h"
#include "battle/flow/moves/drop_zone.h"

namespace qm {

class BattleMovesExecutor;
class BattlePendingMoves;
class CardInstance;
class CardSlot;
class EquipmentInstance;

struct BattlePendingState {
    bool isPlayerTurn = false;
    bool userAttacked = false;
    bool gameStarted = false;
    bool gameOver = false;
    bool autoplayEnabled = false;
    std::int32_t remainingMana = 0;
    std::int32_t remainingBlood = 0;
    // Blood abilities that cannot be used again now, by equipment instance id.
    std::vector<std::string> usedAbilities;

    bool isAbilityUsed(const std::string& equipmentId) const;
    // "{BattlePendingState:remainingMana=3, remainingBlood=1}".
    std::string ToString() const;
    // The same text in a buffer of its own: the headless screen records it on every refresh of
    // the hand, thousands of times a battle.
    class Text {
      public:
        std::string_view view() const { return {chars_, size_}; }

      private:
        friend struct BattlePendingState;
        char chars_[80];
        std::size_t size_ = 0;
    };
    Text text() const;
};

class BattleMovesValidator : public BattleViewComponent {
  public:
    using DropValidation = std::function<bool(const DropZone& zone)>;
    using BattleViewComponent::onBattleStarted;

    BattlePendingMoves* pendingMoves = nullptr;
    BattleMovesExecutor* executor = nullptr;
    BattlePendingState state;
    bool playerInteractionEnabled = true;
    bool wasIdle = false;

    void RefreshAvailableActions();
    void RefreshPendingState();
    bool IsInteractionEnabled() const;
    void SetEnableUserButtons(bool enable);

    DropValidation AllyDropValidation(std::shared_ptr<CardInstance> cardInstance);
    DropValidation SpellDropValidate(std::shared_ptr<CardInstance> cardInstance);
    DropValidation EquipmentDropValidate(std::shared_ptr<EquipmentInstance> equipmentInstance);
    // The zone has a slot on a field of either side and the optimistic state covers the costs.
    bool ValidateSlotAndCost(const DropZone& dropZone, const CardInstance& cardInstance);
    bool ValidateCost(const CardInstance& cardInstance) const;
    std::int32_t GetRemainingMana();
    std::int32_t GetRemainingBlood();

    // Per frame: a refresh when the command queue has just become idle.
    void update();

  protected:
    void onBattleStarted() override { RefreshPendingState(); }

  private:
    bool allyDropAllowed(const CardInstance& card, const DropZone& zone);
};

}  // namespace qm
