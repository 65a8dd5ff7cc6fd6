#pragma once
// The map from the rules' card slots to the screen's drop zones, built once when the screen is
// created: each side's field slots, hand slots and equipment slots paired index by index with
// its drop zones, each pairing stopping at the shorter list. Revealed and relic slots have no
// zone. Lookups by slot type and index go through each side's lists, not the map.
#include <map>
#include <string>
#include <vector>

#include "battle/flow/moves/battle_view_component.h"
#include "battle/rules/state/game_enums.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class BattleDropZone;
class BattleViewReferences;
class CardSlot;

class BattleViewSlots : public engine::Component, public BattleViewComponent {
  public:
    BattleViewSlots() = default;
    BattleViewSlots(const BattleViewSlots&) = default;

    engine::Ref<BattleViewReferences> refs;
    std::map<std::string, engine::Ref<BattleDropZone>> map;

    void initSlots();
    void InitSlot(const std::shared_ptr<CardSlot>& slot, BattleDropZone& dropZone);

    // None for the equipment and relic types.
    const std::vector<engine::Ref<BattleDropZone>>* GetSlotsFromType(SlotType slotType) const;
    BattleDropZone* GetDropZone(SlotType slotType, int slotIndex) const;
    BattleDropZone* GetDropZone(const CardSlot& cardSlot) const;
    engine::GameObject* GetSlotTransform(SlotType slotType, int slotIndex) const;
    engine::GameObject* GetSlotTransform(const CardSlot& cardSlot) const;
    // Also the view of the card in the slot, then the slot's field zone by index.
    engine::GameObject* getSlotTransform(const CardSlot& cardSlot) const;
    engine::GameObject* getChampionSlotTransform(bool isPlayer) const;
    BattleDropZone* getChampionDropZone(bool playerSlot) const;
    std::shared_ptr<CardSlot> GetFieldCardSlot(const BattleDropZone& dropZone) const;

  protected:
    void onInit() override { initSlots(); }
};

}  // namespace qm
