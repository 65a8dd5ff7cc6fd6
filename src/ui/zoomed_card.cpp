/*
 * Both click handlers go through one helper that hands the object's own card data to the zoom
 * factory, so a button that is neither left nor right opens the zoom from either.
 */
#include "ui/zoomed_card.h"

#include "engine/game_object.h"
#include "ui/card_info_refs.h"
#include "ui/cards_zoom_factory.h"

namespace qm {

void ZoomedCard::destroy() { engine::Object::destroy(&gameObject()); }

namespace {

void zoomOwnCard(engine::GameObject& object) {
    // An object without CardInfoRefs ignores the click.
    if (auto* info = object.getComponent<CardInfoRefs>())
        CardsZoomFactory::OnCardSelected(info->cardDataInfo, &object, nullptr);
}

}  // namespace

void CardLeftClickZoom::onPointerClick(engine::PointerEventData& e) {
    if (e.button != engine::InputButton::Right)
        zoomOwnCard(gameObject());
}

void CardRightClickZoom::onPointerClick(engine::PointerEventData& e) {
    if (e.button != engine::InputButton::Left)
        zoomOwnCard(gameObject());
}

}  // namespace qm
