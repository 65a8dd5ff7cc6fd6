/*
 * Checks the user's resources, pending rewards, inventory and offer state against small records
 * read from JSON text. The lookups that go through the session are run both before and after the
 * record is stored there, so that a missing record is covered too. Posted events and log lines are
 * captured to tell a change that is announced from one that is silent or refused. The offer test
 * installs stub definitions in the catalogue and moves the clock difference between reads to show
 * when dates are converted.
 */
#include "core/user/user_resources.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/user/user_deck.h"
#include "core/user/user_test_support.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

class ResourcesTest : public testing::UserRecordsTest {};

TEST_F(ResourcesTest, DeductingNeverGoesBelowZero) {
    const std::string head =
        "Trying to deduct more resources (100) than available for resource Gold";
    struct Case {
        std::optional<int> held;
        bool ok;
        int left;
        std::string line;
    };
    // The limits around 100: exactly 100 succeeds and leaves 0, while 99 fails and stays 99. A
    // missing key is refused as well, but with its own log text, so it is not treated as a held
    // amount of 0.
    const Case cases[] = {
        {100, true, 0, ""},
        {250, true, 150, ""},
        {99, false, 99, head + ", current amount = 99"},
        {std::nullopt, false, 0, head + ", key not found"},
    };
    for (const auto& c : cases) {
        auto resources = std::make_shared<UserResources>();
        if (c.held)
            resources->resources["Gold"] = *c.held;
        // The recorder and the log capture are created anew in each round, so the counts below
        // belong to one case only.
        testing::BusRecorder bus({});
        engine::LogCapture log;
        EXPECT_EQ(resources->deductResource("Gold", 100), c.ok);
        EXPECT_EQ(resources->getGold(), c.left);
        EXPECT_EQ(bus.events, c.ok ? Strings{"resources"} : Strings{});
        if (c.ok) {
            EXPECT_EQ(log.size(), 0u);
        } else {
            // Must be an ASSERT, because the next line indexes the first log line.
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log.lines()[0], c.line);
        }
    }
}

TEST_F(ResourcesTest, AmountsByNameAndSessionChecks) {
    // Each amount is different, so a getter that reads another resource's key fails. Ore is absent
    // and reads as 0.
    auto resources = fromJsonText<UserResources>(
        R"({"resources": {"Gold": 1, "Emeralds": 2, "Shards": 3, "CraftingEssence": 4, "Glory": 5}})");
    EXPECT_EQ((std::vector<int>{resources.getGold(), resources.getEmeralds(), resources.getShards(),
                                resources.getCraftingEssence(), resources.getGlory(),
                                resources.getResourceCount("Ore")}),
              (std::vector<int>{1, 2, 3, 4, 5, 0}));
    {
        testing::BusRecorder bus({});
        resources.addResource("Ore", 7);
        // Unlike deductResource, adding has no lower bound: 1 + (-3) leaves -2. Ore, not held
        // before, starts from 0 and becomes 7.
        resources.addResource("Gold", -3);
        EXPECT_TRUE(bus.events.empty());
    }
    EXPECT_EQ(resources.getResourceCount("Ore"), 7);
    EXPECT_EQ(resources.getGold(), -2);

    // The local record already holds 7 Ore, but the check reads the session, where this record has
    // not been stored yet.
    EXPECT_FALSE(UserResources::validateHasEnough("Ore", 1));
    // The session has to hand back this very object, and shared_from_this works only on an object
    // owned by a shared_ptr, so the stack record is copied into one first.
    auto held = std::make_shared<UserResources>(resources);
    testing::BusRecorder bus({});
    held->addToGameSession();
    EXPECT_EQ(DataStore::session().GetData<UserResources>(), held);
    EXPECT_EQ(bus.lastResources, held.get());
    EXPECT_TRUE(UserResources::validateHasEnough("Ore", 7));
    EXPECT_FALSE(UserResources::validateHasEnough("Ore", 8));
}

TEST_F(ResourcesTest, PendingRewardsByKeyAndId) {
    // The first and third entries have keys that differ only in case, and the second and fourth
    // share an id under different keys. The checks below depend on this order.
    auto resources =
        std::make_shared<UserResources>(fromJsonText<UserResources>(R"({"pendingRewards": [
        {"rewardId": "step_1", "rewardKey": "GLORY_PATH_REWARD"},
        {"rewardId": "season_4", "rewardKey": "VERSUS_REWARD"},
        {"rewardId": "STEP_2", "rewardKey": "glory_path_reward"},
        {"rewardId": "season_4", "rewardKey": "REGISTRATION_REWARD"}]})"));
    const auto ids = [&] {
        Strings out;
        for (const auto& p : resources->pendingRewards)
            out.push_back(p->rewardId + "/" + p->rewardKey);
        return out;
    };
    EXPECT_EQ(UserResources::checkForVersusReward(), nullptr);
    DataStore::session().UpdateOrAddData(resources);
    EXPECT_EQ(UserResources::checkForVersusReward(), resources->pendingRewards[1]);
    // A lookup by key is case-sensitive: it passes over the first entry and finds the third.
    EXPECT_EQ(resources->getPendingRewardByKey("glory_path_reward"), resources->pendingRewards[2]);
    // Here both the id prefix and the key ignore case, so step_1 and STEP_2 both match.
    EXPECT_EQ(resources->getPendingRewards("step", "GLORY_PATH_REWARD").size(), 2u);

    resources->removePendingReward("NONE_SUCH");
    // Removal by key is case-sensitive again and takes out step_1 alone; STEP_2 stays.
    resources->removePendingReward("GLORY_PATH_REWARD");
    EXPECT_EQ(ids(), (Strings{"season_4/VERSUS_REWARD", "STEP_2/glory_path_reward",
                              "season_4/REGISTRATION_REWARD"}));
    // Removal by id takes both season_4 entries, whatever their keys.
    resources->removePendingRewardId("season_4");
    EXPECT_EQ(ids(), (Strings{"STEP_2/glory_path_reward"}));
}

