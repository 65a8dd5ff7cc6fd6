/*
 * Fills the popup with the cards that a pack's distribution rules name. init finds the pack,
 * addCards turns each rule into a card, and addCard builds the view and marks it when the user has
 * obtained the card. Views are only added, never cleared, so a second init on the same popup would
 * add its cards after the first ones.
 */
#include "market/screen/seasons_pack_info_controller.h"

#include "collection/model/cards_manager.h"
#include "core/content/card.h"
#include "core/content/card_pack_definition.h"
#include "core/content/json_cards_manager.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/card_pack_manager.h"
#include "shell/menu_controller.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/card_rarity_refs.h"
#include "ui/ui_hooks.h"
#include "ui/zoomed_card.h"

namespace qm {

void SeasonsPackInfoController::init(const std::string& packId) {
    if (const auto pack = CardPackManager::getPackDefinition(packId))
        addCards(*pack);
    else
        Logger::warn("SeasonsPackInfoController", "init: no card pack " + packId);
}

void SeasonsPackInfoController::addCards(const CardPackDefinition& pack) {
    const auto& cards = JsonCardsManager::getCards();
    for (const auto& rule : pack.distributionRules) {
        if (!rule)
            continue;
        // The rule's description must equal the card's name exactly. The break keeps one view per
        // rule when several cards share a name; two rules with the same name still give two views.
        for (const auto& card : cards)
            if (card && card->name == rule->description) {
                addCard(card);
                break;
            }
    }
}

void SeasonsPackInfoController::addCard(const std::shared_ptr<Card>& card) {
    CardFactory* factory = CardFactory::instance();
    engine::GameObject* parent = contentCards.get();
    if (!factory || !parent || !card)
        return;
    CardInfoRefs* view = factory->instantiateCardBookSmall(card, parent, false);
    if (!view)
        return;
    if (CardRarityRefs* rarity = view->rarityRefs.get())
        rarity->hideRarityVFX();
    // getOrAdd keeps a view that already has a zoom component from getting a second one.
    view->gameObject().getOrAddComponent<CardRightClickZoom>();
    view->gameObject().getOrAddComponent<CardLeftClickZoom>();
    if (engine::GameObject* mark = view->gameObject().find("NewCard"))
        mark->setActive(false);
    // Comes last, so the tint falls on a view that is otherwise complete.
    if (CardsManager::hasObtainedCard(*card))
        setHasCard(*view);
}

void SeasonsPackInfoController::setHasCard(CardInfoRefs& view) {
    // Without a template the card is only tinted. The mark is made active explicitly, as the
    // template itself may be inactive.
    if (engine::GameObject* t = checkTemplate.get()) {
        engine::GameObject* mark = engine::Engine::current().instantiate(*t, &view.gameObject());
        mark->setName("Check");
        mark->setActive(true);
    }
    // Runs after the mark is attached, so the mark's images take the tint too.
    setColorImages(view.gameObject(), kHadCardTint);
}

void SeasonsPackInfoController::setColorImages(engine::GameObject& object, engine::Color colour) {
    // The colour is replaced, alpha included: an image at alpha 0.5 ends at the tint's 1. Images
    // at alpha 0 are left alone, since the tint would make them visible; their children are still
    // visited.
    if (auto* image = object.getComponent<engine::Image>(); image && image->color().a > 0.f)
        image->setColor(colour);
    for (engine::GameObject* child : object.children())
        setColorImages(*child, colour);
}

// A MenuController on this object handles the exit; the exitScreen hook is the fallback, and with
// neither the click does nothing.
void SeasonsPackInfoController::onClickClose() {
    if (auto* controller = getComponent<MenuController>()) {
        controller->onExit({});
        return;
    }
    if (auto& exit = UiHooks::current().exitScreen)
        exit(&gameObject());
}

}  // namespace qm
