#pragma once
// What the reward views ask of the screens beside and above them: the header item an amount
// flies to, the champion-received popup and the cosmetic zooms, and the picture of a catalogue
// item. Each default works headless: the header has no items (nothing flies; each question is
// written as "HeaderController.getHeaderItem(Gold)"), the popups write
// one ManagerCallLog line ("ViewManager.openView(PURCHASED_CHAMPION)", then
// "PURCHASED_CHAMPION.init(id)"), an item picture loads "<imagePath>_big" through the asset
// manager. The header, the champion screens and the item catalogue install the real ones.
// Main thread only.
#include "core/services/hook.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class Champion;
class Cosmetic;
class Item;

// A header item that receives flying icons (the header's counters, the glory path button, the
// open-pack button).
class RewardFlightTarget {
  public:
    virtual ~RewardFlightTarget() = default;
    // The object the flying copy is made under.
    virtual engine::GameObject* flightParent() = 0;
    // The item comes onto the top layer and its counter stops following the resources.
    virtual void startIconFlightTo(engine::GameObject* icon) = 0;
    // Destroys the icon and counts up by `amount` (with `amountAdded`: up to the shown amount
    // from the shown amount minus `amount`).
    virtual void finishIconFlightTo(std::int64_t amount, bool amountAdded,
                                    engine::GameObject* icon) = 0;
    // World point.
    virtual engine::Vector2 getFlyToLocation() = 0;
};

struct RewardViewHooks {
    // HeaderController.getHeaderItem: "Glory", "CardPack" or a resource name; null for none.
    Hook<RewardFlightTarget*(const std::string& type)> getHeaderItem;
    // PURCHASED_CHAMPION opened and filled with the champion, no callback.
    Hook<void(std::shared_ptr<Champion> champion)> showPurchasedChampion;
    // CARD_BACK_ZOOM or SKIN_ZOOM filled with the cosmetic.
    Hook<void(const std::string& viewType, std::shared_ptr<Cosmetic> cosmetic,
                       bool disablePurchase)>
        showCosmeticZoom;
    // ItemsManager.setSprite in the big size.
    Hook<void(const Item& item, engine::Image* image)> setItemSprite;
    // The mobile platform test of the roll-over lists.
    Hook<bool()> isMobile;

    static RewardViewHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
