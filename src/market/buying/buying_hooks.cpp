/*
 * Builds the default behaviour behind the market's purchase hooks and holds the single shared
 * table of them. Callers go through `BuyingHooks::current()`, which fills the table on first use;
 * a subsystem may then replace single hooks, and `restoreDefaults()` puts the defaults back. The
 * dialog defaults branch on `MenuManager::Instance()`: with a manager they hand the work to it,
 * without one they write a line to the engine's recorder and act locally. The pending yes-or-no
 * confirmation lives outside the table, shared by the default popup hook, `answerYesOrNo` and
 * `restoreDefaults`.
 */
#include "market/buying/buying_hooks.h"

#include <utility>

#include "core/content/app_config.h"
#include "core/content/campaign.h"
#include "core/content/glory_path.h"
#include "core/content/json_tools.h"
#include "core/content/user_progress.h"
#include "core/services/general_utility.h"
#include "core/services/data_store.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "market/buying/market_controller.h"
#include "net/requests/in_game_purchase_service.h"
#include "shell/analytics_controller.h"
#include "shell/define_views.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/toast_text.h"
#include "shell/view_data.h"

#include <cstdio>

namespace qm {

namespace {

// One slot, so at most one confirmation is pending: a second request overwrites the first without
// running either of its callbacks. An empty optional means nothing is waiting for an answer.
std::optional<UiHooks::YesOrNo>& openConfirmation() {
    static std::optional<UiHooks::YesOrNo> popup;
    return popup;
}

void record(std::string_view name, std::string_view payload = {}) {
    engine::Recorder::current().record(name, payload);
}

// An unregistered view type gives an empty name, which `goToDialog` takes as nothing to
// instantiate.
std::string templateOf(ViewType type) {
    if (ViewData* data = DefineViews::find(type))
        return data->templateName();
    return {};
}

BuyingHooks makeDefaults() {
    HookDefaults asDefaults;
    BuyingHooks h;
    // With a manager, `onOpened` runs when the manager calls back and no "open" line is recorded.
    // Without one, it runs before this hook returns. In both cases a dialog that could not be made
    // arrives as null, so callbacks must check their argument.
    h.goToDialog = [](ViewType type, std::function<void(engine::GameObject*)> onOpened) {
        if (MenuManager* manager = MenuManager::Instance()) {
            manager->goToDialog(type, [onOpened = std::move(onOpened)](MenuController* c) {
                if (onOpened)
                    onOpened(c ? &c->gameObject() : nullptr);
            });
            return;
        }
        record("open", viewTypeName(type));
        auto& engine = engine::Engine::current();
        const std::string name = templateOf(type);
        engine::GameObject* made = nullptr;
        if (!name.empty() && engine.hasTemplate(name)) {
            // `modalViews` is itself a replaceable hook and may be empty; the instance is then
            // made with a null parent.
            auto& parent = UiHooks::current().modalViews;
            made = engine.instantiate(name, parent ? parent() : nullptr);
        }
        if (onOpened)
            onOpened(made);
    };
    h.goToDialog.keep(kDefaultIsReal);
    h.showYesOrNoResources = [](UiHooks::YesOrNo popup) {
        if (MenuManager::Instance()) {
            // Kept as well, so that answerYesOrNo can still answer it (tools and tests).
            openConfirmation() = popup;
            // The slot took its copy above, before `onYes` and `onNo` are moved out here. The
            // texts read in the same call are untouched by those moves, whatever order the
            // arguments are evaluated in.
            FactoryPopups::CreateYesOrNoPopup(
                ViewType::YES_OR_NO_RESOURCES, popup.title, popup.message,
                [yes = std::move(popup.onYes)] {
                    // Cleared before the callback runs, because the callback may ask for another
                    // confirmation; a reset afterwards would wipe that new one.
                    openConfirmation().reset();
                    if (yes)
                        yes();
                },
                [no = std::move(popup.onNo)] {
                    openConfirmation().reset();
                    if (no)
                        no();
                },
                popup.yesText, popup.noText);
            return;
        }
        // Recorded before the move below, which would leave these texts in an unspecified state.
        record("yes or no resources",
               popup.title + "|" + popup.message + "|" + popup.yesText + "|" + popup.noText);
        openConfirmation() = std::move(popup);
    };
    h.showYesOrNoResources.keep(kDefaultIsReal);
    h.currentMarket = []() -> MarketController* {
        MenuManager* manager = MenuManager::Instance();
        // Null at either step, no manager or no current view, ends as a null controller, so
        // callers must be ready for null.
        engine::GameObject* view = manager ? manager->getCurrentView() : nullptr;
        return view ? view->getComponent<MarketController>() : nullptr;
    };
    h.currentMarket.keep(kDefaultIsReal);
    h.destroyAllPopups = [] {
        record("destroy all popups");
        if (MenuManager* manager = MenuManager::Instance())
            manager->destroyAllPopups();
    };
    h.destroyAllPopups.keep(kDefaultIsReal);
    h.setBlockInputLayer = [](bool on) {
        record("block input", on ? "on" : "off");
        if (MenuManager* manager = MenuManager::Instance())
            manager->setBlockInputLayer(on);
    };
    h.setBlockInputLayer.keep(kDefaultIsReal);
    h.tutorialActive = [] { return false; };
    h.onMonetizationPackPurchased = [] { record("tutorial pack purchased"); };
    h.onPurchasePack = [] { record("tutorial purchase pack"); };
    // Finds the path by comparing ids, skipping null entries; the first match wins. No session
    // record, no list and an id that matches nothing all give null.
    h.currentGloryPath = []() -> std::shared_ptr<GloryPath> {
        const auto user = DataStore::session().GetData<UserGloryPath>();
        if (!user)
            return nullptr;
        if (const auto paths = JsonTools::getList<GloryPath>(true))
            for (const auto& path : *paths)
                if (path && path->idString == user->pathId)
                    return path;
        return nullptr;
    };
    h.currentGloryPath.keep(kDefaultIsReal);
    h.buyCampaign = [](std::shared_ptr<Campaign> campaign, MonetizationType currency,
                       std::function<void()> onSuccess) {
        InGamePurchaseService::buyCampaign(std::move(campaign), currency, std::move(onSuccess), {});
    };
    h.buyCampaign.keep(kDefaultIsReal);
    // The progression is fetched on each call, so a campaign bought in the meantime is judged by
    // the current record.
    h.isCampaignAvailable = [](const Campaign& campaign) {
        const auto progression = Campaign::getUserProgression();
        return progression && progression->isCampaignAvailable(campaign);
    };
    h.isCampaignAvailable.keep(kDefaultIsReal);
    h.monetizationChangeName = []() -> std::optional<Monetization> {
        const auto config = AppConfig::GetConfig(AppConfig::CHANGE_USERNAME);
        // The entry's price is optional too, so an empty result can mean either no entry or an
        // entry without a price.
        return config ? config->monetization : std::nullopt;
    };
    h.changeUserName = [](const std::string& name, std::function<void()> onFinish) {
        InGamePurchaseService::buyChangeUsername(name, AppConfig::GetConfig(AppConfig::CHANGE_USERNAME),
                                                 std::move(onFinish), {});
    };
    h.campaignUpdateOnPurchase = [] { record("campaign update on purchase"); };
    h.sendIngamePurchase = [](const std::string& type, const std::string& name, double price,
                              MonetizationType currency) {
        record("ingame purchase", type + "|" + name + "|" + GeneralUtility::formatCost(price) +
                                      "|" + std::string(enumName(currency)));
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendIngamePurchase(type, name, price, currency);
    };
    h.sendIngamePurchase.keep(kDefaultIsReal);
    h.showToastById = [](const std::string& id) {
        record("toast", id);
        ToastText::showById(id);
    };
    h.showToastById.keep(kDefaultIsReal);
    h.ascensionInit = [](engine::GameObject*, const std::string& championId) {
        record("ascension init", championId);
    };
    // The end callback runs at once, so a sequence waiting for the bar to finish carries on
    // although nothing is animated.
    h.ascensionShowBarIncreaseXP = [](engine::GameObject*, std::function<void()> onFinish) {
        record("ascension bar");
        if (onFinish)
            onFinish();
    };
    h.ascensionOnClick = [](engine::GameObject*) { record("ascension click"); };
    h.ascensionIcon = [](engine::GameObject*) -> engine::GameObject* { return nullptr; };
    h.shotMissile = [](engine::GameObject*, engine::GameObject*, engine::GameObject* from,
                       engine::GameObject* to, double seconds) {
        // `%g` keeps six significant digits and drops trailing zeros, and its longest output fits
        // well within 32 characters. A flight of 0.50 seconds from an object named "A" to a null
        // target is recorded as "A -> none 0.5".
        char duration[32];
        std::snprintf(duration, sizeof duration, "%g", seconds);
        record("missile", (from ? from->name() : std::string("none")) + " -> " +
                              (to ? to->name() : std::string("none")) + " " + duration);
    };
    return h;
}

}  // namespace

// Answers the pending confirmation whether it was shown by the manager or merely recorded. The
// result says that one was pending, not that a callback ran: it is true even if the chosen side
// has none.
bool BuyingHooks::answerYesOrNo(bool yes) {
    // Emptied before anything else happens, so a second answer returns false instead of repeating
    // the purchase, and a confirmation opened by the action below stays pending.
    auto popup = std::exchange(openConfirmation(), std::nullopt);
    if (!popup)
        return false;
    // The popup on screen goes as its own button would take it.
    if (MenuManager* manager = MenuManager::Instance())
        if (engine::GameObject* shown = manager->getPopup(ViewType::YES_OR_NO_RESOURCES))
            manager->destroyDialog(shown);
    if (auto& action = yes ? popup->onYes : popup->onNo)
        action();
    return true;
}

// Built on first call, so code running during static initialisation in another source file can use
// it too.
BuyingHooks& BuyingHooks::current() {
    static BuyingHooks hooks = makeDefaults();
    return hooks;
}

// Drops a pending confirmation without running its callbacks, then assigns into the existing
// table. References from `current()` stay valid, but hooks installed by other subsystems are
// replaced as well.
void BuyingHooks::restoreDefaults() {
    openConfirmation().reset();
    current() = makeDefaults();
}

// The list is kept by hand: a hook added to the struct is not visited until it gets a line here.
void BuyingHooks::members(HookVisitor& v) {
    v.member("goToDialog", goToDialog);
    v.member("showYesOrNoResources", showYesOrNoResources);
    v.member("currentMarket", currentMarket);
    v.member("destroyAllPopups", destroyAllPopups);
    v.member("setBlockInputLayer", setBlockInputLayer);
    v.member("tutorialActive", tutorialActive);
    v.member("onMonetizationPackPurchased", onMonetizationPackPurchased);
    v.member("onPurchasePack", onPurchasePack);
    v.member("currentGloryPath", currentGloryPath);
    v.member("buyCampaign", buyCampaign);
    v.member("isCampaignAvailable", isCampaignAvailable);
    v.member("monetizationChangeName", monetizationChangeName);
    v.member("changeUserName", changeUserName);
    v.member("campaignUpdateOnPurchase", campaignUpdateOnPurchase);
    v.member("sendIngamePurchase", sendIngamePurchase);
    v.member("showToastById", showToastById);
    v.member("ascensionInit", ascensionInit);
    v.member("ascensionShowBarIncreaseXP", ascensionShowBarIncreaseXP);
    v.member("ascensionOnClick", ascensionOnClick);
    v.member("ascensionIcon", ascensionIcon);
    v.member("shotMissile", shotMissile);
}

namespace {
// The variable exists for its initialiser, which registers the table before `main` uses it. The
// lambda asks for `current()` when it is run, so it visits the hooks as they stand then.
[[maybe_unused]] const bool kListed = HookTables::add(
    "BuyingHooks", [](HookVisitor& v) { BuyingHooks::current().members(v); }, sizeof(BuyingHooks));
}  // namespace

}  // namespace qm
