/*
 * Turns pointer and selection events into a visual state and moves the selection between elements.
 * The event handlers mostly just set flags; updateTransition later derives the state from them and
 * touches the target graphic only when that state changed. A move event picks a neighbour, by link
 * or by a search on screen, and selects it through the event system. The selected flag itself
 * changes only in onSelect, onDeselect and onDisable.
 */
#include "engine/ui/selectable.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace qm::engine {

std::vector<Selectable*> Selectable::allSelectables() {
    return Engine::current().findObjectsOfType<Selectable>();
}

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(gameObject());
}

// The order of the tests is the priority: disabled hides every flag, a held press outranks the
// selection, and the selection outranks hovering. A selected element under the pointer is
// therefore Selected, not Highlighted.
Selectable::State Selectable::currentState() const {
    if (!isInteractable())
        return State::Disabled;
    if (pointerDown_)
        return State::Pressed;
    if (selected_)
        return State::Selected;
    if (pointerInside_)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::updateTransition() {
    const State state = currentState();
    // Colours or sprites edited while the state stays the same show only at the next state change.
    if (applied_ && state == appliedState_)
        return;
    // The first application after creation or enabling jumps to the colour; later ones fade.
    const bool instant = !applied_;
    applied_ = true;
    // Recorded before the target is looked up, so a target assigned later gets its look at the
    // next change of state.
    appliedState_ = state;
    Graphic* target = targetGraphic.get();
    if (!target)
        return;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (state) {
            case State::Highlighted:
                c = colors.highlightedColor;
                break;
            case State::Pressed:
                c = colors.pressedColor;
                break;
            case State::Selected:
                c = colors.selectedColor;
                break;
            case State::Disabled:
                c = colors.disabledColor;
                break;
            case State::Normal:
                break;
        }
        // The multiplier scales alpha as well as the colour channels.
        const float m = colors.colorMultiplier;
        target->crossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m},
                               instant ? 0.f : colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(target)) {
            // The sprite the image had in the normal state comes back for states without one.
            std::shared_ptr<Sprite> s;
            switch (state) {
                case State::Highlighted:
                    s = spriteState.highlightedSprite;
                    break;
                case State::Pressed:
                    s = spriteState.pressedSprite;
                    break;
                case State::Selected:
                    s = spriteState.selectedSprite;
                    break;
                case State::Disabled:
                    s = spriteState.disabledSprite;
                    break;
                case State::Normal:
                    break;
            }
            // Taken once, before the first swap, while the image still shows its own sprite.
            // onDisable leaves it alone: taking it again after re-enabling could keep a state's
            // sprite as the normal one.
            if (!normalKept_) {
                normalSprite_ = image->sprite();
                normalKept_ = true;
            }
            image->setSprite(s ? s : normalSprite_);
        }
    }
}

void Selectable::onPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left)
        return;
    if (isInteractable() && navigation != NavigationMode::None)
        EventSystem::current().setSelectedGameObject(&gameObject());
    // Set even when not interactable; currentState() tests for disabled first, so the press shows
    // only if the element becomes interactable while held.
    pointerDown_ = true;
}
void Selectable::onPointerUp(PointerEventData& e) {
    if (e.button == InputButton::Left)
        pointerDown_ = false;
}
void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
}
void Selectable::onSelect(BaseEventData&) {
    selected_ = true;
}
void Selectable::onDeselect(BaseEventData&) {
    selected_ = false;
}
// Drops all input flags, so an element enabled again does not come back pressed or hovered, and
// clears applied_ so that its state is applied at once, without a fade.
void Selectable::onDisable() {
    pointerInside_ = pointerDown_ = selected_ = false;
    applied_ = false;
}

void Selectable::select() {
    EventSystem::current().setSelectedGameObject(&gameObject());
}

// Scores the other selectables by the centres of their screen rectangles and returns the best, or
// null when this one has no screen rectangle or nothing lies that way.
Selectable* Selectable::findInDirection(Vector2 dir) const {
    CanvasSystem& canvases = gameObject().engine().canvases();
    Rect own;
    if (!canvases.screenRectOf(gameObject(), own))
        return nullptr;
    const Vector2 from = own.center();
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : allSelectables()) {
        if (s == this || !s->isInteractable() || s->navigation == NavigationMode::None)
            continue;
        Rect r;
        if (!canvases.screenRectOf(s->gameObject(), r))
            continue;
        const Vector2 d = r.center() - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Skips what lies behind or exactly sideways, and also a centre equal to ours, which would
        // make the division below 0/0.
        if (along <= 0.f)
            continue;
        // Nearer and straighter wins: the cosine over the distance.
        const float sq = d.x * d.x + d.y * d.y;
        // `along` over the squared distance equals cosine over distance for a unit `dir`. Going
        // right, an element at (100, 0) scores 0.01 and one at (60, 60) scores 60/7200, about
        // 0.0083: the straight one wins although it is farther.
        const float score = along / sq;
        // Strictly greater, so on a tie the earlier one in the list stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* Selectable::findSelectableOnUp() const {
    if (navigation == NavigationMode::None)
        return nullptr;
    // A given link wins in every mode but None, even in Horizontal, where no search upward is
    // made. Explicit returns here even without a link, so it never searches.
    if (Selectable* given = selectOnUp.get(); given || navigation == NavigationMode::Explicit)
        return given;
    if (navigation == NavigationMode::Automatic || navigation == NavigationMode::Vertical)
        return findInDirection({0.f, 1.f});
    return nullptr;
}
Selectable* Selectable::findSelectableOnDown() const {
    if (navigation == NavigationMode::None)
        return nullptr;
    if (Selectable* given = selectOnDown.get(); given || navigation == NavigationMode::Explicit)
        return given;
    // Screen y grows upward, so down is negative.
    if (navigation == NavigationMode::Automatic || navigation == NavigationMode::Vertical)
        return findInDirection({0.f, -1.f});
    return nullptr;
}
Selectable* Selectable::findSelectableOnLeft() const {
    if (navigation == NavigationMode::None)
        return nullptr;
    if (Selectable* given = selectOnLeft.get(); given || navigation == NavigationMode::Explicit)
        return given;
    // Sideways searches run for Automatic and Horizontal; Vertical follows only a given link here.
    if (navigation == NavigationMode::Automatic || navigation == NavigationMode::Horizontal)
        return findInDirection({-1.f, 0.f});
    return nullptr;
}
Selectable* Selectable::findSelectableOnRight() const {
    if (navigation == NavigationMode::None)
        return nullptr;
    if (Selectable* given = selectOnRight.get(); given || navigation == NavigationMode::Explicit)
        return given;
    if (navigation == NavigationMode::Automatic || navigation == NavigationMode::Horizontal)
        return findInDirection({1.f, 0.f});
    return nullptr;
}

void Selectable::onMove(AxisEventData& e) {
    Selectable* next = nullptr;
    switch (e.moveDir) {
        case MoveDirection::Up:
            next = findSelectableOnUp();
            break;
        case MoveDirection::Down:
            next = findSelectableOnDown();
            break;
        case MoveDirection::Left:
            next = findSelectableOnLeft();
            break;
        case MoveDirection::Right:
            next = findSelectableOnRight();
            break;
        case MoveDirection::None:
            break;
    }
    // A given link may point at a disabled element, as the finders check only searched ones. The
    // selection then stays, no other neighbour is tried, and the event is left unused.
    if (next && next->isInteractable()) {
        e.use();
        next->select();
    }
}

}  // namespace qm::engine
