/*
 * Resolves which cosmetic an image should show and passes it on to be drawn, by CosmeticManager
 * or, for skins, by a ChampionIconUI. A bar item's setDeck looks up the id stored in the deck,
 * falls back to a favourite, and ends in setCosmetic or setChampion, which record the result in
 * shown.
 */
#include "market/screen/cosmetic/cosmetic_image_ui.h"

#include "collection/model/deck_for_edit.h"
#include "core/content/cosmetic.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/champions/champion_icon_ui.h"
#include "market/champions_manager.h"

namespace qm {

engine::Image* CosmeticImageUI::image() const {
    return getComponent<engine::Image>();
}

void CosmeticImageUI::init(const Cosmetic* cosmetic) {
    CosmeticManager::setCosmeticSprite(cosmetic, image(), _size);
}

void CardBackImageUI::setImage() {
    CosmeticManager::setFavoriteSprite(Cosmetic::type::CardBack, getComponent<engine::Image>(),
                                       _size);
}

void CosmeticItemOnBarUI::setCosmetic(std::shared_ptr<Cosmetic> cosmetic) {
    shown = cosmetic;
    if (CosmeticImageUI* item = _item.get())
        item->init(cosmetic.get());
}

void CardBackOnBarUI::setDeck(const DeckForEdit& deck) {
    auto cardBack = CosmeticManager::getCosmetic(deck.cardBackId);
    if (!cardBack)
        cardBack = CosmeticManager::getSelectedFavorite(Cosmetic::type::CardBack, std::nullopt);
    setCosmetic(std::move(cardBack));
}

void SkinOnBarUI::setDeck(const DeckForEdit& deck) {
    auto skin = CosmeticManager::getCosmetic(deck.skinId);
    // Skin favourites are asked for per champion, so the deck's champion goes along; the card back
    // lookup passes nullopt.
    if (!skin)
        skin = CosmeticManager::getSelectedFavorite(Cosmetic::type::Skin, deck.championId());
    setChampion(deck.championId(), std::move(skin));
}

void SkinOnBarUI::setCosmetic(std::shared_ptr<Cosmetic> cosmetic) {
    setChampion(_championId, std::move(cosmetic));
}

void SkinOnBarUI::setChampion(const std::string& championId, std::shared_ptr<Cosmetic> cosmetic) {
    // setCosmetic passes _championId itself as championId, which makes this a harmless
    // self-assignment. Champion and cosmetic are stored before the checks below, so they are up to
    // date even when nothing can be drawn.
    _championId = championId;
    shown = cosmetic;
    const auto champion = ChampionsManager::getChampion(championId);
    ChampionIconUI* icon = _icon.get();
    if (!champion || !icon)
        return;
    icon->init(*champion, cosmetic ? cosmetic->idString : std::string());
}

}  // namespace qm
