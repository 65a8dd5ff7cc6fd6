#include "ui/cards_zoom_factory.h"

#include "ui/ui_hooks.h"

namespace qm {

void CardsZoomFactory::OnCardSelected(const std::shared_ptr<Card>& card, engine::GameObject* view) {
    if (auto& hook = UiHooks::current().onCardSelected)
        hook(card, view);
}

}  // namespace qm
