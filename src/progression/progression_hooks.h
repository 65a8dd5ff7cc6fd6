#pragma once
// What the progression models ask of the areas beside and above them: the view manager (the
// dialogs they open), the pending actions, analytics and the push-notification manager. Each
// hook's default works headless: it writes the call to ManagerCallLog ("ViewManager.openView(
// REWARD_ITEM)") and, for a view, at once hands a recording dialog to the open callback, so the
// models' whole sequence runs in tools and tests. The shell and the dialogs' owners install the
// real ones. Main thread only.
//
// The dialogs are declared here by the operations these models call on them; their screens
// implement them.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class Campaign;
class GloryPathReward;
class QuestProgressData;
class Reward;
class UserQuest;

// The views these models open.
struct ProgressionViews {
    static constexpr const char* REWARD_ITEM = "REWARD_ITEM";
    static constexpr const char* QUEST_PROGRESS = "QUEST_PROGRESS";
    static constexpr const char* QUEST_COMPLETE = "QUEST_COMPLETE";
    static constexpr const char* FINISH_SEASON = "FINISH_SEASON";
    static constexpr const char* SEASONS_UNLOCKED = "SEASONS_UNLOCKED";
    static constexpr const char* GLORY_PATH = "GLORY_PATH";
    static constexpr const char* GLORY_BONUS_INFO = "GLORY_BONUS_INFO";
    static constexpr const char* SEASON_PACK_INFO = "SEASON_PACK_INFO";
    static constexpr const char* PURCHASE_SEASON = "PURCHASE_SEASON";
};

// The reward dialog.
class RewardItemDialog {
  public:
    virtual ~RewardItemDialog() = default;
    // Title and body are text keys.
    virtual void init(std::shared_ptr<Reward> reward, std::function<void()> onComplete,
                      const std::string& titleTextKey, const std::string& bodyTextKey) = 0;
    // The title is a text key, the body a text shown as given.
    virtual void initWithDynamicTitle(std::shared_ptr<Reward> reward,
                                      std::function<void()> onComplete,
                                      const std::string& titleKey, const std::string& body) = 0;
    // The button that leads to the pack opener, for a reward holding a card pack.
    virtual void showOpenPackButton() = 0;
};

// The quest progress dialog: the whole list of a battle, or one quest at a time.
class QuestProgressDialog {
  public:
    virtual ~QuestProgressDialog() = default;
    virtual void setQuestsProgress(const std::vector<std::shared_ptr<QuestProgressData>>& list) = 0;
    virtual void setQuest(std::shared_ptr<UserQuest> quest) = 0;
};

// The quest completion dialog's quest row.
class QuestCompleteDialog {
  public:
    virtual ~QuestCompleteDialog() = default;
    // `quest` may be null (its row then hides itself).
    virtual void initQuestRow(std::shared_ptr<UserQuest> quest, int position) = 0;
};

// The open view as the models see it; a pointer is null when the view is not that dialog.
struct OpenedView {
    RewardItemDialog* rewardItem = nullptr;
    QuestProgressDialog* questProgress = nullptr;
    QuestCompleteDialog* questComplete = nullptr;
};

struct ProgressionHooks {
    // View manager: open the view; call `onOpen` once it is open (may be called at once).
    Hook<void(const std::string& viewType, std::function<void(const OpenedView&)> onOpen)>
        openView;
    // Pending actions: make a one-time action pending (ElixirUnlock 1, Collection 3).
    Hook<void(int action, bool persist)> setPendingAction;
    // Analytics: "featureUnlocked" (default: AnalyticsLog and the live controller when there is
    // one).
    Hook<void(const std::string& name, const std::string& type)> sendFeatureUnlockedEvent;
    // Push notifications: reschedule the local notifications.
    Hook<void()> calculateNextPushNotifications;
    // CampaignManager.showPopupUnlockedCampaign: the campaign marked as just unlocked and the
    // item-added popup for it with the icon sprite (default: one ManagerCallLog line).
    Hook<void(std::shared_ptr<Campaign> campaign, const std::string& iconSprite)>
        showPopupUnlockedCampaign;
    // TutorialEventsHandler.onLandOnQuests: the quests popup is shown (default: one
    // ManagerCallLog line).
    Hook<void()> onLandOnQuests;
    // TutorialEventsHandler.onLandGloryPath: the glory path screen is shown (default: one
    // ManagerCallLog line).
    Hook<void()> onLandGloryPath;
    // Analytics: the reward-claimed event of a glory path step (default: AnalyticsLog and the
    // live controller when there is one).
    Hook<void(const GloryPathReward& step)> sendRewardClaimedEvent;
    // SEASON_PACK_INFO opened by its view id and, once created, filled with the pack (its
    // SeasonsPackInfoController.init; default: the two ManagerCallLog lines
    // "ViewManager.openView(SEASON_PACK_INFO)" and "SEASON_PACK_INFO.init(id)").
    Hook<void(const std::string& packId)> openSeasonPackInfo;
    // ViewManager.openView with force: opened again even when it is the current view (default:
    // "ViewManager.openView(GLORY_PATH, force)").
    Hook<void(const std::string& viewType)> openViewForced;

    static constexpr int PENDING_ACTION_ELIXIR_UNLOCK = 1;
    static constexpr int PENDING_ACTION_COLLECTION = 3;

    static ProgressionHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
