#pragma once
// What the market's models ask of the screens and subsystems above them: the loading and message
// popups of the view manager, the pack-info popup, the tutorial's checkpoint and the header's
// market badge, the ascension table. Each default works headless and writes what it was asked
// to the engine's recorder ("loading popup", "message popup", ...), so tests and tools read the
// flow; the view manager, the menus and the tutorial install the real ones at start-up. Main
// thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class Champion;

struct MarketHooks {
    // FactoryPopups.CreateLoadingPopup (view LOADING_ICON) with a translated text; an open one is
    // replaced (default: recorded as "loading popup" with the text).
    Hook<void(const std::string& text)> createLoadingPopup;
    // The LOADING_ICON popup closed through its own exit, when open (default: recorded as
    // "loading popup closed" when one was open).
    Hook<void()> removeLoadingPopup;
    Hook<bool()> isLoadingPopupOpen;
    // Replaces the open loading popup's message; false when it has no message text (default:
    // recorded as "loading popup text", true while one is open).
    Hook<bool(const std::string& text)> setLoadingPopupText;
    // FactoryPopups.RemoveMessagePopup (default: recorded as "message popup closed").
    Hook<void()> removeMessagePopup;
    // FactoryPopups.CreateMessagePopup with one button that runs `onButton` (may be empty)
    // (default: recorded as "message popup" with "title|body"; with the factory of popups made,
    // its popup, else the button is kept in `pressMessageButton`).
    Hook<void(const std::string& body, const std::string& title,
                       std::function<void()> onButton)>
        showMessagePopup;
    // FactoryPopups.CreateMessagePopupWait: no buttons (default: recorded as "message popup
    // wait" with "title|body").
    Hook<void(const std::string& body, const std::string& title)> showMessagePopupWait;
    // TutorialManager: whether the first-time tutorial is active at its BuyPack checkpoint
    // (default: false).
    Hook<bool()> tutorialAtBuyPack;
    // The header's market notice follows the offers: called after seen marks and purchases
    // (default: recorded as "market badge" with "new", "timer" or "none").
    Hook<void(const std::string& state)> updateMarketBadge;
    // FightButton.setEnable is the collection view hooks' setFightButtonEnable.
    // ExitBattle: `switchChampion` set, then startExitBattle (default: recorded as "exit
    // battle" with "switch" or "stay").
    Hook<void(bool switchChampion)> startExitBattle;

    // The tutorial's moments of the pack opening (TutorialEventsHandler.startDragPack,
    // onDraggedPackOutside, onLandOnOpenPack, onPackOpened, onCloseOpenPack by name; default:
    // recorded as "tutorial" with the name).
    Hook<void(const std::string& call)> tutorialPackEvent;
    // TutorialEventsHandler.onClickCloseOpenPack: true keeps the reveal open (default: false).
    Hook<bool()> tutorialKeepsOpenPack;
    // TutorialManager.active (default: false) and TutorialCheckPoints.ID_FTUE_PACK (default: "").
    Hook<bool()> tutorialActive;
    Hook<std::string()> tutorialPackId;
    // TutorialManager.addTutorialWidget (default: recorded as "tutorial widget" with the number).
    Hook<void(engine::GameObject* object, int widget, bool takeInput)> addTutorialWidget;
    // RewardFlyToHeader.startFlying: an amount flown from an icon into its header counter
    // (default: recorded as "reward flight" with "amount resource").
    Hook<void(int amount, const std::string& resource, engine::GameObject* from)>
        flyRewardToHeader;

    // AscensionInfoController.init on the opened ASCENSION_INFO popup (default: recorded as
    // "ascension info" with the champion id).
    Hook<void(engine::GameObject* popup, const std::shared_ptr<Champion>& champion)>
        initAscensionInfo;

    // The default message popup's button; pressing runs and forgets it (tests and tools).
    static bool pressMessageButton();

    static MarketHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
