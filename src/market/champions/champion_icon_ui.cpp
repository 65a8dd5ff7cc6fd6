/*
 * Puts a champion's portrait on an image in one of several styles, optionally with a skin. The
 * overloads accept a champion, a deck or a cosmetic, work out the champion and skin from it, and
 * end in the one that switches on the style and hands over to the champions manager or a UI hook.
 * Failures to find a champion or an image are logged and leave the picture as it was.
 */
#include "market/champions/champion_icon_ui.h"

#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/services/logger.h"
#include "core/user/user_deck.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "ChampionIconUI";

// Null for an empty id or when no lookup hook is installed; callers pass that on as "no skin".
std::shared_ptr<Cosmetic> cosmeticById(const std::string& id) {
    if (id.empty())
        return nullptr;
    const auto& find = UiHooks::current().getCosmetic;
    return find ? find(id) : nullptr;
}

}  // namespace

// Looks the component up on first use and keeps it. Null when the object has no Image, which the
// drawing overload reports.
engine::Image* ChampionIconUI::image() {
    if (!_image.get())
        _image = gameObject().getComponent<engine::Image>();
    return _image.get();
}

void ChampionIconUI::setImage(const Champion& champion, bool useFavorite) {
    const auto skin = useFavorite
                          ? CosmeticManager::getSelectedFavorite(Cosmetic::type::Skin, champion.idString)
                          : nullptr;
    setImage(champion, image(), skin.get(), _type);
}

void ChampionIconUI::setImage(const UserDeck& deck) {
    const auto champion = deck.champion();
    if (!champion) {
        Logger::error(kPrefix, "setImage: the deck {0} has no champion", deck.championId);
        return;
    }
    // The cast gives null if the deck has no skin or holds another kind of object, and the
    // portrait is then drawn without one.
    const auto skin = std::dynamic_pointer_cast<Cosmetic>(deck.skin());
    setImage(*champion, image(), skin.get(), _type);
}

// A deck takes precedence: its own champion and skin are used, and both `champion` and
// `useFavorite` are ignored. With neither, nothing changes.
void ChampionIconUI::setImage(const Champion* champion, const UserDeck* deck, bool useFavorite) {
    if (deck)
        setImage(*deck);
    else if (champion)
        setImage(*champion, useFavorite);
}

void ChampionIconUI::init(const Champion& champion, const std::string& idCosmetic) {
    setImage(champion, idCosmetic, image(), _type);
}

void ChampionIconUI::setImage(const Champion& champion, engine::Image* target,
                              const Cosmetic* cosmetic, type style) {
    if (!target) {
        Logger::error(kPrefix, "setImage: no image for {0}", champion.name);
        return;
    }
    // The card and mission styles look art up by the champion's image, the others by its name. The
    // mission style passes no cosmetic, so a skin has no effect there.
    switch (style) {
    case type::CollectionChamp:
        ChampionsManager::setChampionPortraitBigSprite(champion.name, target, cosmetic);
        break;
    case type::Card:
        if (auto& cardArt = UiHooks::current().setCardSpriteNormal)
            cardArt(champion.image().value_or(""), target, cosmetic);
        break;
    case type::CardBig:
    case type::Icon:
        ChampionsManager::setChampionPortraitSprite(champion.name, target, cosmetic);
        break;
    case type::MissionBrief:
        ChampionsManager::setChampionMissionSprite(champion.image().value_or(""), target, nullptr);
        break;
    }
    target->setPreserveAspect(true);
}

void ChampionIconUI::setImage(const Champion& champion, const std::string& idCosmetic,
                              engine::Image* target, type style) {
    // Held in a local so that the raw pointer stays valid throughout the call below.
    const auto cosmetic = cosmeticById(idCosmetic);
    setImage(champion, target, cosmetic.get(), style);
}

void ChampionIconUI::setSprite(const Cosmetic& cosmetic, engine::Image* target, type style) {
    // A skin's refId is the id of the champion it belongs to.
    const auto id = cosmetic.refId();
    const auto champion = id ? ChampionsManager::getChampion(*id) : nullptr;
    if (!champion) {
        Logger::error(kPrefix, "setSprite: the skin {0} names no champion", cosmetic.idString);
        return;
    }
    setImage(*champion, target, &cosmetic, style);
}

void ChampionIconUI::setAvatarAlpha(engine::Image* target) {
    // Replaces the whole colour with opaque white, so a tint is reset along with the alpha.
    if (target)
        target->setColor(engine::Color::white());
}

}  // namespace qm
