#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, by the wheel and
// by inertia. Normalised positions run 0..1 (0 bottom or left, 1 top or right); content that
// fits in the viewport reads 0 and does not move when set.
//
// Each late update (unscaled time), when not dragged: elastic content out of bounds springs
// back over `elasticity` seconds, else with inertia the velocity decays by decelerationRate
// per second (0.135: 13.5 % left after 1 s) and moves the content, else it stops; clamped
// content is kept in bounds. onValueChanged fires once in each frame in which the content or
// the viewport moved.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;
    Ref<GameObject> viewport;  // null: its own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.f;
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;
    void lateUpdate() override;
    void onDisable() override;

  protected:
    // Moves the content; the axes that do not scroll stay.
    virtual void setContentAnchoredPosition(Vector2 position);

  private:
    RectTransform* contentRect() const;
    RectTransform* viewRect() const;
    // The content's bounds and the view's, in the view's space.
    bool bounds(Rect& view, Rect& contentBounds) const;
    Vector2 offsetFor(Vector2 delta) const;
    void setNormalized(int axis, float value);
    bool localCursor(const PointerEventData& e, Vector2& out) const;

    Vector2 velocity_;
    Vector2 pointerStart_, contentStart_;
    Vector2 prevPosition_;
    Rect prevView_, prevContent_;
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace qm::engine
