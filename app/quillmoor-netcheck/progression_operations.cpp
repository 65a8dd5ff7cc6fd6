// The progression managers' operations of the request mode: claims, the login-reward check,
// reroll, refresh and collection, each reporting the pending rewards and resources it leaves.
#include <string>

#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "progression/glory_path_manager.h"
#include "progression/quest_manager.h"
#include "progression/rewards_manager.h"
#include "request_runner.h"

namespace qm {
namespace {

using Arguments = RequestArguments;
using Outcome = std::shared_ptr<RequestOutcome>;

// "pending [id, ...] resources {name: amount, ...}" of the session's resources now.
std::string holdings() {
    // The session may hold no record yet. That is reported as empty holdings, the same text as a
    // record with nothing in it.
    const auto held = DataStore::session().GetData<UserResources>();
    if (!held)
        return "pending [] resources {}";
    std::string pending, resources;
    // Null entries are skipped. The separator depends on the text so far, so rewards "a" and "b"
    // give "a, b" with no leading comma.
    for (const auto& entry : held->pendingRewards)
        if (entry)
            pending += (pending.empty() ? "" : ", ") + entry->rewardId;
    for (const auto& [name, amount] : held->resources)
        resources += (resources.empty() ? "" : ", ") + name + ": " + std::to_string(amount);
    return "pending [" + pending + "] resources {" + resources + "}";
}

// The holdings are read when the callback runs, not when it is built, so the line shows what the
// completed operation left. The captured pointer keeps the outcome alive until then.
std::function<void()> successWithHoldings(const Outcome& outcome) {
    return [outcome] { outcome->report("success; " + holdings()); };
}

// The order is compared as text and must be a JSON string: "3" finds step 3, while "03" finds none
// and a bare number is refused by text().
std::shared_ptr<GloryPathReward> stepOf(const Arguments& arguments) {
    const std::string order = arguments.text("order");
    for (const auto& step : GloryPathManager::getCurrentRewards())
        if (step && std::to_string(step->order) == order)
            return step;
    throw std::invalid_argument("no step " + order + " on the current glory path");
}

// A quest that is not listed throws before anything is sent, and the run prints it as bad
// arguments.
std::shared_ptr<UserQuest> questOf(const Arguments& arguments) {
    const std::string id = arguments.text("idString");
    for (const auto& quest : QuestManager::getQuests())
        if (quest && quest->idString == id)
            return quest;
    throw std::invalid_argument("no quest " + id + " in the quest manager's list");
}

}  // namespace

void addProgressionOperations(RequestOperations& operations) {
    operations.add("RewardsManager.claimPendingReward", [](const Arguments& a, Outcome o) {
        const auto entry = RewardsManager::getPendingReward(a.text("rewardId"));
        if (!entry)
            throw std::invalid_argument("no pending reward " + a.text("rewardId"));
        // Success and failure both end the operation with the holdings, so a refused claim also
        // shows what remained.
        RewardsManager::claimPendingReward(entry, successWithHoldings(o),
                                           [o](const std::string& error) {
                                               o->report("error " + error + "; " + holdings());
                                           });
    });
    operations.add("RewardsManager.checkShowPendingLoginRewardDialog",
                   [](const Arguments&, Outcome o) {
                       const bool shown = RewardsManager::checkShowPendingLoginRewardDialog();
                       o->report(std::string(shown ? "dialog" : "no dialog") + "; " + holdings());
                   });
    operations.add("GloryPathManager.claimGloryReward", [](const Arguments& a, Outcome o) {
        const auto step = stepOf(a);
        const bool premium = a.flag("premium");
        // A bonus step is claimed without a completion callback, so waiting would never end it.
        // The line is reported as soon as the call returns, with the holdings of that moment.
        if (GloryPathManager::isBonusReward(*step)) {
            GloryPathManager::claimGloryReward(*step, premium, nullptr);
            o->report("sent; " + holdings());
            return;
        }
        GloryPathManager::claimGloryReward(*step, premium, successWithHoldings(o));
    });
    operations.add("GloryPathManager.claimAllRewards", [](const Arguments&, Outcome o) {
        GloryPathManager::claimAllRewards(successWithHoldings(o));
    });
    operations.add("QuestManager.rerollQuest", [](const Arguments& a, Outcome o) {
        QuestManager::rerollQuest(
            *questOf(a), [o](std::shared_ptr<UserQuest> quest, const QuestManager::Quests& quests) {
                // The callback may deliver a null quest, printed as "null". Otherwise the line
                // reads like "success q1 daily of 3 quests; ..." for idString q1, questId daily
                // and a list of three.
                o->report("success " + (quest ? quest->idString + " " + quest->questId : "null") +
                          " of " + std::to_string(quests.size()) + " quests; " + holdings());
            });
    });
    operations.add("QuestManager.refreshQuest", [](const Arguments&, Outcome o) {
        QuestManager::refreshQuest([o] {
            // The manager's list is read inside the callback, so the count is the one after the
            // refresh.
            o->report("success " + std::to_string(QuestManager::getQuests().size()) +
                      " quests; " + holdings());
        });
    });
    operations.add("QuestManager.checkForCompletedQuests", [](const Arguments&, Outcome o) {
        // The check takes no callback, so the holdings are those right after the call.
        QuestManager::checkForCompletedQuests();
        o->report("sent; " + holdings());
    });
}

}  // namespace qm
