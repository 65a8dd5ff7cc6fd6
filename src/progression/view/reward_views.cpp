/*
 * Connects hooks of the progression models, the market and the menus to the menus' dialogs and
 * header. installRewardViews() saves each hook it replaces in a file-level optional, and
 * uninstallRewardViews() puts them back; previousOpenView doubles as the mark that the hooks are
 * in place. Handlers look up the menu manager or the header when they are called, and some pass on
 * to the earlier hook when there is none. For a pack's essence, flyEssenceToHeader asks
 * getHeaderItem for a target, which targetOf finds or makes around the header's item.
 */
#include "progression/view/reward_views.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <optional>
#include <tuple>
#include <utility>

#include "progression/progression_hooks.h"
#include "progression/view/quest_button.h"
#include "progression/view/reward_fly_to_header.h"
#include "progression/view/quest_complete_controller.h"
#include "progression/view/quest_progress_controller.h"
#include "progression/view/quest_view_templates.h"
#include "progression/view/reward_item_controller.h"
#include "progression/view/reward_view_hooks.h"
#include "progression/view/reward_view_templates.h"
#include "engine/engine.h"
#include "market/buying/purchased_champion_controller.h"
#include "market/market_hooks.h"
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/transform.h"
#include "shell/menu_manager.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/menu_hooks.h"
#include "shell/view_type.h"

namespace qm {

namespace {
// The optional tells a hook that was not saved from one that was saved empty. This one is also the
// installed mark, so it must be set and reset together with the others.
std::optional<decltype(ProgressionHooks::openView)> previousOpenView;
std::optional<decltype(MenuHooks::showRewardItem)> previousMenuReward;
std::optional<decltype(MenuHooks::placeQuestButton)> previousPlaceQuestButton;
std::optional<decltype(MenuHooks::showQuestButton)> previousShowQuestButton;
std::optional<decltype(RewardViewHooks::getHeaderItem)> previousHeaderItem;
std::optional<decltype(RewardViewHooks::showCosmeticZoom)> previousCosmeticZoom;
std::optional<decltype(MarketHooks::flyRewardToHeader)> previousFlyReward;
std::optional<decltype(RewardViewHooks::showPurchasedChampion)> previousPurchasedChampion;

// A header item of the menus as the target of a reward flight. The icon is made under the item,
// so that it flies on the item's top layer, over a popup the flight starts from (a pack's reveal).
class HeaderItemTarget final : public RewardFlightTarget {
  public:
    explicit HeaderItemTarget(HeaderItemUI* item) : item_(item) {}
    engine::GameObject* flightParent() override {
        HeaderItemUI* item = item_.get();
        return item ? &item->gameObject() : nullptr;
    }
    void startIconFlightTo(engine::GameObject* icon) override {
        if (HeaderItemUI* item = item_.get())
            item->startIconFlightTo(icon);
    }
    // The item takes an int, so the amount is held to that range: 3,000,000,000 arrives as
    // 2,147,483,647. With the item gone nobody else takes the icon over, so it is destroyed here.
    void finishIconFlightTo(std::int64_t amount, bool amountAdded, engine::GameObject* icon) override {
        if (HeaderItemUI* item = item_.get())
            item->finishIconFlightTo(static_cast<int>(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX)),
                                     amountAdded, icon);
        else if (icon)
            engine::Object::destroy(icon);
    }
    engine::Vector2 getFlyToLocation() override {
        HeaderItemUI* item = item_.get();
        return item ? item->getFlyToLocation() : engine::Vector2{};
    }

