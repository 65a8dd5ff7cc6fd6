#pragma once
// The offer info popup (BUNDLE_INFO), opened from a tile's info button: the offer's name, short
// and long description, icon, price, countdown, purchases left and discount ("-30%", shown only
// for a bonus above 0), and a more-info button while the reward holds a skin (the skin zoom,
// purchase disabled). Buying closes the popup first and then runs the calling tile's own buy
// button, so its confirmation, its not-enough-emeralds path and its success to the tile all
// apply. An expiring offer closes the popup at its end, unless in test mode.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BuyButton;
class Cosmetic;
class ItemBundleTimerUI;
struct UserMonetizationPack;

class BundleInfoController : public engine::Component {
  public:
    BundleInfoController() = default;
    BundleInfoController(const BundleInfoController&) = default;

    std::shared_ptr<UserMonetizationPack> monetization;
    engine::Ref<BuyButton> buyButtonCaller;
    bool test = false;

    engine::Ref<ItemBundleTimerUI> itemTimerUI;
    engine::Ref<BuyButton> buyButton;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> descriptionLong;
    engine::Ref<engine::GameObject> timerSection;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> discountContainer;
    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::GameObject> buttonMoreInfo;
    engine::Ref<engine::Text> amountLeftText;
    engine::Ref<engine::GameObject> cointainerPack;
    engine::Ref<engine::GameObject> containerPacksSection;
    std::string packLineTemplate;  // a registered template

    void init(std::shared_ptr<UserMonetizationPack> record, BuyButton* caller);
    void setTimer(UserMonetizationPack& record);
    void checkShowMoreInfoButton();
    std::shared_ptr<Cosmetic> getSkinReward() const;
    void onClickMoreInfo();
    void setPacks(const UserMonetizationPack& record);
    void onExpired();
    void onClickClose();
    void onClickPurchase();
    void goToPurchase();
    void setTest(bool on) { test = on; }

  private:
    // Closes the popup through its screen controller; `then` runs once it has gone.
    void close(std::function<void()> then);
};

}  // namespace qm
