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
#include "core/services/hook.h"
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
class FriendData;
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
    // Shows the set's sprite of that name as the item's icon (the reward that was claimed).
    virtual void setIconSprite(const std::string& spriteName) { (void)spriteName; }
};

// The champion selector (CHAMPION_SELECTOR): what a click on a champion does.
class ChampionSelectorDialog {
  public:
    virtual ~ChampionSelectorDialog() = default;
    virtual void setOnClick(std::function<void(std::shared_ptr<UserChampion>)> onClick) = 0;
};

// The challenge popups (CHALLENGE on the sender's side, CHALLENGED on the receiver's).
class ChallengeDialog {
  public:
    virtual ~ChallengeDialog() = default;
    virtual void InitChallenge(const FriendData& invited) = 0;
    virtual void InitChallenged() = 0;
};

// A message popup with one button; `onButton` runs only when the button is pressed (Escape and
// Return press it), never when the popup is removed otherwise.
struct ModeMessagePopup {
    std::string text;
    std::string title;
    std::string button;
    std::function<void()> onButton;
    bool closeCross = true;
};

// The opened view as these managers see it; a pointer is null when the view is not that dialog.
struct OpenedModeView {
    AddedItemDialog* addedItem = nullptr;
    ChampionSelectorDialog* championSelector = nullptr;
    ChallengeDialog* challenge = nullptr;
};

struct ModesHooks {
    // ---- the tutorial (TutorialEventsHandler, TutorialManager)
    Hook<void()> onCampaignFinished;
    // True when the tutorial takes over the end of the mission-complete dialog.
    Hook<bool()> onFinishCompleteMissionDialog;
    Hook<void()> onLandArena;
    Hook<void()> onLandSelectCampaign;
    Hook<void()> onMissionCompleteDismissed;
    Hook<void(engine::GameObject* widget, const std::string& tag)> addTutorialWidget;
    // The stored checkpoint is below Completed.
    Hook<bool()> isOnFirstTutorial;

    // ---- the developer tools: CommandLine.autotesting
    Hook<bool()> autotesting;

    // ---- PendingActionsManager
    Hook<void(int action, const std::string& data, bool persist)> setPendingAction;
    Hook<bool(int action)> hasPendingAction;
    Hook<std::string(int action, const std::string& fallback)> getActionData;
    // False when it was done already.
    Hook<bool(int action)> donePendingAction;

    // ---- the view manager
    // MenuManager.goToDialog: `onOpen` runs once the view exists (may run at once).
    Hook<void(ViewType view, std::function<void(const OpenedModeView&)> onOpen)> openView;
    // FactoryPopups.showTopmostLoading with a text and no finish action.
    Hook<void(const std::string& text)> showTopmostLoading;
    Hook<void()> hideTopmostLoading;
    // The current view and the top popup (NULL when none); default: the view manager's, NULL
    // without one.
    Hook<ViewType()> currentViewType;
    Hook<ViewType()> topPopupType;
    // Closes the open popups, not forced.
    Hook<void()> removeAllPopups;
    Hook<void(const ModeMessagePopup& popup)> showMessagePopup;
    // Runs `fn` after `seconds` of game time on the session object, which outlives the views;
    // the answer stops it. Default: a task on the session object; without a session, kept until
    // a test or tool runs runRecordedTimers().
    Hook<std::function<void()>(double seconds, std::function<void()> fn)> afterSeconds;

    static ModesHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

// The pending actions the default hooks hold, for tests and tools.
struct RecordedPendingAction {
    int action = 0;
    std::string data;
    bool persist = false;
    bool done = false;
};
std::vector<RecordedPendingAction> recordedPendingActions();

// The default afterSeconds' timers not yet stopped: runs them (and forgets them) in start order;
// the number run.
int runRecordedTimers();
// The default showMessagePopup's last popup, for pressing its button.
const ModeMessagePopup* lastRecordedMessagePopup();

}  // namespace qm
