/*
 * Puts one small collection card into its slot when the component wakes and dresses it by the
 * chosen state.
 */
#include "tutorial/view/tutorial_widget_craft.h"

#include "collection/view/card_fx.h"
#include "collection/view/card_on_book_ui.h"
#include "core/content/json_cards_manager.h"
#include "core/services/logger.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"

namespace qm {

// Fields are read here, so set them before the object first becomes active; changing _state later
// does not alter the card.
void TutorialWidgetCraft::awake() {
    engine::GameObject* container = _cardContainer.get();
    CardFactory* factory = CardFactory::instance();
    const auto definition = JsonCardsManager::getCard(kCardId);
    if (!container || !factory || !definition) {
        Logger::warn("TutorialWidgetCraft", "no craft card to show");
        return;
    }
    CardInfoRefs* view = factory->instantiateCardBookSmall(definition, container, false);
    if (!view)
        return;
    card_ = view;
    CardOnBookUI& onBook = CardOnBookUI::decorate(*view);
    switch (_state) {
        case state::craft:
            onBook.setCraftingFX();
            // Looked up after setCraftingFX, and skipped if the card carries no such effect.
            if (auto* craft = view->gameObject().getComponent<CardFXCraft>())
                craft->setScaleFX(_zoomedCardVFX);
            break;
        case state::notOwned:
            onBook.setCardSepia();
            break;
        case state::normal:
            break;
    }
}

}  // namespace qm
