/*
 * Keeps the table of hooks through which views and popups reach the header, market, tutorial and
 * platform, and fills it with working defaults. defaults() builds a table whose entries call real
 * code, answer with a fixed value, or note the request through record(). current() builds that
 * table on first use, and an owner installs a hook by writing into it in place. restoreDefaults()
 * overwrites the same object, and members() walks it for the registered report.
 */
#include "shell/view_hooks.h"

#include "battle/flow/battle_info.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/user_champion.h"
#include "shell/asset_manager.h"
#include "ui/tooltip_core.h"
#include "engine/assets/asset.h"
#include "engine/engine.h"

namespace qm {

namespace {

void record(std::string_view name, std::string_view payload = {}) {
    engine::Recorder::current().record(name, payload);
}

// A failed load still answers: onLoaded gets null when the entry is empty. An empty onLoaded is
// allowed, and the load then just runs.
void assetManagerTemplate(const std::string& name, const std::string& tag,
                          std::function<void(ShellViewHooks::TemplatePtr)> onLoaded) {
    AssetManager::loadAssetAsync<engine::TemplateAsset>(
        name,
        [onLoaded = std::move(onLoaded)](const AssetManager::Entry& entry) {
            if (onLoaded)
                onLoaded(entry ? entry->as<engine::TemplateAsset>() : nullptr);
        },
        tag);
}

// The battle being entered: the mission's enemy (campaign, tutorial), the solo opponent's
// champion, or for a versus battle the opponent's champion art in the session's battle state.
std::optional<LoadingChampion> battleChampion() {
    const auto info = BattleInfo::getActive();
    // No battle information gives nullopt, while a battle whose champion isn't found gives a
    // LoadingChampion with empty strings; callers see two different results.
    if (!info)
        return std::nullopt;
    std::shared_ptr<Card> champion;
    // A campaign without a mission goes on to the solo test, and champion may still be null after
    // both.
    if ((info->isCampaign() || info->isTutorial()) && info->mission)
        champion = info->mission->getEnemyChampion();
    else if (info->isSolo() && info->soloMatch->champion)
        champion = info->soloMatch->champion->card();
    if (champion)
        return LoadingChampion{champion->imagePath, champion->nameKey,
                               champion->abilityDescriptionLong()};
    LoadingChampion none;
    // Each link is tested because it may be missing, which leaves cardImage empty. The texts stay
    // empty even when the art is found.
    if (info->isVersus())
        if (const auto state = DataStore::session().GetData<GameInstance>())
            if (const GameUser* opponent = state->GetOpponent())
                if (const auto card = opponent->champion(); card && card->card)
                    none.cardImage = card->card->imagePath;
    return none;
}

ShellViewHooks defaults() {
    // Declared before the table so that it is alive during the assignments that follow.
    HookDefaults asDefaults;
    ShellViewHooks h;
    h.loadTemplate = assetManagerTemplate;
    h.loadTemplate.keep(kDefaultIsReal);
    h.setMarketStartTab = [](MarketTab tab) {
        // The payload is the enumerator's number as text: MarketTab::MarketPack is recorded as
        // "1".
        record("market start tab", std::to_string(static_cast<int>(tab)));
    };
    h.headerExists = [] { return false; };
    h.headerOnNewView = [](ViewType) {};
    h.headerOnNewController = [](MenuController&) {};
    h.headerSetVisible = [](bool) {};
    h.headerShowLeftButtons = [](bool) {};
    h.headerShowAll = [](bool) {};
    h.friendsPanelShowing = [] { return false; };
    h.showGloryPathButton = [](bool) {};
    h.showOpenPackButton = [](bool) {};
    h.attachHeaderCounter = [](engine::GameObject&, engine::Text*,
                               const std::string& resource) -> HeaderCounter* {
        record("header counter", resource);
        return nullptr;
    };
    h.setMainMenuModeNormal = [] { record("main menu mode normal"); };
    h.introPopupsOnFocus = [] { record("intro popups on focus"); };
    h.tutorialShowsStepTooltip = [] { return false; };
    h.hideCurrentTooltip = [] { TooltipCore::hideCurrentTooltip(); };
    h.hideCurrentTooltip.keep(kDefaultIsReal);
    h.isShowingVideo = [] { return false; };
    h.neverSleep = [] { record("sleep timeout never"); };
    h.neverSleep.keep("a desktop window has no screen sleep time-out");
    h.loadingChampion = battleChampion;
    h.moveTaskToBack = [] { record("task to back"); };
    h.moveTaskToBack.keep("a desktop build has no task to send to the background");
    h.disablePreload = [] { record("preload disabled"); };
    h.disablePreload.keep("the client loads its assets on demand: there is no preloader to switch off");
    return h;
}

}  // namespace

ShellViewHooks& ShellViewHooks::current() {
    // Built on the first call, so it is ready even when that call comes during static
    // initialisation.
    static ShellViewHooks hooks = defaults();
    return hooks;
}

void ShellViewHooks::restoreDefaults() {
    // Assigns into the existing object, so references from current() stay valid, but installed
    // hooks are lost and their owners must install them again.
    current() = defaults();
}

// Visits the fields in declaration order. A field added to the struct needs a line here too,
// otherwise the visitor doesn't see it.
void ShellViewHooks::members(HookVisitor& v) {
    v.member("loadTemplate", loadTemplate);
    v.member("setMarketStartTab", setMarketStartTab);
    v.member("headerExists", headerExists);
    v.member("headerOnNewView", headerOnNewView);
    v.member("headerOnNewController", headerOnNewController);
    v.member("headerSetVisible", headerSetVisible);
    v.member("headerShowLeftButtons", headerShowLeftButtons);
    v.member("headerShowAll", headerShowAll);
    v.member("friendsPanelShowing", friendsPanelShowing);
    v.member("showGloryPathButton", showGloryPathButton);
    v.member("showOpenPackButton", showOpenPackButton);
    v.member("attachHeaderCounter", attachHeaderCounter);
    v.member("setMainMenuModeNormal", setMainMenuModeNormal);
    v.member("introPopupsOnFocus", introPopupsOnFocus);
    v.member("tutorialShowsStepTooltip", tutorialShowsStepTooltip);
    v.member("hideCurrentTooltip", hideCurrentTooltip);
    v.member("isShowingVideo", isShowingVideo);
    v.member("neverSleep", neverSleep);
    v.member("loadingChampion", loadingChampion);
    v.member("moveTaskToBack", moveTaskToBack);
    v.member("disablePreload", disablePreload);
}

namespace {
// Initialising this constant registers the table at start-up; its value isn't read. The lambda
// looks up current() when called, so it visits the hooks installed at that moment.
[[maybe_unused]] const bool kListed = HookTables::add(
    "ShellViewHooks", [](HookVisitor& v) { ShellViewHooks::current().members(v); }, sizeof(ShellViewHooks));
}  // namespace

}  // namespace qm
