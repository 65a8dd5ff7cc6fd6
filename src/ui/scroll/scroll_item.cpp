/*
 * Connects a carousel entry's button to centring or to its action. start() finds the button and
 * listens to it; a click then goes through OnElementClick, which may pass it on to ExecuteAction.
 */
#include "ui/scroll/scroll_item.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "ui/scroll/carousel_scroll.h"

namespace qm {

void ScrollItem::start() {
    if (!itemRectTransform)
        itemRectTransform = &gameObject();
    actionButton_ = gameObject().getComponentInChildren<engine::Button>();
    if (auto* button = actionButton_.get()) {
        // The listener holds a Ref rather than `this`, so a click that outlives the item does
        // nothing.
        engine::Ref<ScrollItem> self(this);
        button->onClick.addListener([self] {
            if (auto* item = self.get())
                item->OnElementClick();
        });
    }
}

void ScrollItem::OnElementClick() {
    CarouselScroll* carousel = carouselScroll.get();
    engine::GameObject* holder = itemRectTransform ? itemRectTransform.get() : &gameObject();
    engine::RectTransform* rect = holder->rectTransform();
    // Centring needs this object to be a direct child of the carousel's; otherwise the first click
    // already runs the action.
    if (carousel && gameObject().parent() == &carousel->gameObject() && centerOnClick &&
        carousel->GetCentered() != rect) {
        carousel->SetCenteredLerp(rect);
        return;
    }
    ExecuteAction();
}

void ScrollItem::ExecuteAction() {
    // Without a callback the button stays enabled. With one, it is disabled before the callback
    // runs.
    if (!actionCallback)
        return;
    if (DisableOnAction)
        if (auto* button = actionButton_.get())
            button->interactable = false;
    actionCallback();
}

}  // namespace qm
