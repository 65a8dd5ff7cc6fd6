#pragma once
// What the views and popups ask of areas built elsewhere: the header bar, the main menu's start
// mode, the intro popups, the tutorial, the tooltip hide, start-up videos, the market's start tab,
// the battle being entered, the platform's task switch, and the template loads (the asset
// manager's unless a test puts its own). Each default works headless (a test, a tool) and records
// what it was asked in the engine's recorder; the owning area installs its own. Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/view_type.h"

namespace qm {

namespace engine {
class GameObject;
class TemplateAsset;
}  // namespace engine
class HeaderCounter;
class MenuController;
namespace engine {
class Text;
}  // namespace engine

// MarketTabsUI.Tab
enum class MarketTab { MarketOffer = 0, MarketPack = 1, MarketChampion = 2, MarketCurrency = 3, MarketCosmetic = 4 };

// The champion a battle loading screen presents: its card art and texts (a versus battle gives
// the art alone).
struct LoadingChampion {
    std::string cardImage;
    std::string nameKey;  // translated on the screen; empty: no texts
    std::string longDescription;
};

struct ShellViewHooks {
    using TemplatePtr = std::shared_ptr<const engine::TemplateAsset>;

    // An object template under a memory tag; null on failure. Default: the asset manager's
    // load (AssetManager::loadAssetAsync), joined by name and answered on a later frame; tests
    // put a registry of their own here.
    Hook<void(const std::string& name, const std::string& tag,
                       std::function<void(TemplatePtr)> onLoaded)>
        loadTemplate;
    // MarketController.startTab (default: recorded "market start tab" with the number).
    Hook<void(MarketTab tab)> setMarketStartTab;

    // The header bar: whether it exists (default false; then nothing else of it is asked),
    // onNewView(type), onNewView(controller), setVisible, its left buttons (showHeader), showAll,
    // and whether its friends panel shows.
    Hook<bool()> headerExists;
    Hook<void(ViewType type)> headerOnNewView;
    Hook<void(MenuController& controller)> headerOnNewController;
    Hook<void(bool visible)> headerSetVisible;
    Hook<void(bool show)> headerShowLeftButtons;
    Hook<void(bool show)> headerShowAll;
    Hook<bool()> friendsPanelShowing;
    // The glory-path and open-pack buttons of the header (default: nothing).
    Hook<void(bool show)> showGloryPathButton;
    Hook<void(bool show)> showOpenPackButton;

    // The header's counter of a resource ("Gold", "Emeralds", "Shards", "CraftingEssence") put on
    // `item`, showing its amount in `text`; null when the resource has no counter. Default: none
    // (recorded as "header counter" with the resource), the header keeps its own stand-in; the
    // market installs its counters.
    Hook<HeaderCounter*(engine::GameObject& item, engine::Text* text,
                                 const std::string& resource)>
        attachHeaderCounter;

    // MainMenuController's start mode back to Normal (default: recorded "main menu mode normal").
    Hook<void()> setMainMenuModeNormal;
    // IntroPopups.onFocusDialog (default: recorded "intro popups on focus").
    Hook<void()> introPopupsOnFocus;
    // The tutorial is active and shows a step tooltip (default: false).
    Hook<bool()> tutorialShowsStepTooltip;
    // TooltipCore.hideCurrentTooltip (default: that one).
    Hook<void()> hideCurrentTooltip;

    // A start-up video shows now (default: false).
    Hook<bool()> isShowingVideo;
    // The screen's sleep time-out off (default: recorded "sleep timeout never").
    Hook<void()> neverSleep;
    // The opponent champion of the battle being entered; none without battle information
    // (default: the session's BattleInfo: the mission's enemy, the solo opponent's champion, a
    // versus opponent's art alone).
    Hook<std::optional<LoadingChampion>()> loadingChampion;
    // The platform's "send the task to the background" (default: recorded "task to back").
    Hook<void()> moveTaskToBack;
    // GameAssetsLoader.enablePreload cleared (default: recorded "preload disabled").
    Hook<void()> disablePreload;

    static ShellViewHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
