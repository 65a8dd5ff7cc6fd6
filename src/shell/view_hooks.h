#pragma once
// What the views and popups ask of areas built elsewhere: the header bar, the main menu's start
// mode, the intro popups, the tutorial, the tooltip hide, start-up videos, the market's start tab,
// the battle being entered, the platform's task switch, and the template loads (the asset
// manager's unless a test puts its own). Each default works headless (a test, a tool) and records
// what it was asked in the engine's recorder; the owning area installs its own. Main thread only.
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
    std::function<void(const std::string& name, const std::string& tag,
                       std::function<void(TemplatePtr)> onLoaded)>
        loadTemplate;
    // MarketController.startTab (default: recorded "market start tab" with the number).
    std::function<void(MarketTab tab)> setMarketStartTab;

    // The header bar: whether it exists (default false; then nothing else of it is asked),
    // onNewView(type), onNewView(controller), setVisible, its left buttons (showHeader), showAll,
    // and whether its friends panel shows.
    std::function<bool()> headerExists;
    std::function<void(ViewType type)> headerOnNewView;
    std::function<void(MenuController& controller)> headerOnNewController;
    std::function<void(bool visible)> headerSetVisible;
    std::function<void(bool show)> headerShowLeftButtons;
    std::function<void(bool show)> headerShowAll;
    std::function<bool()> friendsPanelShowing;
    // The glory-path and open-pack buttons of the header (default: nothing).
    std::function<void(bool show)> showGloryPathButton;
    std::function<void(bool show)> showOpenPackButton;

    // The header's counter of a resource ("Gold", "Emeralds", "Shards", "CraftingEssence") put on
    // `item`, showing its amount in `text`; null when the resource has no counter. Default: none
    // (recorded as "header counter" with the resource), the header keeps its own stand-in; the
    // market installs its counters.
    std::function<HeaderCounter*(engine::GameObject& item, engine::Text* text,
                                 const std::string& resource)>
        attachHeaderCounter;

    // MainMenuController's start mode back to Normal (default: recorded "main menu mode normal").
    std::function<void()> setMainMenuModeNormal;
    // IntroPopups.onFocusDialog (default: recorded "intro popups on focus").
    std::function<void()> introPopupsOnFocus;
    // The tutorial is active and shows a step tooltip (default: false).
    std::function<bool()> tutorialShowsStepTooltip;
    // TooltipCore.hideCurrentTooltip (default: that one).
    std::function<void()> hideCurrentTooltip;

    // A start-up video shows now (default: false).
    std::function<bool()> isShowingVideo;
    // The screen's sleep time-out off (default: recorded "sleep timeout never").
    std::function<void()> neverSleep;
    // The opponent champion of the battle being entered; none without battle information
    // (default: the session's BattleInfo: the mission's enemy, the solo opponent's champion, a
    // versus opponent's art alone).
    std::function<std::optional<LoadingChampion>()> loadingChampion;
    // The platform's "send the task to the background" (default: recorded "task to back").
    std::function<void()> moveTaskToBack;
    // GameAssetsLoader.enablePreload cleared (default: recorded "preload disabled").
    std::function<void()> disablePreload;

    static ShellViewHooks& current();
    static void restoreDefaults();
};

}  // namespace qm
