#pragma once
// The registry of the battle's card views by card instance id: GetNewCard builds a view through
// the card factory under the drag panel, gives it a draggable and registers it (a second view of
// a registered id comes back unregistered); ClearCardViewByInstanceId takes it out and, when
// asked, removes it, dissolving an ally in play first. A view is findable from GetNewCard until
// it is cleared; it may stay on screen while it dissolves. Main thread only.
#include <functional>
#include <map>
#include <memory>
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
class BattleCardDissolver;
class BattleDraggable;
class BattleViewReferences;
class BattleViewSlots;
class CardBattleRefs;
class CardInstance;
class GameUser;

class BattleViewCards : public engine::Component, public BattleViewComponent {
  public:
    BattleViewCards() = default;
    BattleViewCards(const BattleViewCards&) = default;

    struct Entry {
        engine::Ref<CardBattleRefs> view;
        engine::Ref<BattleDraggable> draggable;
    };

    static constexpr const char* UPKEEP_PROJECTILE = "Generic/Upkeep_Projectile";

    engine::Ref<BattleViewReferences> refs;
    engine::Ref<BattleViewSlots> slots;
    engine::Ref<engine::GameObject> consumedCardContainer;
    // Ordered, so that walks over every view (drag enabling, upkeep) are the same each run.
    std::map<std::string, Entry> map;
    std::vector<engine::Ref<BattleCardDissolver>> activeDissolvers;

    CardBattleRefs* GetNewCard(const std::shared_ptr<CardInstance>& cardInstance,
                               SlotType battlefieldZone, int slotIndex, bool fullCard,
                               bool doDrop);
    CardBattleRefs* GetCardViewByInstanceId(const std::string& id) const;
    BattleDraggable* GetDraggableByInstanceId(const std::string& id) const;
    bool ClearCardViewByInstanceId(const std::string& cardId, bool destroyCard);
    void DissolveCard(CardBattleRefs& cardView, std::function<void(CardBattleRefs&)> onFinish,
                      bool playDissolveVFX);
    void StopDissolving(CardBattleRefs* cardView);
    void finishRemovingCard(CardBattleRefs& cardView);
    void PutCardInDragPanel(CardBattleRefs& cardView);
    void SetCardConsumed(CardBattleRefs& cardView);
    // The upkeep icons aimed at the side's champion, each sent a projectile from the side's mana.
    void showUpkeepVFX(const GameUser& gameUser);

  private:
    BattleCardDissolver* dissolverOf(const CardBattleRefs& cardView) const;
};

}  // namespace qm