  private:
    // Reads as null once the item is destroyed. Targets outlive their items, so every method asks
    // again rather than keeping the pointer.
    engine::Ref<HeaderItemUI> item_;
};

// One target per header item. Targets are never freed: a flight may still hold one after its
// item went (it then does nothing), and a header makes only a handful.
RewardFlightTarget* targetOf(HeaderItemUI* item) {
    // A deque does not move its elements when one is added at the end, so pointers given out
    // earlier stay valid; a vector's growth would break them.
    static std::deque<std::pair<engine::Ref<HeaderItemUI>, HeaderItemTarget>> targets;
    // The item must not be null: an entry whose item is gone also reads as null and would be taken
    // for a match.
    for (auto& [ref, target] : targets)
        if (ref.get() == item)
            return &target;
    return &targets.emplace_back(std::piecewise_construct, std::forward_as_tuple(item),
                                 std::forward_as_tuple(item))
                .second;
}
// The quest button goes under the glory path button, the left buttons' row being full.
void placeQuestButton(engine::GameObject& left, engine::GameObject& gloryPath) {
    engine::GameObject* made = engine::Engine::current().instantiate(kQuestButtonTemplate, &left);
    auto* button = made ? made->getComponent<QuestButton>() : nullptr;
    if (!button)
        return;
    const engine::RectTransform* glory = gloryPath.rectTransform();
    engine::RectTransform* rect = made->rectTransform();
    if (glory && rect) {
        constexpr float kGap = 20.f;
        // Centre to centre this is half of each height plus the gap: heights of 120 and 80 give 60
        // + 40 + 20 = 120. It is subtracted below because y grows upwards. The gap between the
        // edges comes out as 20 as long as both rects have the same anchors and a centred pivot.
        const float drop = (glory->sizeDelta().y + rect->sizeDelta().y) / 2.f + kGap;
        rect->setAnchoredPosition(glory->anchoredPosition() - engine::Vector2{0.f, drop});
    }
    button->init();
}

// A pack's essence flies from the broken card to the header's counter. The flight lives on an
// object of its own at the card's place, since the card's view hides as the flight starts.
void flyEssenceToHeader(int amount, const std::string& resource, engine::GameObject* source) {
    auto* image = source ? source->getComponent<engine::Image>() : nullptr;
    engine::GameObject* canvas = source ? source->root() : nullptr;
    auto& lookup = RewardViewHooks::current().getHeaderItem;
    // The lookup's result is only tested here: without an image, a canvas or a target for this
    // resource no flight object is made.
    if (!image || !canvas || !lookup || !lookup(resource))
        return;
    engine::GameObject* host = engine::Engine::current().createUIObject("EssenceFlight", canvas);
    host->transform().setPosition(source->transform().position());
    auto* flight = host->addComponent<RewardFlyToHeader>();
    // The essence is credited before the flight without telling the header, whose counter is
    // held while icons fly: it counts up from what it shows, and follows the resources after.
    flight->_amountAdded = false;
    // The host exists for this flight alone, so it goes when the flight ends. Both flags are set
    // before startFlying() so that the flight begins with them.
    flight->_destroyOnComplete = true;
    flight->startFlying(amount, resource, image);
}
}  // namespace

