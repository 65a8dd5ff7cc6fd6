/*
 * Exercises the pending-reward manager end to end against the fixture's session: each test seeds
 * pending entries written as "id:key", calls the manager, then compares what is left in the list,
 * which dialogs were opened and what was sent to the backend. Requests are read back from the
 * captured frames, so a claim counts only once it is really written. The login tests also cover
 * the order and limit of dialogs, and the last test goes through the menu hooks instead of calling
 * the manager.
 */
#include "progression/rewards_manager.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/services/notification_manager.h"
#include "progression/progression_services.h"
#include "progression/progression_test_fixture.h"
#include "shell/menus/menu_hooks.h"

namespace qm {
namespace {

using nlohmann::json;

// Two levels of JSON matter here: the outer frame has the message "backendMessage", and the
// request proper sits under its "content". Tests about the envelope use backendFrames, the others
// backendContents.
class RewardsManagerTest : public testing::ProgressionTest {
  protected:
    // The inner requests of the backend envelopes written so far.
    std::vector<json> backendFrames() {
        // Queued frames reach `written` only by the flush, so every read starts with one; without
        // it a claim just made could be missed.
        flush();
        std::vector<json> out;
        // Frames of another kind are skipped, and one without a "message" field reads as the empty
        // string and is skipped too. The result covers the whole test so far, not only what came
        // since the last call.
        for (const auto& text : written)
            if (auto frame = json::parse(text); frame.value("message", "") == "backendMessage")
                out.push_back(std::move(frame));
        return out;
    }
    std::vector<json> backendContents() {
        std::vector<json> out;
        for (const auto& frame : backendFrames())
            out.push_back(frame.at("content"));
        return out;
    }
    // The backend's answer to a claim: claims carry no request id.
    void answerClaim(const std::string& result) {
        // The result code stands beside the content, and the content is JSON text inside a string,
        // not a nested object.
        receive({{"message", "backendMessageResult"},
                 {"result", result},
                 {"content", R"({"message":"claim"})"}});
    }
    // Tests compare this object as a whole, so an extra or missing field in the request fails them
    // just as a wrong id does.
    static json claimOf(const std::string& id, const std::string& key) {
        return {{"message", "claim"}, {"claim", {{"rewardId", id}, {"rewardKey", key}}}};
    }
};

TEST_F(RewardsManagerTest, LookupsMatchNonEmptyIdsAndTheirKey) {
    struct Case {
        std::string name;
        std::vector<std::string> pending;
        std::string id;
        // Left unset, the case uses the lookup by id alone; set, it uses the lookup by id and key.
        std::optional<std::string> key{};
        std::optional<std::string> foundKey{};  // nullopt: nothing found
        // Kept apart from `foundKey` because the two can differ: with "b:K2" pending, the lookup
        // of "b" with "K9" finds nothing while hasPendingReward("b") is still true.
        bool hasId = false;                      // an entry of the id, whatever its key
    };
    // An entry such as ":K1" has an empty id and the key K1. It shows that the lookup refuses an
    // empty id itself instead of merely finding no equal one.
    const Case cases[] = {
        {.name = "the first entry of the id",
         .pending = {"a:K1", "b:K2", "b:K3"}, .id = "b", .foundKey = "K2", .hasId = true},
        {.name = "the id and the key",
         .pending = {"b:K2", "b:K3"}, .id = "b", .key = "K3", .foundKey = "K3", .hasId = true},
        {.name = "a key of another entry",
         .pending = {"b:K2"}, .id = "b", .key = "K9", .hasId = true},
        {.name = "an empty id never matches, not even an empty id",
         .pending = {":K1"}, .id = ""},
        {.name = "an empty id never matches with its key either",
         .pending = {":K1"}, .id = "", .key = "K1"},
        {.name = "ids compare exactly", .pending = {"Ab:K1"}, .id = "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeds the list anew for each case, so no entry of an earlier case can be found.
        resources(0, c.pending);
        const auto found = c.key ? RewardsManager::getPendingReward(c.id, *c.key)
                                 : RewardsManager::getPendingReward(c.id);
        // A null result becomes nullopt, so a single comparison covers both "nothing found" and
        // "found with the wrong key".
        EXPECT_EQ(found ? std::optional<std::string>(found->rewardKey) : std::nullopt, c.foundKey);
        EXPECT_EQ(RewardsManager::hasPendingReward(c.id), c.hasId);
        // The service must give the same answer as the manager it stands in front of.
        EXPECT_EQ(MetaServices::rewards().hasPendingReward(c.id), c.hasId);
    }
    // With the session cleared there is no list to search at all; both lookups must then report
    // nothing instead of failing.
    DataStore::session().clear();
    EXPECT_FALSE(RewardsManager::hasPendingReward("b"));
    EXPECT_FALSE(RewardsManager::getPendingReward("b", "K2"));
}

TEST_F(RewardsManagerTest, AClaimTakesEveryEntryOfItsIdOutBeforeTheFrame) {
    // The id stands twice with another entry between, so removing only the first match or only
    // neighbours would leave one behind. Entries without a colon get the key GLORY_PATH_REWARD,
    // which the claim below expects.
    resources(0, {"S1-100-f", "x:VERSUS_REWARD", "S1-100-f"});
    watch("CLAIMED_RECRUIT_REWARD");
    int succeeded = 0;
    std::vector<std::string> errors;
    RewardsManager::claimPendingReward(RewardsManager::getPendingReward("S1-100-f"),
                                       [&] { ++succeeded; },
                                       [&](const std::string& e) { errors.push_back(e); });
    // Checked before backendFrames, whose flush writes the frame, so this sees the list as it is
    // while the claim still waits.
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"x"}) << "removed before anything is sent";
    EXPECT_EQ(postCount["CLAIMED_RECRUIT_REWARD"], 1) << "posted for glory path keys too";
    const auto frames = backendFrames();
    // Two entries were removed, yet one request goes out: the claim names the id and key, not the
    // number of entries.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["content"], claimOf("S1-100-f", "GLORY_PATH_REWARD"));
    EXPECT_FALSE(frames[0].contains("id"));
    // A refusal must reach only the error callback, with the backend's result code as its text.
    answerClaim("ALREADY_CLAIMED");
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(errors, std::vector<std::string>{"ALREADY_CLAIMED"});
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"x"}) << "a failed claim is not put back";
}

