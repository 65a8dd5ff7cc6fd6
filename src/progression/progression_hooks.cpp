/*
 * Provides the default targets for calls that progression code makes to views, pending actions,
 * notifications, tutorials and analytics. Each default writes log lines, and the two analytics
 * ones also forward the event when a controller exists. All callers share the one table behind
 * current(), where single hooks can be replaced and restoreDefaults() puts the whole set back. The
 * table is also registered with HookTables during static initialisation, with members() as the way
 * to walk through it.
 */
#include "progression/progression_hooks.h"

#include <nlohmann/json.hpp>

#include "core/content/campaign.h"
#include "core/content/glory_path.h"
#include "core/content/user_progress.h"
#include "core/user/user_services.h"
#include "net/session_hooks.h"
#include "shell/analytics_controller.h"

namespace qm {
namespace {

// Stands in for every dialog: each call becomes one ManagerCallLog line under the view's name.
class RecordingDialogs : public RewardItemDialog,
                         public QuestProgressDialog,
                         public QuestCompleteDialog {
  public:
    explicit RecordingDialogs(std::string view) : view_(std::move(view)) {}

    // The reward and the callback are dropped: the callback is not run, so whatever a caller puts
    // in it does not happen under the defaults.
    void init(std::shared_ptr<Reward>, std::function<void()>, const std::string& titleTextKey,
              const std::string& bodyTextKey) override {
        record("init(" + titleTextKey + ", " + bodyTextKey + ")");
    }
    void initWithDynamicTitle(std::shared_ptr<Reward>, std::function<void()>,
                              const std::string& titleKey, const std::string& body) override {
        record("initWithDynamicTitle(" + titleKey + ", " + body + ")");
    }
    void showOpenPackButton() override { record("showOpenPackButton()"); }
    void setQuestsProgress(const std::vector<std::shared_ptr<QuestProgressData>>& list) override {
        // Only the number of entries is logged, so null entries in the list do no harm here.
        record("setQuestsProgress(" + std::to_string(list.size()) + ")");
    }
    void setQuest(std::shared_ptr<UserQuest> quest) override {
        record("setQuest(" + (quest ? quest->idString : std::string("null")) + ")");
    }
    void initQuestRow(std::shared_ptr<UserQuest> quest, int position) override {
        record("initQuestRow(" + (quest ? quest->idString : std::string("null")) + ", " +
               std::to_string(position) + ")");
    }

  private:
    // For a view named "A", showOpenPackButton() is logged as "A.showOpenPackButton()".
    void record(const std::string& call) const { ManagerCallLog::record(view_ + "." + call); }
    std::string view_;
};

ProgressionHooks defaults() {
    HookDefaults asDefaults;
    ProgressionHooks h;
    h.openView = [](const std::string& viewType, std::function<void(const OpenedView&)> onOpen) {
        ManagerCallLog::record("ViewManager.openView(" + viewType + ")");
        // Calling an empty std::function would throw, so a caller without a callback gets just the
        // log line.
        if (!onOpen)
            return;
        // The recorder lives on the stack and onOpen runs before this hook returns, so the three
        // pointers are valid only during the callback and must not be kept. One object fills all
        // three because it implements each dialog interface.
        RecordingDialogs dialogs(viewType);
        onOpen(OpenedView{&dialogs, &dialogs, &dialogs});
    };
    h.setPendingAction = [](int action, bool persist) {
        // The inner parentheses are needed, since + binds tighter than ?:. Action 3 with persist
        // set is logged as "setPendingAction(3, true)" after the manager's name.
        ManagerCallLog::record("PendingActionsManager.setPendingAction(" + std::to_string(action) +
                               ", " + (persist ? "true" : "false") + ")");
    };
    h.sendFeatureUnlockedEvent = [](const std::string& name, const std::string& type) {
        // The log line is written first and does not depend on a controller, so it is there even
        // when nothing is forwarded.
        AnalyticsLog::record("sendFeatureUnlockedEvent",
                             nlohmann::json{{"featureName", name}, {"featureType", type}}.dump());
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendFeatureUnlockedEvent(name, type);
    };
    h.calculateNextPushNotifications = [] {
        ManagerCallLog::record("PushNotificationManager.calculateNextPushNotifications()");
    };
    h.showPopupUnlockedCampaign = [](std::shared_ptr<Campaign> campaign,
                                     const std::string& iconSprite) {
        // A null campaign is logged as "null" instead of being dereferenced.
        ManagerCallLog::record("CampaignManager.showPopupUnlockedCampaign(" +
                               (campaign ? campaign->idString : std::string("null")) + ", " +
                               iconSprite + ")");
    };
    h.onLandOnQuests = [] { ManagerCallLog::record("TutorialEventsHandler.onLandOnQuests()"); };
    h.onLandGloryPath = [] { ManagerCallLog::record("TutorialEventsHandler.onLandGloryPath()"); };
    h.sendRewardClaimedEvent = [](const GloryPathReward& step) {
        // nlohmann::json sorts object keys by default, so "glory" comes before "order" in the
        // logged text despite the order here.
        AnalyticsLog::record("sendRewardClaimedEvent",
                             nlohmann::json{{"order", step.order}, {"glory", step.glory}}.dump());
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendRewardClaimedEvent(step);
    };
    h.openSeasonPackInfo = [](const std::string& packId) {
        // Opening and filling the view are two log lines in this order, without going through
        // openView and its callback.
        ManagerCallLog::record("ViewManager.openView(SEASON_PACK_INFO)");
        ManagerCallLog::record("SEASON_PACK_INFO.init(" + packId + ")");
    };
    h.openViewForced = [](const std::string& viewType) {
        ManagerCallLog::record("ViewManager.openView(" + viewType + ", force)");
    };
    return h;
}

}  // namespace

ProgressionHooks& ProgressionHooks::current() {
    // Built on the first call, so the table is ready even when another static initialiser asks for
    // it.
    static ProgressionHooks hooks = defaults();
    return hooks;
}

void ProgressionHooks::restoreDefaults() {
    // Assigns into the same object, so references from current() stay valid, but the old functions
    // are destroyed. It must not be called from inside a hook of this table that is still running.
    current() = defaults();
}

// A visitor sees only what is listed here, so a new hook needs its own line, with the name
// matching the field.
void ProgressionHooks::members(HookVisitor& v) {
    v.member("openView", openView);
    v.member("setPendingAction", setPendingAction);
    v.member("sendFeatureUnlockedEvent", sendFeatureUnlockedEvent);
    v.member("calculateNextPushNotifications", calculateNextPushNotifications);
    v.member("showPopupUnlockedCampaign", showPopupUnlockedCampaign);
    v.member("onLandOnQuests", onLandOnQuests);
    v.member("onLandGloryPath", onLandGloryPath);
    v.member("sendRewardClaimedEvent", sendRewardClaimedEvent);
    v.member("openSeasonPackInfo", openSeasonPackInfo);
    v.member("openViewForced", openViewForced);
}

namespace {
// The variable exists for the side effect of its initialiser. The lambda asks for current() when
// it is called, so a visitor gets the live table with any replaced hooks, not a copy from
// start-up.
[[maybe_unused]] const bool kListed = HookTables::add(
    "ProgressionHooks", [](HookVisitor& v) { ProgressionHooks::current().members(v); }, sizeof(ProgressionHooks));
}  // namespace

}  // namespace qm
