#pragma once
// The battle actions that the rules create, as the rules see them: what each one carries. The
// battle flow derives the playing classes from these and builds them through the battle context.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/context/battle_action_kind.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class AbilityTemplate;
class GameUser;
class RelicInstance;

// An action of a kind that ability templates name, prepared by Init.
class AbilityAction : public BattleAction {
  public:
    explicit AbilityAction(BattleActionKind actionKind) : kind(actionKind) {}

    BattleActionKind kind;
    // What Init was given.
    bool initialised = false;
    std::int32_t currentValue = 0;
    const AbilityTemplate* abilityTemplate = nullptr;
    bool restore = false;
    CardSlotPtr targetSlot;
    GameUser* player = nullptr;
    GameUser* enemy = nullptr;
    AbilityInstancePtr abilityInstance;
    // The status update's card (ActionUpdateStatus made outside a template run).
    CardInstancePtr card;

    virtual void Init(std::int32_t value, const AbilityTemplate* abilityTemplateIn, bool restoreIn,
                      CardSlotPtr target, GameUser* playerIn, GameUser* enemyIn,
                      AbilityInstancePtr ability) {
        initialised = true;
        currentValue = value;
        abilityTemplate = abilityTemplateIn;
        restore = restoreIn;
        targetSlot = std::move(target);
        player = playerIn;
        enemy = enemyIn;
        abilityInstance = std::move(ability);
    }
    bool IsDataUpdater() const override { return isDataUpdaterKind(kind); }
};

// An ability effect played from one slot to another; the effects of one run form a group.
class EffectAction : public BattleAction {
  public:
    std::string ownerId;
    std::string effectName;
    CardSlotPtr sourceSlot;
    CardSlotPtr targetSlot;
    int layer = 0;
    std::vector<std::shared_ptr<EffectAction>> effectGroup;
    std::optional<std::int32_t> abilityValue;
};

// Takes the card with that id off its slot when played.
class RemoveCardFromSlotAction : public BattleAction {
  public:
    std::string cardId;
    bool rebirth = false;
};

// Activates a relic on a target slot.
class ActivateRelicAction : public BattleAction {
  public:
    GameUser* gameUser = nullptr;
    std::shared_ptr<RelicInstance> relicInstance;
    CardSlotPtr targetSlot;
};

// One attack of the card in the attacker's field slot against the defender slot.
class AttackAction : public BattleAction {
  public:
    GameUser* attacker = nullptr;
    GameUser* defender = nullptr;
    std::int32_t attackerSlotIndex = 0;
    CardSlotPtr defenderSlot;
    bool freeAttack = false;
};

// Stores a value under a key in the lookup values of the card in the slot.
class AddLookupValueAction : public BattleAction {
  public:
    CardSlotPtr slot;
    std::string key;
    std::optional<LookupValue> value;
};

// Clears the lookup values under a key of the card in the slot.
class DeleteLookupValuesAction : public BattleAction {
  public:
    CardSlotPtr slot;
    std::string key;
};

// Where a gained card is shown coming from.
QM_ENUM(GainCardSourceLocation, DEFAULT = 0, ABILITY_SOURCE = 1, DECK = 2, LAST_KILLED = 3)

// Discards a card of a side: the card in a hand or revealed slot, or one from the draw pile or
// the void.
class DiscardCardAction : public BattleAction {
  public:
    enum class From { SLOT, PILE, VOID };
    From from = From::SLOT;
    GameUser* side = nullptr;
    CardSlotPtr slot;
    AbilityInstancePtr abilityInstance;
    bool IsDataUpdater() const override { return from != From::SLOT; }
};

// Opens the revealed-card choice for the side.
class ShowRevealedCardsAction : public BattleAction {
  public:
    GameUser* player = nullptr;
};

// Loads the effects of the cards and waits until they are loaded.
class PreloadEffectsAction : public BattleAction {
  public:
    std::vector<CardInstancePtr> cards;
    bool localPlayer = false;
};

}  // namespace qm
