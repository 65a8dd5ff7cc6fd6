/*
 * Opens and closes one cell of the hand row by changing the preferred width of its layout element.
 * All widths are fractions of the full width that init remembers, so init has to run before the
 * others. Showing returns an updater for the caller to drive, while animated hiding runs its own
 * tween and deactivates the cell at the end.
 */
#include "battle/view/board/hand_slot_container.h"

#include <variant>

#include "battle/flow/battle_settings.h"
#include "battle/view/battle_drop_zone.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"

namespace qm {

void HandSlotContainer::init(std::shared_ptr<CardSlot> cardSlot) {
    engine::GameObject& self = gameObject();
    layoutElement = self.getComponent<engine::LayoutElement>();
    canvas = self.getComponent<engine::Canvas>();
    slot = self.getComponentInChildren<HandSlotBase>(true);
    dropZone = slot ? slot->gameObject().getComponent<BattleDropZone>() : nullptr;
    // A copy's zone still names the template's highlight.
    if (BattleDropZone* zone = dropZone.get())
        if (engine::GameObject* highlight = zone->gameObject().find("Highlight"))
            zone->highlight = highlight;
    // Read after layoutElement is found and before anything narrows the cell; without a layout
    // element it is 0 and every later width is 0 too.
    initialLength = preferredWidth();
    if (HandSlotBase* s = slot.get()) {
        s->container = this;
        s->dropZone = dropZone.get();
        s->cardSlot = std::move(cardSlot);
    }
}

float HandSlotContainer::preferredWidth() const {
    const engine::LayoutElement* element = layoutElement.get();
    return element ? element->preferredWidthValue : 0.f;
}

void HandSlotContainer::updateBattleViewLayer(int layer) {
    if (BattleDropZone* zone = dropZone.get())
        zone->layer = layer;
    if (engine::Canvas* c = canvas.get())
        c->sortingOrder = layer;
}

std::function<void(float)> HandSlotContainer::setVisible(bool stretched) {
    isVisible = true;
    // A hiding tween still running would go on narrowing the cell and deactivate it at its end, so
    // it is stopped before the width is set.
    stopTween();
    if (engine::LayoutElement* element = layoutElement.get())
        element->preferredWidthValue = stretched ? initialLength : 0.f;
    gameObject().setActive(true);
    // The updater may outlive the cell; through the reference it then does nothing.
    return [self = engine::Ref<HandSlotContainer>(this)](float value) {
        if (HandSlotContainer* c = self.get())
            c->interpolateWidth(value);
    };
}

void HandSlotContainer::setHidden(bool animated) {
    if (isVisible)
        gameObject().setActive(true);
    isVisible = false;
    engine::LayoutElement* element = layoutElement.get();
    if (!animated) {
        if (element)
            element->preferredWidthValue = 0.f;
        gameObject().setActive(false);
        return;
    }
    // Hiding starts from the current width: a cell at 60 of 120 starts at 0.5, not at full width.
    // The test for 0 avoids a division by zero.
    const float from = initialLength != 0.f ? preferredWidth() / initialLength : 0.f;
    engine::anim::TweenRequest request;
    request.time = BattleSettings::GetScaledFixedAnimationSpeed();
    request.easeType = engine::anim::EaseType::easeOutCirc;
    request.updateCallback = [this](const engine::anim::Tweenable& v) {
        if (const float* f = std::get_if<float>(&v))
            interpolateWidth(*f);
    };
    request.completeCallback = [this] { onFinishedHiding(); };
    engine::anim::Tweens::valueTo(gameObject(), from, 0.f, std::move(request));
}

void HandSlotContainer::interpolateWidth(float value) {
    if (engine::LayoutElement* element = layoutElement.get())
        element->preferredWidthValue = initialLength * value;
}

// The value is the extra share: 0.2 gives a factor of 1.2, so a cell of 120 becomes 144 wide.
void HandSlotContainer::overstretch(float value) {
    overstretchValue = value + 1.f;
    interpolateWidth(value + 1.f);
}

void HandSlotContainer::onFinishedHiding() {
    gameObject().setActive(false);
}

void HandSlotContainer::stopTween() {
    engine::anim::Tweens::stop(gameObject());
}

}  // namespace qm