TEST_F(RewardsManagerTest, AClaimWithoutEntrySendsAndPostsNothing) {
    resources(0, {"a:K"});
    watch("CLAIMED_RECRUIT_REWARD");
    // Both callbacks are null as well, so the refusal must not depend on having someone to tell;
    // the log line is the only trace.
    RewardsManager::claimPendingReward(nullptr, nullptr, nullptr);
    EXPECT_TRUE(backendContents().empty());
    EXPECT_EQ(postCount["CLAIMED_RECRUIT_REWARD"], 0);
    EXPECT_TRUE(log.contains("claimPendingReward without a pending reward"));
}

TEST_F(RewardsManagerTest, TheShortClaimLeavesTheListAndTheBusAlone) {
    resources(0, {"v1:VERSUS_REWARD"});
    watch("CLAIMED_RECRUIT_REWARD");
    // This overload takes plain strings and gets no entry, so "v1" stays pending although its
    // claim is sent.
    RewardsManager::claimPendingReward("v1", "VERSUS_REWARD", nullptr, nullptr);
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"v1"});
    EXPECT_EQ(postCount["CLAIMED_RECRUIT_REWARD"], 0);
    EXPECT_EQ(backendContents(), std::vector<json>{claimOf("v1", "VERSUS_REWARD")});
}

TEST_F(RewardsManagerTest, LoginRewardsShowOneDialogPerCheckRegistrationFirst) {
    // The recruitment entry is listed first on purpose: the registration reward must win by rank,
    // not by its place in the list.
    resources(0, {"COMPLETE_TUTORIAL:RECRUITMENT_REWARD", "1:REGISTRATION_REWARD", "g:OTHER"});
    struct Step {
        bool opened;
        std::vector<std::string> pendingAfter;
        std::vector<std::string> dialogCalls{};
        std::vector<json> claims{};
    };
    // Check 1 takes "1" and leaves COMPLETE_TUTORIAL and g, check 2 takes COMPLETE_TUTORIAL, and
    // check 3 finds only g, which is no login reward, so it opens and sends nothing.
    const Step steps[] = {
        {.opened = true,
         .pendingAfter = {"COMPLETE_TUTORIAL", "g"},
         .dialogCalls = {"REWARD_ITEM.init(pending_title_registration_reward, "
                         "pending_body_registration_reward)"},
         .claims = {claimOf("1", "REGISTRATION_REWARD")}},
        {.opened = true,
         .pendingAfter = {"g"},
         .dialogCalls = {"REWARD_ITEM.init(pending_title_recruitment_reward, "
                         "pending_body_recruitment_reward)"},
         .claims = {claimOf("COMPLETE_TUTORIAL", "RECRUITMENT_REWARD")}},
        {.opened = false, .pendingAfter = {"g"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("check " + std::to_string(i + 1));
        const auto& s = steps[i];
        // The call log is emptied so each check sees only its own dialog calls; `written` keeps
        // growing, so its length is noted instead.
        ManagerCallLog::clear();
        const std::size_t before = written.size();
        EXPECT_EQ(RewardsManager::checkShowPendingLoginRewardDialog(), s.opened);
        EXPECT_EQ(pendingIds(), s.pendingAfter);
        EXPECT_EQ(calls("REWARD_ITEM."), s.dialogCalls);
        EXPECT_EQ(calls("ViewManager.").size(), s.opened ? 1u : 0u);
        const auto contents = backendContents();
        // Skips the claims of earlier checks. The offset fits as long as every frame written in
        // this test is a backend message: at check 2 one is written, so comparison starts at the
        // second.
        EXPECT_EQ(std::vector<json>(contents.begin() + static_cast<std::ptrdiff_t>(before),
                                    contents.end()),
                  s.claims);
    }
}

TEST_F(RewardsManagerTest, TheLoginDialogRemovesTheEntryItFound) {
    // Two entries of one key: the one found is "1", listed second.
    resources(0, {"7:REGISTRATION_REWARD", "1:REGISTRATION_REWARD"});
    EXPECT_TRUE(RewardsManager::checkShowPendingLoginRewardDialog());
    // Removal goes by the id of the entry found, so "7" survives although it has the same key and
    // stands first.
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"7"});
}

