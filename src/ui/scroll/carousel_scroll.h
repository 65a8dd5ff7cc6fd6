#pragma once
// A snapping carousel over a horizontal scroll view. The scroll view's content is an invisible
// strip the player drags; the items are children of `ContentRect` (this object by default),
// which the carousel lays out each frame from the strip's offset. Releasing a drag glides to
// the nearest item (to the neighbour after a flick) and announces the item that came to rest.
//
// Positions are the scroll view's normalised horizontal positions, one snap point per item:
// i / (n - 1), a single item 0. A carousel without items or with a zero-width item parent
// stays uninitialised and tries again every frame. Main thread only.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {
class BaseEventData;
class RectTransform;
class ScrollRect;
}  // namespace qm::engine

namespace qm {

class CarouselScroll : public engine::Component {
  public:
    enum class ScrollType { Normal = 0, ClampScaled = 1 };

    engine::UiEvent<> OnStartMovingEvent;
    engine::UiEvent<engine::RectTransform*> OnSnapEvent;
    // Called after UpdateFromChildren.
    engine::UiEvent<> OnItemUpdateEvents;

    engine::Ref<engine::GameObject> ScrollPanel;
    engine::Ref<engine::GameObject> ContentRect;  // null: this object
    bool autoPading = false;
    int paddingLeft = 0;
    int paddingRight = 0;
    int spacing = 0;
    ScrollType scrollType = ScrollType::Normal;
    float ScrollElasticLimit = 0.f;
    float snapSpeed = 0.f;
    float inertiaCutoffMagnitude = 0.f;
    float velocityThreshold = 60.f;
    bool snapInH = true;
    bool snapInV = true;
    float scaleAtEdges = 1.f;
    engine::Vector3 itemScale = engine::Vector3::one();

    // Wires the scroll view; also run at start. Without a scroll view, its content or an item
    // parent the carousel stays inert.
    void setup();
    void start() override;
    void update() override;

    void AddSceneObjects(const std::vector<engine::GameObject*>& items);
    void UpdateFromChildren();
    void ClearAllContent();
    void init();
    void setSpacing(int value);
    void ApplyCustomScale();
    void goToPage(int index);
    void FocusOnItem(int index);
    void SetCenteredLerp(engine::RectTransform* item);
    engine::RectTransform* GetCentered() const;
    bool IsCentered(const engine::RectTransform* item) const;
    int GetItemIndex(const engine::RectTransform* item) const;
    float GetItemDisplacement(int index) const;
    static int FindNearest(float position, const std::vector<float>& points);
    void LerpToNormalizedPosition(int target);

    // The scroll view's drag and end-drag, through its event trigger.
    void onDrag();
    void onEndDrag();

    bool initialized() const { return initialized_; }
    bool dragging() const { return dragging_; }
    bool lerpH() const { return lerpH_; }
    bool lerpV() const { return lerpV_; }
    float targetH() const { return targetH_; }
    const std::vector<float>& points() const { return points_; }
    float snapDelta() const { return snapDelta_; }
    float stepSize() const { return stepSize_; }
    int elementCount() const { return elementCount_; }
    int lastSortingIndex() const { return lastSortingIndex_; }
    float initialPosition() const { return initialPosition_; }
    engine::ScrollRect* scrollRect() const { return scrollRect_.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& items() const { return items_; }

  private:
    engine::GameObject* contentObject() const;
    engine::RectTransform* item(int index) const;
    float horizontalPosition() const;
    void CalculateInitialState(bool updatePosition);
    void UpdateCarousel(bool useLerp);
    // Lays the items out from `o`; the glide target index the drawing order asks for, if any.
    std::optional<int> layoutClampScaled(float o);

    engine::Ref<engine::ScrollRect> scrollRect_;
    engine::Ref<engine::GameObject> scrollHandler_;
    std::vector<engine::Ref<engine::GameObject>> items_;
    std::vector<float> childrenWidthCache_;
    std::vector<float> points_;
    bool wired_ = false;
    bool initialized_ = false;
    bool dragging_ = false;
    bool centeringOnTarget_ = false;
    bool lerpH_ = false, lerpV_ = false;
    float targetH_ = 0.f, targetV_ = 0.f;
    bool dragInit_ = true;
    int dragStartNearest_ = 0;
    float snapDelta_ = 0.01f;
    float stepSize_ = 0.f;
    float initialPosition_ = 0.f;
    float panelLeft_ = 0.f, panelRight_ = 0.f, panelHalfWidth_ = 0.f;
    int lastSortingIndex_ = 0;
    int elementCount_ = 0;
};

}  // namespace qm
