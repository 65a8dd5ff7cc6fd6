#pragma once
// One cell of a hand's row and the hand slot it holds. The row's layout gives each cell the room
// its preferred width asks for, so a cell opens and closes by animating that width and its
// neighbours slide aside. The slot is the drop zone of one hand CardSlot of the battle state; the
// card view or card back sitting in that zone is the slot's content.
// A cell is made by copying the hand's slot template; init() looks its parts up on the copy
// (copies keep the template's references) and remembers the full width. Main thread only.
#include <functional>
#include <memory>

#include "core/services/ui_component_base.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Canvas;
class LayoutElement;
}  // namespace engine
class BattleDropZone;
class CardSlot;
class HandSlotContainer;

class HandSlotBase : public UIComponentBase {
  public:
    HandSlotBase() = default;
    HandSlotBase(const HandSlotBase&) = default;

    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<HandSlotContainer> container;
    std::shared_ptr<CardSlot> cardSlot;

    // The slot's drop zone tells it that a drag of its card begins.
    virtual void beganDraggingCard() {}
};

class HandSlotContainer : public UIComponentBase {
  public:
    HandSlotContainer() = default;
    HandSlotContainer(const HandSlotContainer&) = default;

    // Optional: its sorting order follows the slot's layer.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<HandSlotBase> slot;
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<engine::LayoutElement> layoutElement;
    bool isVisible = false;
    bool isAnimating = false;
    float overstretchValue = 1.f;
    float initialLength = 0.f;

    void init(std::shared_ptr<CardSlot> cardSlot);
    void updateBattleViewLayer(int layer);
    // Shows the cell at full width (stretched) or at width 0; the returned updater widens it.
    std::function<void(float)> setVisible(bool stretched);
    void setHidden(bool animated);
    // Not clamped: values above 1 widen the cell beyond its full width.
    void interpolateWidth(float value);
    void overstretch(float value);
    void onFinishedHiding();
    void stopTween();
    float preferredWidth() const;
};

}  // namespace qm
