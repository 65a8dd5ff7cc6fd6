/*
 * Builds a card-sized layout cell and shows or hides it together with the card it holds. Whether
 * anything has to change is decided by the object's active state, not by the visible field. An
 * animated hide tweens the preferred width to 0, so that the row can close up, and deactivates the
 * object at the end; showing sets the width again.
 */
#include "battle/view/board/card_holder.h"

#include <variant>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/layout_element.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"

namespace qm {

CardHolder* CardHolder::createCardHolder(std::shared_ptr<Card> card, int i,
                                         engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::createUI("CardHolder");
    auto* holder = object->addComponent<CardHolder>();
    auto* element = object->addComponent<engine::LayoutElement>();
    element->preferredWidthValue = WIDTH;
    element->preferredHeightValue = HEIGHT;
    holder->layoutElement = element;
    holder->userCard = std::move(card);
    holder->index = i;
    holder->container = object;
    engine::Transform& t = object->transform();
    t.setPosition({0.f, 0.f, 0.f});
    // Keeping the world place makes the local values absorb the parent's: under a parent of scale
    // 2 the local scale would be 0.5. The lines below therefore reset scale, rotation and depth
    // after the change of parent, not before it.
    object->setParent(parent, true);
    t.setLocalScale({1.f, 1.f, 1.f});
    t.setLocalRotationZ(0.f);
    engine::Vector3 local = t.localPosition();
    local.z = 0.f;
    t.setLocalPosition(local);
    return holder;
}

void CardHolder::setContainerVisible(bool containerVisible) {
    // Cleared even when the container already is in the wanted state.
    markedToHide = false;
    if (engine::GameObject* c = container.get(); c && c->activeSelf() != containerVisible)
        c->setActive(containerVisible);
}

bool CardHolder::setVisible(bool holderVisible, bool hideAnimated) {
    visible = holderVisible;
    // The card is switched at once, also when the holder itself is about to shrink; its highlight
    // is dropped only on a real change.
    if (CardBattleRefs* card = _cardBattleRefs.get())
        if (card->gameObject().activeSelf() != holderVisible) {
            card->gameObject().setActive(holderVisible);
            if (CardHighlight* highlight = card->highlight.get())
                highlight->Hide(false);
        }
    engine::GameObject& self = gameObject();
    if (self.activeSelf() == holderVisible)
        return false;
    // Ends a shrink that may still be running, so that two tweens do not write the width.
    if (self.activeSelf())
        engine::anim::Tweens::stop(self);
    engine::LayoutElement* element = layoutElement.get();
    if (holderVisible) {
        // A finished shrink leaves the width at 0, and the cell would come back without it.
        if (element)
            element->preferredWidthValue = WIDTH;
        self.setActive(true);
        return true;
    }
    if (!hideAnimated) {
        self.setActive(false);
        return true;
    }
    engine::anim::TweenRequest request;
    request.time = SHRINK_TIME;
    request.easeType = engine::anim::EaseType::easeInCirc;
    request.updateCallback = [this](const engine::anim::Tweenable& v) {
        if (const float* f = std::get_if<float>(&v))
            onShrinkUpdate(*f);
    };
    request.completeCallback = [this] { onShrinkComplete(); };
    // Starts from the present width, so a repeated hide goes on from where the last one stopped.
    // Without a layout element it runs from 0 to 0 and still deactivates the holder after
    // SHRINK_TIME.
    engine::anim::Tweens::valueTo(self, element ? element->preferredWidthValue : 0.f, 0.f,
                                  std::move(request));
    return true;
}

void CardHolder::onShrinkUpdate(float value) {
    if (engine::LayoutElement* element = layoutElement.get())
        element->preferredWidthValue = value;
}

void CardHolder::onShrinkComplete() {
    gameObject().setActive(false);
}

}  // namespace qm
