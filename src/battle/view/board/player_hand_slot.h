#pragma once
// A slot of the player's hand with the zoom of its card: the slot grows to 2.4 times its size and
// rises to the height of zoomInRef while its cell widens to (1 + progress) x its full width, so
// the neighbours are pushed aside. Life of a zoom:
//   rest (progress 0, under originalParent) -> zooming in (under zoomInParent) -> zoomed
//   (progress 1) -> zooming out (under zoomOutParent) -> rest (under originalParent, small
//   assets).
// A full zoom tweens in HAND_ZOOM_DURATION seconds, a reversal in mid-tween restarts from the
// current progress for proportionally less, and a drag that starts ends the zoom at once.
// Main thread only.
#include <string>

#include "battle/view/board/hand_slot_container.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class CardBattleRefs;
class IDraggable;

class PlayerHandSlot : public HandSlotBase {
  public:
    PlayerHandSlot() = default;
    PlayerHandSlot(const PlayerHandSlot&) = default;

    static constexpr float HAND_ZOOM_SCALE = 2.4f;
    static constexpr float HAND_ZOOM_DURATION = 0.1f;
    static constexpr float HAND_ZOOM_DURATION_MIN = 0.f;
    static constexpr engine::Vector3 ZOOMED_SCALE{HAND_ZOOM_SCALE, HAND_ZOOM_SCALE,
                                                  HAND_ZOOM_SCALE};
    static constexpr engine::Vector3 NORMAL_SCALE{1.f, 1.f, 1.f};

    engine::Ref<engine::GameObject> zoomInRef;
    engine::Ref<engine::GameObject> zoomInParent;
    engine::Ref<engine::GameObject> zoomOutParent;
    engine::Ref<engine::GameObject> originalParent;
    bool zoomingIn = false;
    bool zoomedIn = false;
    float zoomProgress = 0.f;
    bool zoomPositionsCalculated = false;
    engine::Vector3 statsZoomedInTargetWorldPos{};
    engine::Vector3 statsZoomedOutTargetWorldPos{};
    engine::Vector3 normalScale = NORMAL_SCALE;
    engine::Vector3 zoomedScale = ZOOMED_SCALE;
    engine::Vector3 zoomedPosition{};
    engine::Ref<CardBattleRefs> cardToAnimate;

    void start() override;
    float ZoomProgress() const { return zoomProgress; }
    // The draggable of the card view in the slot's drop zone, or none.
    IDraggable* draggable() const;
    CardBattleRefs* cardView() const;

    void shortZoomIn(CardBattleRefs* cardRefs);
    void shortZoomOut(bool startingDrag, CardBattleRefs* cardRefs);
    void beganDraggingCard() override;
    void stopZoom();
    void updateZoomedPositionX();
    void setZoomParent();
    void doZoomLerp(bool isZoomIn, CardBattleRefs* cardRefs);
    void interpolateZoom(float value);
    void updateZoomProgress(float value);
    void zoomInterpolationFinished();
    void calculateStatsTargetPositions();
    void printPosition(const std::string& prefix) const;

  private:
    engine::Vector3 containerPosition() const;
    void takeDropZoneLayer(CardBattleRefs& view) const;
};

}  // namespace qm
