#pragma once
// What the campaign, solo and matchmaking managers ask of the areas beside and above them: the
// tutorial's events and state, the automatic test play's switch, the pending one-time actions of
// the menus, and the view manager's dialogs and loading icon. Each default works headless as if
// no tutorial and no test play ran: the tutorial's events do nothing and answer false, the
// pending actions are kept in memory (not saved) and every call is written to ManagerCallLog, a
// view is recorded ("open" with its name on the engine's recorder) and handed a recording dialog
// at once. The tutorial, the developer tools and the menus install the real ones once at
// start-up. Main thread only.
//
// Hint questions (TutorialEventsHandler.isHintAlreadyViewed) are UiHooks' and the loading icon's
// hiding is SessionHooks.hideLoadingPopup: callers here use those tables.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/view_type.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class UserChampion;

// The four missions of the first-time tutorial campaign.
struct TutorialMissions {
    static constexpr int FIRST_MISSION_ID = 1001;
    static constexpr int SECOND_MISSION_ID = 1002;
    static constexpr int THIRD_MISSION_ID = 1003;
    static constexpr int FOURTH_MISSION_ID = 1004;
};

// The pending one-time actions the campaign manager sets, each holding a campaign id.
struct CampaignPendingActions {
    static constexpr int UnlockCampaignShowBoss = 4;
    static constexpr int UnlockCampaignShowAnim = 5;
    static constexpr int UnlockCampaignDifficulty = 6;
};

// The "added item" popup (ADDED_ITEM) as the campaign manager uses it.
class AddedItemDialog {
  public:
    virtual ~AddedItemDialog() = default;
    // Title and body are text keys; `onClose` runs when the popup is closed.
    virtual void init(const std::string& titleKey, const std::string& bodyKey,
                      engine::Image* icon, std::function<void()> onClose) = 0;
    // Replaces the body with a text shown as given.
    virtual void setDescription(const std::string& text) = 0;
};

// The champion selector (CHAMPION_SELECTOR): what a click on a champion does.
class ChampionSelectorDialog {
  public:
    virtual ~ChampionSelectorDialog() = default;
    virtual void setOnClick(std::function<void(std::shared_ptr<UserChampion>)> onClick) = 0;
};

// The opened view as these managers see it; a pointer is null when the view is not that dialog.
struct OpenedModeView {
    AddedItemDialog* addedItem = nullptr;
    ChampionSelectorDialog* championSelector = nullptr;
};

struct ModesHooks {
    // ---- the tutorial (TutorialEventsHandler, TutorialManager)
    std::function<void()> onCampaignFinished;
    // True when the tutorial takes over the end of the mission-complete dialog.
    std::function<bool()> onFinishCompleteMissionDialog;
    std::function<void()> onLandArena;
    std::function<void()> onLandSelectCampaign;
    std::function<void()> onMissionCompleteDismissed;
    std::function<void(engine::GameObject* widget, const std::string& tag)> addTutorialWidget;
    // The stored checkpoint is below Completed.
    std::function<bool()> isOnFirstTutorial;

    // ---- the developer tools: CommandLine.autotesting
    std::function<bool()> autotesting;

    // ---- PendingActionsManager
    std::function<void(int action, const std::string& data, bool persist)> setPendingAction;
    std::function<bool(int action)> hasPendingAction;
    std::function<std::string(int action, const std::string& fallback)> getActionData;
    // False when it was done already.
    std::function<bool(int action)> donePendingAction;

    // ---- the view manager
    // MenuManager.goToDialog: `onOpen` runs once the view exists (may run at once).
    std::function<void(ViewType view, std::function<void(const OpenedModeView&)> onOpen)> openView;
    // FactoryPopups.showTopmostLoading with a text and no finish action.
    std::function<void(const std::string& text)> showTopmostLoading;

    static ModesHooks& current();
    static void restoreDefaults();
};

// The pending actions the default hooks hold, for tests and tools.
struct RecordedPendingAction {
    int action = 0;
    std::string data;
    bool persist = false;
    bool done = false;
};
std::vector<RecordedPendingAction> recordedPendingActions();

}  // namespace qm