TEST_F(RewardsManagerTest, ALoginPackRewardAlsoShowsThePackButton) {
    // `held` shares its entries with the session, so a reward set on one here is what the login
    // check finds.
    auto held = resources(0, {"1:REGISTRATION_REWARD"});
    held->pendingRewards[0]->reward = std::make_shared<Reward>(
        fromJsonText<Reward>(R"({"cardPack":{"id":"pk_core"}})"));
    EXPECT_TRUE(RewardsManager::checkShowPendingLoginRewardDialog());
    // The pack button has to be the last call on the dialog, after its init.
    EXPECT_EQ(calls("REWARD_ITEM.").back(), "REWARD_ITEM.showOpenPackButton()");
}

TEST_F(RewardsManagerTest, WithoutResourcesTheLoginCheckOpensNothing) {
    // Nothing was seeded, so the check runs without any user resources and must answer false.
    EXPECT_FALSE(RewardsManager::checkShowPendingLoginRewardDialog());
    EXPECT_TRUE(calls("ViewManager.").empty());
    EXPECT_TRUE(backendContents().empty());
}

TEST_F(RewardsManagerTest, TheGeneralDialogNamesTheFirstItemsKind) {
    // A default reward holds no item to name, so not even the view is opened.
    RewardsManager::showRewardedItem(std::make_shared<Reward>());
    EXPECT_TRUE(calls("ViewManager.").empty()) << "a reward without items shows nothing";
    RewardsManager::showRewardedItem(
        std::make_shared<Reward>(fromJsonText<Reward>(R"({"cosmetic":{"id":"cb_red"}})")));
    ASSERT_EQ(calls("ViewManager."), std::vector<std::string>{"ViewManager.openView(REWARD_ITEM)"});
    const auto dialog = calls("REWARD_ITEM.");
    ASSERT_EQ(dialog.size(), 1u);
    // rfind with position 0 tests for a prefix. Only the title key is fixed; the rest, which names
    // the kind of item, is left open.
    EXPECT_EQ(dialog[0].rfind("REWARD_ITEM.initWithDynamicTitle(general_reward_popup_title, ", 0),
              0u);
}

TEST_F(RewardsManagerTest, RewardsByOrigin) {
    auto of = [](const char* key) {
        auto reward = std::make_shared<Reward>();
        reward->key = key;
        return reward;
    };
    // The empty and the unknown key both count as origin NONE, and CHAMPION_LEVEL stands at 2 and
    // 4, so the expected indices 0 and 2 prove that the first match wins.
    const std::vector<std::shared_ptr<Reward>> list = {of(""), of("nonsense"), of("CHAMPION_LEVEL"),
                                                       of("USER_LEVEL"), of("CHAMPION_LEVEL")};
    struct Case {
        Reward::FromType type;
        int index;  // -1: none
    };
    for (const Case c : {Case{Reward::FromType::NONE, 0}, Case{Reward::FromType::CHAMPION_LEVEL, 2},
                         Case{Reward::FromType::USER_LEVEL, 3},
                         Case{Reward::FromType::VERSUS_REWARD, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto found = RewardsManager::getRewardFrom(c.type, &list);
        // Compares pointers, so an equal copy of the reward would not pass.
        EXPECT_EQ(found, c.index < 0 ? nullptr : list[static_cast<std::size_t>(c.index)]);
    }
    EXPECT_EQ(RewardsManager::getRewardFrom(Reward::FromType::NONE, nullptr), nullptr);
}

// The menus' intro popups ask the installed managers.
TEST_F(RewardsManagerTest, TheMenusAskTheInstalledManagers) {
    resources(0, {"1:REGISTRATION_REWARD"});
    EXPECT_TRUE(MenuHooks::current().showPendingLoginReward());
    EXPECT_EQ(pendingIds(), std::vector<std::string>{});
    EXPECT_FALSE(MenuHooks::current().showPendingLoginReward()) << "nothing left";
    // Once uninstalled, the hook answers false and leaves the pending entry where it is, although
    // the manager could still find it.
    uninstallProgression();
    resources(0, {"1:REGISTRATION_REWARD"});
    EXPECT_FALSE(MenuHooks::current().showPendingLoginReward()) << "the menus' default again";
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"1"});
    // Puts the managers back, so the test ends in the installed state it began with.
    installProgression();
}

}  // namespace
}  // namespace qm
