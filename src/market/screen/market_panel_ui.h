#pragma once
// The base of every market tab page: it turns the user's offer records into a row of tiles
// (MarketItemUI) inside a scroll area. A build sorts the given list in place by the offers'
// `order`, makes a tile per record that can still be bought (named after the template plus the
// 1-based count), and then runs onFinishSetMonetizationPacks; no tile survives a rebuild. Expiry
// removes a tile and runs onFinishSetMonetizationPacks again; a purchase removes a bought-out
// tile without it. The page slides in and out by the tab bar's direction; an ended exit slide
// switches the page off. It can highlight the tile whose offer best covers an amount the user is
// missing (the later tile wins a tie; a highlight is never taken back). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/monetization_pack.h"
#include "engine/anim/message.h"
#include "engine/object.h"
#include "ui/tabs_ui.h"

namespace qm {

namespace engine {
namespace anim {
class Animator;
}  // namespace anim
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
}  // namespace engine
class MarketItemUI;
struct UserMonetizationPack;

class MarketPanelUI : public TabPanelUI, public engine::anim::MessageReceiver {
  public:
    using Records = std::vector<std::shared_ptr<UserMonetizationPack>>;
    static constexpr double kScrollElasticityRestore = 0.1;

    MarketPanelUI() = default;
    MarketPanelUI(const MarketPanelUI&) = default;

    std::vector<std::shared_ptr<engine::Sprite>> icons;
    // Tiles are made from this registered template (copies of a built tile would keep
    // references into the original); they are named after it with their count.
    std::string itemTemplate;
    engine::Ref<engine::GameObject> contentItems;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::anim::Animator> animator;
    std::vector<engine::Ref<MarketItemUI>> items;
    std::optional<Records> monetizationPacks;

    // TabPanelUI's three, then the page's own.
    void onDeactivate() override;
    virtual void onFinishSetMonetizationPacks() {}
    virtual void onPurchaseSuccess(MarketItemUI& item);
    virtual void onFinishAnimOut();
    virtual void onFinishAnimIn() {}
    virtual bool checkEnableToShow() { return true; }

    void setMonetizationPackItems(Records records);
    void setMonetizationPackItems(MonetizationPack::Section section);
    MarketItemUI* createItem();
    void removeItem(MarketItemUI& item);
    void removeAllItems();
    void onExpired(MarketItemUI& item);
    std::shared_ptr<engine::Sprite> getIcon(std::string_view name) const {
        return spriteNamed(icons, name);
    }
    // The first sprite of the list with exactly that name; null when none.
    static std::shared_ptr<engine::Sprite> spriteNamed(
        const std::vector<std::shared_ptr<engine::Sprite>>& list, std::string_view name);

    engine::RectTransform* scrollRectTransform() const;
    std::vector<MarketItemUI*> getVisibleItems() const;
    bool isItemVisible(const MarketItemUI& item) const;
    // The live tiles in list order.
    std::vector<MarketItemUI*> liveItems() const;

    void playAnimIn(bool next, bool horizontal, float startTime);
    void playAnimOut(bool next, bool horizontal, float startTime);
    static const char* animOutState(bool next, bool horizontal);
    static const char* animInState(bool next, bool horizontal);
    void resetScrollPos();

    void checkSuggestItem(const std::string& resourceName);
    static int getResourcesNeeded();
    int getClosestIndexPriceMonetization(const std::string& resourceName, int amount) const;
    void suggestItem(int position);

    void awake() override;
    void onEnable() override;
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  protected:
    // The tile's name: the template's name and the count.
    std::string itemName() const;
    // The build's order: by the offers' `order`, in place.
    virtual void sortRecords(Records& records) const;
};

}  // namespace qm