TEST_F(ResourcesTest, InventoryChampionsAndPacks) {
    auto inventory = std::make_shared<UserInventory>(fromJsonText<UserInventory>(R"({
        "userChampions": [{"championReference": {"id": "c1"}, "level": 3}, {"championReference": {"id": "c2"}}],
        "packs": {"pk_core": 2, "pk_hero": 3}})"));
    DataStore::session().UpdateOrAddData(inventory);
    EXPECT_EQ(inventory->GetUserChampion("c2"), inventory->userChampions[1]);
    EXPECT_EQ(inventory->GetUserChampion(""), nullptr);
    EXPECT_EQ(inventory->GetUserChampion("c9"), nullptr);
    // The JSON gives champion ids only, so the name has to be resolved from the id c2.
    EXPECT_EQ(inventory->GetUserChampionByNameIgnoreCase("sEEr"), inventory->userChampions[1]);
    EXPECT_EQ(inventory->getAmountOfPacksOwned("pk_hero"), 3);
    EXPECT_EQ(inventory->getAmountOfPacksOwned("pk_none"), 0);
    // Counts copies, not kinds of pack: 2 + 3.
    EXPECT_EQ(inventory->getTotalPacksCount(), 5);

    auto& decks = UserServices::collection();
    EXPECT_EQ(inventory->getSelectedChampionOrDefender(), inventory->userChampions[0]);
    decks.addDeck(std::make_shared<UserDeck>(false, "c2", "d1"));
    EXPECT_EQ(inventory->getSelectedChampionOrDefender(), inventory->userChampions[1]);
    // Reusing the id d1 matters: addDeck drops the held deck with an equal id. Under another id
    // the c2 deck would stay at the front and still be the selected one.
    decks.addDeck(std::make_shared<UserDeck>(false, "c7", "d1"));  // a champion not owned
    EXPECT_EQ(inventory->getSelectedChampionOrDefender(), inventory->userChampions[0]);
    EXPECT_EQ(UserInventory().getSelectedChampionOrDefender(), nullptr);
}

// A definition whose terms the test sets directly. A max of 0 stands for no purchase limit, and an
// unset prize makes reward() null.
struct Offer final : OfferTerms {
    int max = 0;
    std::shared_ptr<Reward> prize;
    bool priced = true;
    int maxPurchases() const override { return max; }
    const Reward* reward() const override { return prize.get(); }
    bool hasMonetization() const override { return priced; }
};

TEST_F(ResourcesTest, OfferStateAgainstItsDefinition) {
    auto limited = std::make_shared<Offer>();
    limited->max = 3;
    limited->prize =
        std::make_shared<Reward>(fromJsonText<Reward>(R"({"resources": {"Gold": 500}})"));
    auto unlimited = std::make_shared<Offer>();
    catalogue->addOffer("o_lim", limited);
    catalogue->addOffer("o_free", unlimited);

    auto state = fromJsonText<UserMonetizationPack>(
        R"({"monetizationPackId": "o_lim", "monetizationPackName": "Hoard", "purchased": 3, "createdOn": 60000})");
    // This call also caches the definition that the limit and amount checks below read, so it has
    // to come first.
    ASSERT_EQ(state.monetizationPack(), limited);
    EXPECT_FALSE(state.canPurchaseAgain());
    EXPECT_EQ(state.getAmountPurchaseLeft(), 0);
    EXPECT_EQ(state.getMaxPurchase(), 3);
    EXPECT_EQ(state.getAmount("Gold"), 500.0);
    EXPECT_FALSE(state.isExpirable());
    EXPECT_EQ(state.ToString(), "Hoard");

    auto free =
        fromJsonText<UserMonetizationPack>(R"({"monetizationPackId": "o_free", "purchased": 40})");
    // Called for its caching alone. Without a cached offer canPurchaseAgain would answer true
    // anyway, and the check would prove nothing about a max of 0 after 40 purchases.
    free.monetizationPack();
    EXPECT_TRUE(free.canPurchaseAgain());
    EXPECT_EQ(free.getAmount("Gold"), 0.0);

    // Dates convert once, with the difference in force at the first use.
    UserLoginStatus::clientServerTimeDifference = TimeSpan::of(0, 0, 0, 30);
    auto user = std::make_shared<User>();
    user->globalTimeOffsetInSeconds = 60;
    DataStore::session().UpdateOrAddData(user);
    auto expiring =
        fromJsonText<UserMonetizationPack>(R"({"createdOn": 90000, "expiresOn": 3690000})");
    EXPECT_TRUE(expiring.isExpirable());
    // 90000 ms is 90 s; less the 30 s difference that gives 00:01:00. The user's 60 s offset is
    // not applied to the creation date.
    EXPECT_EQ(expiring.validCreatedOnDate(), (DateTime{1970, 1, 1, 0, 1, 0, 0}));
    // Clearing the difference shows that the converted dates are kept: a second conversion would
    // give 00:01:30.
    UserLoginStatus::clientServerTimeDifference = {};
    EXPECT_EQ(expiring.validCreatedOnDate(), (DateTime{1970, 1, 1, 0, 1, 0, 0}));
    // Read for the first time only now, yet still converted with the earlier 30 s, since both
    // dates are converted together: 3690 - 30 - 60 = 3600 s, which is 01:00:00. Otherwise it would
    // be 01:00:30.
    EXPECT_EQ(expiring.validExpiresOnDate(), (DateTime{1970, 1, 1, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace qm
