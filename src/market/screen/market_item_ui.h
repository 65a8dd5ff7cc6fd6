#pragma once
// One tile of a market page: an offer's icon, name, description, headline amount, price button,
// purchases left, countdown, bonus label and "new" mark. It opens the offer's info popup and
// reports purchases and expiry to its page. setMonetizationPack fills it in a fixed order: icon,
// price, amount, name, description, timer, purchases left, new mark; the buy button's success
// icon is the sprite the icon shows when the price is set. Every view part but the icon, timer
// and buy button is optional and skipped when absent. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/services/format.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class BuyButton;
class ItemBundleTimerUI;
class MarketPanelUI;
class MonetizationPack;
struct UserMonetizationPack;

class MarketBonusItemUI : public engine::Component {
  public:
    MarketBonusItemUI() = default;
    MarketBonusItemUI(const MarketBonusItemUI&) = default;

    engine::Ref<engine::Text> text;

    // Shows the label with the text.
    void setText(const std::string& value);
    // "NAME +AMOUNT" through the icon-word parser, so the resource word becomes its icon.
    void setBonusResource(int amount, const std::string& resourceName);
};

class MarketItemNewVfxUI : public engine::Component {
  public:
    MarketItemNewVfxUI() = default;
    MarketItemNewVfxUI(const MarketItemNewVfxUI&) = default;

    engine::Ref<engine::GameObject> particles;
    engine::Ref<engine::GameObject> newText;
    // The text sits on its own canvas while shown, so it draws over the neighbours.
    engine::Ref<engine::GameObject> textParentCanvas;
    engine::Ref<engine::GameObject> textParentNoCanvas;
    bool beingDisplayed = true;

    void setBeingDisplayed(bool displayed);
    void updateState();
    engine::GameObject* getTextParent() const;
};

class MarketItemUI : public engine::Component {
  public:
    MarketItemUI() = default;
    MarketItemUI(const MarketItemUI&) = default;

    static constexpr double kTestExpireSeconds = 2.0;

    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> amountLeftText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> icon;
    engine::Ref<MarketBonusItemUI> bonusItem;
    engine::Ref<ItemBundleTimerUI> itemTimerUI;
    engine::Ref<BuyButton> buyButton;
    engine::Ref<MarketItemNewVfxUI> newVfx;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> suggestVFX;

    engine::Ref<MarketPanelUI> marketPanel;
    int pos = 0;
    std::shared_ptr<UserMonetizationPack> userMonetizationPack;
    bool newOfferWhenCreated = false;
    bool beingDisplayed = true;
    bool toCheckNewsVFX = false;

    virtual void init(MarketPanelUI& panel, int position);
    virtual void setMonetizationPack(std::shared_ptr<UserMonetizationPack> record);
    virtual int getAmount(const MonetizationPack& offer) const;
    virtual void setPrice(std::shared_ptr<MonetizationPack> offer);
    virtual void setAmount(int amount);

    void setIcon(const std::string& name);
    void setName(const std::string& value);
    void setDescription(const std::string& value);
    void setTimer(UserMonetizationPack& record);
    static void setAmountLeft(engine::Text* text, const UserMonetizationPack& record);
    void updateNewVfx();
    void setBeingDisplayed(bool displayed);
    void onExpired();
    void onSuccessPurchase();
    void onClickInfo();
    void markedViewed();
    void suggest();
    bool canPurchaseAgain() const;
    BuyButton* getBuyButton() const { return buyButton.get(); }
    const std::shared_ptr<UserMonetizationPack>& getUserMonetizationPack() const {
        return userMonetizationPack;
    }
    static void createMessagePopup(const std::string& bodyKey, const std::string& titleKey,
                                   std::function<void()> callback);
    void testExpire();

    // Descriptions carry "\n" as two characters; the text breaks the line there.
    static std::string breakLines(std::string text);
    // The offer of the record; null without a record or for an unknown offer.
    std::shared_ptr<MonetizationPack> offer() const;

    void onEnable() override;

  protected:
    // Loads a sprite into one of the tile's pictures. Loads end after the price was set, so
    // the picture that arrives becomes the buy button's success picture: always for the main
    // icon (the one shown), for another picture only while the button has none.
    void loadPicture(const std::string& name, engine::Image* image);
};

// A card-pack offer: the icon by the number of packs, "x" before the amount, the first resource
// of the reward as a bonus, and the tutorial offer on the button at the BuyPack checkpoint.
class MarketItemPackUI : public MarketItemUI {
  public:
    MarketItemPackUI() = default;
    MarketItemPackUI(const MarketItemPackUI&) = default;

    static constexpr int kManyPacks = 80;
    static constexpr int kSomePacks = 20;
    static constexpr int kFewPacks = 3;  // above this the store picture, else the pack's own

    engine::Ref<engine::Image> iconPackSingle;

    // The store picture for that many packs; empty when the pack's own image shows.
    static std::string iconForPacks(int packs);

    void setMonetizationPack(std::shared_ptr<UserMonetizationPack> record) override;
    void setPrice(std::shared_ptr<MonetizationPack> offer) override;
    void setAmount(int amount) override;
};

// A currency offer: its bonus percentage on the label.
class MarketItemCurrencyUI : public MarketItemUI {
  public:
    MarketItemCurrencyUI() = default;
    MarketItemCurrencyUI(const MarketItemCurrencyUI&) = default;

    void setMonetizationPack(std::shared_ptr<UserMonetizationPack> record) override;
};

class MarketItemOfferUI : public MarketItemUI {
  public:
    MarketItemOfferUI() = default;
    MarketItemOfferUI(const MarketItemOfferUI&) = default;
};

// The guests' invitation to make an account, the one item without a record. It counts down to
// install + 3 days, or to install + 17 days once + 3 days and + 14 days have both passed; a guest
// past the end still gets it, and its countdown removes it at the first update.
class MarketItemSignUpOfferUI : public MarketItemOfferUI {
  public:
    MarketItemSignUpOfferUI() = default;
    MarketItemSignUpOfferUI(const MarketItemSignUpOfferUI&) = default;

    static constexpr int kFirstDays = 3;
    static constexpr int kLateAfterDays = 14;
    static constexpr int kSecondDays = 17;

    void initSignUp();
    static DateTime getDateFinish();
    static bool hasToShow();
    void onClickSignIn();
};

}  // namespace qm
