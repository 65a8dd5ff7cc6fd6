#pragma once
// The player's hand: the generic hand with the zoom of the card under the pointer (its ability
// details opened beside it), the choice of the card a drag takes out of the hand, and the
// drawing order of the hand cards (index i on layer 120 + 10 i up to the eighth card, 190 after).
// A hover starts with the first showMouseOverZone and ends with onPointerExit, which zooms out,
// restores the drawing order, hides the ability details and re-arms firstZoomIn.
// Pointer positions are screen positions. Main thread only.
#include "battle/view/board/player_hand_slot.h"
#include "battle/view/board/user_hand_base.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
enum class AbilitiesZoomContentArrangement;
class AbilitiesZoomController;
class CardBattleRefs;
class CardInstance;
class IDraggable;

class PlayerHand : public UserHandBase<PlayerHandSlot> {
  public:
    PlayerHand() = default;
    PlayerHand(const PlayerHand&) = default;

    // How far zoomInRef rises at set-up, and the ability details above it.
    static constexpr float ZOOM_REF_RISE = 115.f;
    static constexpr float ABILITY_DETAILS_RISE = 100.f;

    engine::Ref<AbilitiesZoomController> abilitiesZoomController;
    engine::Ref<engine::GameObject> handZoomTransform;
    engine::Ref<engine::GameObject> zoomInRef;
    IDraggable* zoomInDraggable = nullptr;
    bool pointerInside = false;
    engine::Ref<PlayerHandSlot> zoomInSlot;
    engine::Ref<CardBattleRefs> zoomInCard;
    engine::Ref<PlayerHandSlot> slotToIgnoreZoom;
    bool firstZoomIn = true;

    void onInit() override;
    void refreshSlotLayers() override;
    void updateCardEffectsLayer(CardBattleRefs* cardView, HandSlotContainer* container, int index);
    void updateCardEffectsLayer(CardBattleRefs* cardView, const BattleDropZone* dropZone);
    bool isZoomingCard() const { return zoomInDraggable != nullptr; }
    PlayerHandSlot* getMouseOverZone(engine::Vector2 pointer) const;
    IDraggable* getZoomInDraggable(engine::Vector2 pointer) const;
    IDraggable* getDragDraggable(engine::Vector2 pointer) const;
    static bool isPointerInsideContainer(const PlayerHandSlot* slot, engine::Vector2 pointer);
    static bool isPointerInsideCard(const PlayerHandSlot* slot, engine::Vector2 pointer);
    void checkZoomIn(PlayerHandSlot* slot);
    bool zoomOutCurrentZone();
    void showMouseOverZone(engine::Vector2 pointer);
    void showAbilityDetails();
    AbilitiesZoomContentArrangement getAbilitiesZoomArrangement() const;
    void hideAbilityDetails();
    void setZoneToIgnore(const BattleDropZone*) {}
    PlayerHandSlot* getSlot(const BattleDropZone* zone) const;
    void willFakeDiscard(const engine::GameObject* discardObject);
    // A discarded card must not stay zoomed: the zoomed slot is zoomed out when it shows it.
    void stopZoomingCard(const CardInstance& card);
    void resetZoom();
    void resetSiblingIndexes();
    void onPointerExit();
};

// The opponent's hand keeps the generic behaviour.
class OpponentHandSlot : public HandSlotBase {
  public:
    OpponentHandSlot() = default;
    OpponentHandSlot(const OpponentHandSlot&) = default;
};

class OpponentHand : public UserHandBase<OpponentHandSlot> {
  public:
    OpponentHand() = default;
    OpponentHand(const OpponentHand&) = default;
};

// A panel over the hand area, placed on the hand's rectangle before its first frame.
class PlayerHandZoomContent : public engine::Component {
  public:
    PlayerHandZoomContent() = default;
    PlayerHandZoomContent(const PlayerHandZoomContent&) = default;

    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::GameObject> handRectTransform;

    void start() override;
};

}  // namespace qm