// Templates are registered before the installed check, so a second call renews their builders
// while the hooks stay as they are. Without the check it would save our own handlers as the
// earlier hooks, and uninstalling could no longer bring the real ones back.
void installRewardViews() {
    registerRewardViewTemplates();
    registerQuestViewTemplates();
    if (previousOpenView)
        return;
    // The menus' review reward: shown by the REWARD_ITEM dialog they opened.
    auto& menus = MenuHooks::current();
    previousMenuReward = menus.showRewardItem;
    previousPlaceQuestButton = menus.placeQuestButton;
    previousShowQuestButton = menus.showQuestButton;
    menus.placeQuestButton = placeQuestButton;
    menus.showQuestButton = [](bool show) { QuestButton::show(show); };
    menus.showRewardItem = [](std::shared_ptr<Reward> reward, const std::string& titleKey,
                              const std::string& bodyKey) {
        MenuManager* manager = MenuManager::Instance();
        engine::GameObject* popup = manager ? manager->getPopup(ViewType::REWARD_ITEM) : nullptr;
        // The dialog has to be open by now; with no manager, no such popup or no controller on it,
        // the reward is not shown.
        if (auto* dialog = popup ? popup->getComponent<RewardItemController>() : nullptr)
            dialog->init(std::move(reward), {}, titleKey, bodyKey);
    };
    auto& market = MarketHooks::current();
    previousFlyReward = market.flyRewardToHeader;
    market.flyRewardToHeader = flyEssenceToHeader;
    auto& flights = RewardViewHooks::current();
    previousHeaderItem = flights.getHeaderItem;
    // Chosen at each call, so a header may come or go after the installation. The earlier hook
    // answers only while there is no header; a header that lacks the type gives null, as "Potion"
    // does in the tests.
    flights.getHeaderItem = [fallback = flights.getHeaderItem](const std::string& type) -> RewardFlightTarget* {
        HeaderController* header = HeadersInstanceUI::getHeader();
        if (!header)
            return fallback ? fallback(type) : nullptr;
        HeaderItemUI* item = header->getHeaderItem(type);
        return item ? targetOf(item) : nullptr;
    };
    // A champion claimed as a reward shows the new-champion popup.
    previousPurchasedChampion = flights.showPurchasedChampion;
    flights.showPurchasedChampion = [](std::shared_ptr<Champion> champion) {
        AddedItemController::open<PurchasedChampionController>(
            [champion](PurchasedChampionController& popup) { popup.init(champion, {}); },
            ViewType::PURCHASED_CHAMPION);
    };
    // A reward's cosmetic opens the market's own zoom of its kind.
    previousCosmeticZoom = flights.showCosmeticZoom;
    flights.showCosmeticZoom = [fallback = flights.showCosmeticZoom](
                                   const std::string& viewType, std::shared_ptr<Cosmetic> cosmetic,
                                   bool disablePurchase) {
        MenuManager* manager = MenuManager::Instance();
        const bool skin = viewType == "SKIN_ZOOM";
        // Past this check the view is one of two, so a false skin means CARD_BACK_ZOOM. Other
        // names, and calls without a manager, go to the earlier hook.
        if (!manager || (!skin && viewType != "CARD_BACK_ZOOM")) {
            if (fallback)
                fallback(viewType, std::move(cosmetic), disablePurchase);
            return;
        }
        manager->goToDialog<CosmeticZoomController>(
            skin ? ViewType::SKIN_ZOOM : ViewType::CARD_BACK_ZOOM,
            [cosmetic = std::move(cosmetic), disablePurchase](CosmeticZoomController* zoom) {
                if (zoom)
                    zoom->init(cosmetic, {}, disablePurchase);
            });
    };
    auto& hooks = ProgressionHooks::current();
    previousOpenView = hooks.openView;
    // Captures its own copy of the earlier hook, because previousOpenView is moved from and reset
    // when the views are uninstalled.
    hooks.openView = [fallback = hooks.openView](
                         const std::string& viewType,
                         std::function<void(const OpenedView&)> onOpen) {
        MenuManager* manager = MenuManager::Instance();
        const bool ours = viewType == ProgressionViews::REWARD_ITEM ||
                          viewType == ProgressionViews::QUEST_PROGRESS ||
                          viewType == ProgressionViews::QUEST_COMPLETE;
        if (!ours || !manager) {
            if (fallback)
                fallback(viewType, std::move(onOpen));
            return;
        }
        if (viewType == ProgressionViews::QUEST_PROGRESS) {
            // OpenedView gets just the controller that belongs to this view. The caller's function
            // is skipped when it is empty or when no dialog arrives.
            manager->goToDialog<QuestProgressController>(
                ViewType::QUEST_PROGRESS, [onOpen = std::move(onOpen)](QuestProgressController* d) {
                    if (onOpen && d)
                        onOpen(OpenedView{.questProgress = d});
                });
        } else if (viewType == ProgressionViews::QUEST_COMPLETE) {
            manager->goToDialog<QuestCompleteController>(
                ViewType::QUEST_COMPLETE, [onOpen = std::move(onOpen)](QuestCompleteController* d) {
                    if (onOpen && d)
                        onOpen(OpenedView{.questComplete = d});
                });
        } else {
            // Only REWARD_ITEM is left here, since the check above lets just three names through.
            manager->goToDialog<RewardItemController>(
                ViewType::REWARD_ITEM, [onOpen = std::move(onOpen)](RewardItemController* dialog) {
                    if (onOpen && dialog)
                        onOpen(OpenedView{.rewardItem = dialog});
                });
        }
    };
}

void uninstallRewardViews() {
    // Without an installation there is nothing to put back. Otherwise the saved hooks replace
    // whatever was set since, and the templates stay registered.
    if (!previousOpenView)
        return;
    ProgressionHooks::current().openView = std::move(*previousOpenView);
    // Moving out of an optional leaves it holding a value, so the reset is what lets a later
    // installRewardViews() save and replace the hooks again.
    previousOpenView.reset();
    if (previousMenuReward)
        MenuHooks::current().showRewardItem = std::move(*previousMenuReward);
    previousMenuReward.reset();
    if (previousPlaceQuestButton)
        MenuHooks::current().placeQuestButton = std::move(*previousPlaceQuestButton);
    if (previousShowQuestButton)
        MenuHooks::current().showQuestButton = std::move(*previousShowQuestButton);
    previousPlaceQuestButton.reset();
    previousShowQuestButton.reset();
    if (previousFlyReward)
        MarketHooks::current().flyRewardToHeader = std::move(*previousFlyReward);
    previousFlyReward.reset();
    if (previousHeaderItem)
        RewardViewHooks::current().getHeaderItem = std::move(*previousHeaderItem);
    previousHeaderItem.reset();
    if (previousPurchasedChampion)
        RewardViewHooks::current().showPurchasedChampion = std::move(*previousPurchasedChampion);
    previousPurchasedChampion.reset();
    if (previousCosmeticZoom)
        RewardViewHooks::current().showCosmeticZoom = std::move(*previousCosmeticZoom);
    previousCosmeticZoom.reset();
}

}  // namespace qm
