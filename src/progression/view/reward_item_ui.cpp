/*
 * Turns a reward's item and amount into an icon and a label. The init methods store the item
 * before anything else, because getIcon picks the image by the stored item's type and setName
 * picks the wording from it. Art then comes either from a sprite list matched by name or from the
 * asset, champion and cosmetic managers. RewardCosmeticUI replaces init with portraits and
 * pictures, and keeps the item as a cosmetic so that a later click can open its zoom.
 */
#include "progression/view/reward_item_ui.h"

#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/services/general_utility.h"
#include "core/text/text_manager.h"
#include "core/services/utf8.h"
#include "engine/game_object.h"
#include "engine/anim/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "market/champions_manager.h"
#include "progression/view/reward_view_hooks.h"
#include "shell/asset_manager.h"

namespace qm {

namespace {

// The one item whose complete consumable name is a text of its own.
constexpr std::string_view kSmallElixirName = "100 XP";

void loadSprite(const std::string& name, engine::Image* image) {
    if (image)
        AssetManager::setSprite(name, image, {}, true);
}

}  // namespace

// A null item is allowed: the name becomes empty, the sprite lookup finds nothing, and the label
// shows just the formatted amount.
void RewardItemUI::init(std::shared_ptr<Item> item, std::int64_t count) {
    _amount = count;
    _item = std::move(item);
    itemName = _item ? _item->name : std::string();
    setIcon();
    setName();
}

// Leaves `_amount` as it was, since a pack shows its name or nothing. The fixed item name
// "CardPack" is also a key that the getHeaderItem hook understands.
void RewardItemUI::initPack(std::shared_ptr<Item> item) {
    isPack = true;
    _item = std::move(item);
    itemName = "CardPack";
    if (auto* text = _text.get()) {
        text->gameObject().setActive(showNamePack);
        if (showNamePack && _item)
            text->setText(_item->nameTranslated());
    }
    engine::Image* icon = getIcon();
    if (!icon)
        return;
    icon->gameObject().transform().setLocalScale({scalePack, scalePack, 1.f});
    if (_item)
        loadSprite(_item->imagePath, icon);
}

// Elixirs, campaigns and champions have art of their own; the other types are matched by name
// against `_iconsSprites`.
void RewardItemUI::setIcon() {
    if (!_item) {
        setIcon(getIconRewardType(itemName));
        return;
    }
    engine::Image* icon = getIcon();
    switch (_item->itemType) {
    case ItemType::ElixirXP:
        if (icon)
            RewardViewHooks::current().setItemSprite(*_item, icon);
        return;
    case ItemType::Campaign:
        // The icon may be null here; loadSprite checks for that when the callback delivers the
        // name.
        if (auto campaign = std::dynamic_pointer_cast<Campaign>(_item))
            campaign->setSpriteMapLogo([icon](const std::string& name) { loadSprite(name, icon); });
        return;
    case ItemType::Champion:
        if (icon)
            ChampionsManager::setChampionPortraitSprite(_item->name, icon, nullptr);
        return;
    default:
        setIcon(getIconRewardType(itemName));
    }
}

// A null sprite clears the picture and the recorded name. Without an image to show it in, nothing
// changes, not even the recorded name.
void RewardItemUI::setIcon(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* icon = getIcon();
    if (!icon)
        return;
    // Recorded before the sprite is moved from below.
    _iconSprite = sprite ? sprite->name : std::string();
    // A template may name its sprites only; their art then comes from the asset manager.
    if (sprite && !sprite->texture)
        loadSprite(sprite->name, icon);
    else
        icon->setSprite(std::move(sprite));
}

// Every call resets the whole set of images, so a view that is filled again with another item type
// doesn't keep the earlier icon visible. Calling it twice for the same item gives the same result.
engine::Image* RewardItemUI::getIcon() {
    engine::Image* chosen = nullptr;
    for (auto& data : _icons) {
        if (auto* image = data.image.get())
            image->gameObject().setActive(false);
        // The first entry with a matching type and an image wins; later matches are switched off
        // like the rest.
        if (!chosen && _item && data.itemType == _item->itemType && data.image) {
            chosen = data.image.get();
            if (auto* container = data.container.get())
                container->setActive(true);
        } else if (auto* container = data.container.get()) {
            container->setActive(false);
        }
    }
    if (chosen) {
        chosen->gameObject().setActive(true);
        if (auto* icon = _icon.get(); icon && icon != chosen)
            icon->gameObject().setActive(false);
        return chosen;
    }
    // The default icon may also be listed as a dedicated image and so have been hidden in the
    // loop, which is why it is switched on again here.
    if (auto* icon = _icon.get()) {
        icon->gameObject().setActive(true);
        return icon;
    }
    return nullptr;
}

// The first match in list order wins, so the order of `_iconsSprites` matters when names overlap.
// "Gold" becomes "gold" and is found in "gold_big".
std::shared_ptr<engine::Sprite> RewardItemUI::getIconRewardType(std::string_view name) const {
    std::string key = utf8::toLower(name);
    if (key == "craftingessence")
        key = "essence";
    else if (key == "emeralds")
        key = "emerald";
    // An empty key would be found in every name and return the first sprite.
    if (key.empty())
        return nullptr;
    for (const auto& sprite : _iconsSprites)
        if (sprite && sprite->name.find(key) != std::string::npos)
            return sprite;
    return nullptr;
}

void RewardItemUI::setName() {
    if (!_item) {
        setText(GeneralUtility::formatCost(_amount));
        return;
    }
    // With 3 of the item called "100 XP" the label is the "elixir_small" text followed by " x3".
    // Other elixirs show their translated name without the amount.
    if (_item->itemType == ItemType::ElixirXP && useCompleteNameConsumable) {
        if (_item->name == kSmallElixirName)
            setText(TextManager::getText("elixir_small") + " x" + std::to_string(_amount));
        else
            setText(_item->nameTranslated());
        return;
    }
    // An item that can be owned only once shows its name, as an amount would say nothing; 1500 of
    // a countable one shows "1,500".
    if (_item->MaxOwn() == 1)
        setText(_item->nameTranslated());
    else
        setText(GeneralUtility::formatCost(_amount));
}

void RewardItemUI::setText(std::string_view text) {
    if (auto* label = _text.get())
        label->setText(text);
}

void RewardItemUI::show(bool visible) {
    if (auto* icon = _icon.get())
        icon->gameObject().setActive(visible);
    if (auto* label = _text.get())
        label->gameObject().setActive(visible);
}

engine::GameObject* RewardItemUI::effect(std::string_view name) const {
    auto* holder = _effects.get();
    return holder ? holder->find(name) : nullptr;
}

void RewardItemUI::playClaimVFX() {
    if (engine::GameObject* fx = effect(_claimVFXName)) {
        // Effects start inactive, so the object is switched on before its particles are played.
        fx->setActive(true);
        if (auto* particles = fx->getComponent<engine::anim::ParticleSystem>())
            particles->play();
    }
}

void RewardCosmeticUI::init(std::shared_ptr<Item> item, std::int64_t count) {
    _amount = count;
    _item = std::move(item);
    itemName = _item ? _item->name : std::string();
    // The count is only a fallback: it stays for an item that is neither a cosmetic nor a
    // champion.
    setText(std::to_string(count));
    engine::Image* icon = getIcon();
    const bool big = _size == CosmeticManager::SizeImage::big;
    _cosmetic = std::dynamic_pointer_cast<Cosmetic>(_item);
    // Skins are tested before the general cosmetic case below, because they show their champion's
    // portrait and name instead of a picture and name of their own.
    if (_cosmetic && _cosmetic->isCosmeticType(Cosmetic::type::Skin)) {
        const auto champion = _cosmetic->getChampion();
        const std::string championName = champion ? champion->name : std::string();
        if (icon) {
            if (big)
                ChampionsManager::setChampionPortraitBigSprite(championName, icon, _cosmetic.get());
            else
                ChampionsManager::setChampionPortraitSprite(championName, icon, _cosmetic.get());
        }
        setText((champion ? champion->nameTranslated() : std::string()) + " " +
                TextManager::getText("cosmetic_skin"));
        return;
    }
    if (auto champion = std::dynamic_pointer_cast<Champion>(_item)) {
        if (icon) {
            if (big)
                ChampionsManager::setChampionPortraitBigSprite(champion->name, icon, nullptr);
            else
                ChampionsManager::setChampionPortraitSprite(champion->name, icon, nullptr);
        }
        setText(champion->nameTranslated());
        return;
    }
    if (_cosmetic) {
        CosmeticManager::setCosmeticSprite(_cosmetic.get(), icon, _size);
        setText(TextManager::getText(_cosmetic->nameKey));
    }
}

// Does nothing for an item that isn't a cosmetic, for other kinds of cosmetic, or when no zoom
// hook is set.
void RewardCosmeticUI::onClickZoom() {
    if (!_cosmetic)
        return;
    auto& zoom = RewardViewHooks::current().showCosmeticZoom;
    if (!zoom)
        return;
    if (_cosmetic->isCosmeticType(Cosmetic::type::CardBack))
        zoom("CARD_BACK_ZOOM", _cosmetic, false);
    else if (_cosmetic->isCosmeticType(Cosmetic::type::Skin))
        zoom("SKIN_ZOOM", _cosmetic, true);
}

}  // namespace qm
