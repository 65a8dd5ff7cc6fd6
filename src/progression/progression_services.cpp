/*
 * Plugs the quest, reward and glory path managers into the hook tables and service registries
 * through which other layers reach them. The install first saves the hook entries it is about to
 * replace, then overwrites them and registers new service objects. The uninstall clears the
 * services and, if a save was made, writes the saved entries back. Both halves share one saved
 * record, whose flag tells whether an install is in force.
 */
#include "progression/progression_services.h"

#include <memory>

#include "core/content/card_services.h"
#include "core/content/meta_services.h"
#include "core/content/record_json.h"
#include "core/user/user_services.h"
#include "net/end_battle_service.h"
#include "net/session_hooks.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "progression/quest_manager.h"
#include "progression/rewards_manager.h"
#include "shell/analytics_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/pending_actions_manager.h"

namespace qm {
namespace {

// The hooks in force before the install, put back by the uninstall: only these entries of the
// tables are ours.
struct Previous {
    // True between an install and its uninstall; it keeps a second install from saving our own
    // lambdas as the earlier hooks.
    bool saved = false;
    decltype(SessionHooks::clearQuests) clearQuests;
    decltype(EndBattleHooks::createQuestDiff) createQuestDiff;
    // The whole table is copied, but the uninstall puts back just the four entries set here, so
    // changes made to other menu entries in between survive.
    MenuHooks menus;
    decltype(ProgressionHooks::setPendingAction) setPendingAction;
};

Previous& previous() {
    static Previous p;
    return p;
}

}  // namespace

void installProgression() {
    if (!previous().saved) {
        // Must run before the assignments below, while the tables still hold the earlier hooks.
        previous() = {true, SessionHooks::current().clearQuests,
                      EndBattleHooks::current().createQuestDiff, MenuHooks::current(),
                      ProgressionHooks::current().setPendingAction};
    }
    // The hook carries a plain int, so the PENDING_ACTION_ constants must keep the same numbers as
    // the PendingAction enum.
    ProgressionHooks::current().setPendingAction = [](int action, bool persist) {
        PendingActionsManager::setPendingAction(static_cast<PendingAction>(action), nullptr,
                                                persist);
    };
    // To the analytics client when there is one; a tool or a test keeps the recording default.
    auto& progression = ProgressionHooks::current();
    // The capture copies the present hook before the assignment replaces it, which gives the
    // fallback. The controller is looked up on each call, so one created after the install is
    // still used.
    progression.sendFeatureUnlockedEvent = [fallback = progression.sendFeatureUnlockedEvent](
                                               const std::string& name, const std::string& type) {
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendFeatureUnlockedEvent(name, type);
        else if (fallback)
            fallback(name, type);
    };
    progression.sendRewardClaimedEvent = [fallback = progression.sendRewardClaimedEvent](
                                             const GloryPathReward& step) {
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendRewardClaimedEvent(step);
        else if (fallback)
            fallback(step);
    };
    auto& menus = MenuHooks::current();
    // The arena and the quests open by the same rule, a win in the first campaign.
    menus.isArenaUnlocked = [] { return QuestManager::isFeatureUnlocked(); };
    menus.isQuestFeatureUnlocked = [] { return QuestManager::isFeatureUnlocked(); };
    menus.showPendingLoginReward = [] { return RewardsManager::checkShowPendingLoginRewardDialog(); };
    menus.showSeasonPopup = [] { return GloryPathManager::checkShowCompleteSeason(); };
    MetaServices::setRewards(std::make_shared<RewardsService>());
    MetaServices::setGloryPath(std::make_shared<GloryPathSeasons>());
    MetaServices::setQuests(std::make_shared<QuestDefinitions>());
    CardServices::setGloryPath(std::make_shared<GloryPathCardSeasons>());
    UserServices::setQuests(std::make_shared<QuestListService>());
    SessionHooks::current().clearQuests = [] { QuestManager::Instance().clearQuests(); };
    EndBattleHooks::current().createQuestDiff = [](const EndBattleHooks::Quests& before,
                                                   const EndBattleHooks::Quests& now) {
        // The end-of-battle side takes JSON, not records. The dereference relies on
        // createQuestDiff never putting a null record in its list.
        std::vector<nlohmann::json> out;
        for (const auto& record : QuestManager::createQuestDiff(before, now))
            out.push_back(toJson(*record));
        return out;
    };
}

void uninstallProgression() {
    MetaServices::setRewards(nullptr);
    MetaServices::setGloryPath(nullptr);
    MetaServices::setQuests(nullptr);
    CardServices::setGloryPath(nullptr);
    UserServices::setQuests(nullptr);
    if (previous().saved) {
        SessionHooks::current().clearQuests = previous().clearQuests;
        EndBattleHooks::current().createQuestDiff = previous().createQuestDiff;
        auto& menus = MenuHooks::current();
        menus.isArenaUnlocked = previous().menus.isArenaUnlocked;
        menus.isQuestFeatureUnlocked = previous().menus.isQuestFeatureUnlocked;
        menus.showPendingLoginReward = previous().menus.showPendingLoginReward;
        menus.showSeasonPopup = previous().menus.showSeasonPopup;
        ProgressionHooks::current().setPendingAction = previous().setPendingAction;
        // Drops the saved copies and lowers the flag, so that a later install saves the tables
        // afresh.
        previous() = {};
    }
}

}  // namespace qm
