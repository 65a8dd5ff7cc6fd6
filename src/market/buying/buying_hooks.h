#pragma once
// What the buy buttons, the item-added popups and the purchase screens ask of the view manager
// and of the subsystems above the market: dialogs, the emerald confirmation popup, the full-screen
// input block, the tutorial's purchase hooks, the current glory path, the campaign manager, the
// user manager's name change and the campaign selection. Each default works headless and records
// what it was asked in the engine's recorder; where a view manager exists the dialog operations
// use it. The owning subsystems install their own at start-up. Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/content/monetization.h"
#include "shell/view_type.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class Campaign;
class GloryPath;
class MarketController;

struct BuyingHooks {
    // MenuManager.goToDialog(type) and, once the dialog exists, `onOpened` with its object (null
    // when it could not be made). Default: the view manager's when there is one; else recorded
    // as "open" with the view's name and the view's registered template made under the modal
    // views at once.
    Hook<void(ViewType type, std::function<void(engine::GameObject*)> onOpened)>
        goToDialog;
    // FactoryPopups.CreateYesOrNoPopup of the view YES_OR_NO_RESOURCES, texts localised
    // (default: that popup while a view manager exists, else recorded as "yes or no
    // resources" with "title|message|yes|no"; either answered by answerYesOrNo).
    Hook<void(UiHooks::YesOrNo popup)> showYesOrNoResources;
    // The market controller on the current view, none elsewhere (default: the view manager's
    // current view's, else none).
    Hook<MarketController*()> currentMarket;
    // MenuManager.destroyAllPopups (default: the view manager's, recorded as "destroy all
    // popups").
    Hook<void()> destroyAllPopups;
    // MenuManager.setBlockInputLayer (default: recorded as "block input" with "on" or "off").
    Hook<void(bool on)> setBlockInputLayer;
    // TutorialManager.active (default: false) and the tutorial's purchase moments (default:
    // recorded as "tutorial pack purchased" and "tutorial purchase pack").
    Hook<bool()> tutorialActive;
    Hook<void()> onMonetizationPackPurchased;
    Hook<void()> onPurchasePack;
    // GloryPathManager.getCurrentGloryPath (default: the glory path record named by the
    // session's UserGloryPath.pathId; none without one).
    Hook<std::shared_ptr<GloryPath>()> currentGloryPath;
    // CampaignManager.buyCampaign (default: the "buy" of type CAMPAIGN, `onSuccess` on "OK") and
    // isCampaignAvailable (default: the session's campaign progression says so; false without).
    Hook<void(std::shared_ptr<Campaign> campaign, MonetizationType currency,
                       std::function<void()> onSuccess)>
        buyCampaign;
    Hook<bool(const Campaign& campaign)> isCampaignAvailable;
    // UserManager.getMonetizationChangeName (default: the price of the AppConfig entry
    // "CHANGE_USERNAME"; none without) and changeUserName (default: the "buy" of type
    // CHANGE_USERNAME with that entry, `onFinish` on "OK").
    Hook<std::optional<Monetization>()> monetizationChangeName;
    Hook<void(const std::string& name, std::function<void()> onFinish)> changeUserName;
    // CampaignSelectScrollUI.updateOnPurchase (default: recorded as "campaign update on
    // purchase").
    Hook<void()> campaignUpdateOnPurchase;
    // AnalyticsController.sendIngamePurchase (default: the controller's when there is one, and
    // recorded as "ingame purchase" with "type|name|price|currency").
    Hook<void(const std::string& itemType, const std::string& itemName, double price,
                       MonetizationType currency)>
        sendIngamePurchase;

    // ToastText.showById (default: the toast's, recorded as "toast" with the id).
    Hook<void(const std::string& id)> showToastById;
    // The champion view's AscensionAnim of the elixir panel on `panel`: init with the
    // champion's record (default: recorded as "ascension init" with the champion id), the bar's
    // experience animation (default: recorded as "ascension bar" and its end callback at once),
    // its click (default: recorded as "ascension click") and the ascension icon's object, the
    // target of the elixir's flight (default: none).
    Hook<void(engine::GameObject* panel, const std::string& championId)> ascensionInit;
    Hook<void(engine::GameObject* panel, std::function<void()> onFinish)>
        ascensionShowBarIncreaseXP;
    Hook<void(engine::GameObject* panel)> ascensionOnClick;
    Hook<engine::GameObject*(engine::GameObject* panel)> ascensionIcon;
    // ShotMissileVFX: the effect `source` flies from `from` to `to` over `seconds`, made under
    // `container` (default: recorded as "missile" with "FROM -> TO SECONDS").
    Hook<void(engine::GameObject* source, engine::GameObject* container,
                       engine::GameObject* from, engine::GameObject* to, double seconds)>
        shotMissile;

    // Presses a button of the default emerald confirmation popup; false when none is open.
    static bool answerYesOrNo(bool yes);

    static BuyingHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
