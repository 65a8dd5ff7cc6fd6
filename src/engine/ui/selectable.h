#pragma once
// UI elements that take pointer presses and can hold the selection. A selectable is in one
// state: disabled (not interactable itself or through a canvas group), pressed, highlighted
// (under the pointer), selected, or normal; its colour-tint transition fades its target
// graphic's tint to the state's colour times the multiplier over fadeDuration (unscaled time),
// a sprite-swap transition shows the state's sprite on a target image.
//
// Navigation: arrow keys move the selection to the neighbour in that direction: the one given
// (selectOnUp...) when there is one, else, for Automatic, the nearest interactable selectable
// in that direction on screen (Horizontal and Vertical search only along their axis; Explicit
// only takes what is given; None never moves).
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/ui/color.h"
#include "engine/ui/event_data.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_behaviour.h"

namespace qm::engine {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public UIBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() : UIBehaviour(kRoleSelectable) {}
    Selectable(const Selectable&) = default;

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;
    NavigationMode navigation = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    // Interactable itself and through its canvas groups, and active.
    bool isInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    Selectable* findSelectableOnUp() const;
    Selectable* findSelectableOnDown() const;
    Selectable* findSelectableOnLeft() const;
    Selectable* findSelectableOnRight() const;
    void select();

    // The selectables of the loaded scenes on active objects, in creation order.
    static std::vector<Selectable*> allSelectables();

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;
    void onMove(AxisEventData& e) override;
    void onDisable() override;

    // The canvas update's transition step.
    void updateTransition();

  protected:
    bool hasSelection() const { return selected_; }

  private:
    Selectable* findInDirection(Vector2 direction) const;

    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
    bool applied_ = false;
    State appliedState_ = State::Normal;
    std::shared_ptr<Sprite> normalSprite_;
    bool normalKept_ = false;
};

}  // namespace qm::engine
