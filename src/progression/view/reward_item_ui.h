#pragma once
// One item view of the reward list: an amount with its icon (resources, consumables, other
// countable items), a pack picture, or (RewardCosmeticUI) a portrait or picture of a cosmetic or
// a champion. The view's parts are set by its template; any may be missing. `_effects` holds the
// named effect objects (the claim effect, the flight's effects), each inactive until shown.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/item.h"
#include "engine/component.h"
#include "engine/object.h"
#include "market/cosmetic_manager.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class Cosmetic;

class RewardItemUI : public engine::Component {
  public:
    // A dedicated image for one item type.
    struct IconData {
        ItemType itemType = ItemType::ElixirXP;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::GameObject> container;  // optional
    };

    static constexpr std::string_view kClaimVFXName = "RewardClaimFX";

    engine::Ref<engine::Image> _icon;
    std::vector<IconData> _icons;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _effects;
    std::string _claimVFXName{kClaimVFXName};
    std::vector<std::shared_ptr<engine::Sprite>> _iconsSprites;
    float scalePack = 1.f;
    bool showNamePack = false;
    bool isPack = false;
    bool useCompleteNameConsumable = false;

    virtual void init(std::shared_ptr<Item> item, std::int64_t count);
    void initPack(std::shared_ptr<Item> item);
    void setIcon();
    void setIcon(std::shared_ptr<engine::Sprite> sprite);
    // The image the item's type shows in (a dedicated one, else the default icon), shown.
    engine::Image* getIcon();
    // "CraftingEssence" looks for "essence", "Emeralds" for "emerald" (any case); others for
    // their lower-cased name. Null when no sprite's name contains it.
    std::shared_ptr<engine::Sprite> getIconRewardType(std::string_view name) const;
    void setName();
    void setText(std::string_view text);
    void show(bool visible);
    std::int64_t getAmount() const { return _amount; }
    const std::shared_ptr<Item>& getItem() const { return _item; }
    bool isPackItem() const { return isPack; }
    const std::string& getItemName() const { return itemName; }
    // The name of the sprite setIcon(sprite) chose last (empty for none).
    const std::string& iconSpriteName() const { return _iconSprite; }
    void playClaimVFX();
    // The effect object of that name under `_effects`; null without one.
    engine::GameObject* effect(std::string_view name) const;

  protected:
    std::int64_t _amount = 0;
    std::shared_ptr<Item> _item;
    std::string itemName;
    std::string _iconSprite;
};

class RewardCosmeticUI : public RewardItemUI {
  public:
    CosmeticManager::SizeImage _size = CosmeticManager::SizeImage::icon;

    void init(std::shared_ptr<Item> item, std::int64_t count) override;
    // A card back opens CARD_BACK_ZOOM (purchase allowed), a skin SKIN_ZOOM (without).
    void onClickZoom();

  private:
    std::shared_ptr<Cosmetic> _cosmetic;
};

}  // namespace qm
