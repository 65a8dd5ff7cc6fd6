/*
 * Exercises Reward and RewardOccurrence: the cached list that getItemsRewards builds out of a
 * bundle's separate fields, merging and adding, and applying a bundle to the session. Bundles are
 * mostly parsed from JSON text, and lists are compared as "id:amount" strings through summary, so
 * a failed check shows both content and order. Several cases depend on the order of calls, because
 * a cache that holds entries is handed out again until clearConsolidateList is called.
 */
#include "core/user/reward.h"

#include "core/content/popup_definition.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/user/user_resources.h"
#include "core/user/user_test_support.h"

namespace qm {
namespace {

using Entries = Reward::Entries;

// "id:amount" of each entry, in order.
std::vector<std::string> summary(const Entries& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e->getItemRef()->id + ":" + std::to_string(e->amount));
    return out;
}

using Strings = std::vector<std::string>;

class RewardTest : public testing::UserRecordsTest {};

TEST_F(RewardTest, ConsolidatesEveryShapeInOrderAndDropsWhatDoesNotResolve) {
    Reward reward = fromJsonText<Reward>(R"({
        "items": [{"item": {"id": "pk_core"}, "amount": 2}, {"item": {"id": "nowhere"}, "amount": 4},
                  {"item": {"id": "cb_red"}, "amount": 0}],
        "cosmetic": {"id": "sk_gold"},
        "cosmetics": [{"id": "cb_red"}],
        "cardPack": {"id": "pk_hero"},
        "cardPacks": [{"item": {"id": "pk_core"}, "amount": 3}],
        "cardRewards": [{"card": {"id": "s1"}}],
        "newCards": [{"id": "a1", "amount": 3, "glimmerAmount": 1}],
        "resources": {"Gold": 0, "Emeralds": 5, "Unknown": 7}})");

    // Kept as a reference, not a copy, so that the address check below can tell whether a second
    // call returns the same list.
    Entries& first = reward.getItemsRewards(nullptr);
    // Entries follow a fixed field order: items, cosmetic, cosmetics, cardPack, cardPacks,
    // cardRewards, newCards, resources. Equal ids are not added up here, so pk_core stands as 2
    // and again as 3. A zero amount stays in `items` (cb_red:0) but drops a resource (Gold).
    // "nowhere" and "Unknown" resolve to no item and vanish, and a1 counts 1 although its JSON
    // amount is 3.
    EXPECT_EQ(summary(first), (Strings{"pk_core:2", "cb_red:0", "sk_gold:1", "cb_red:1",
                                       "pk_hero:1", "pk_core:3", "s1:1", "a1:1", "res_em:5"}));
    // The list object itself is handed out again, and entries of `items` are the very objects.
    EXPECT_EQ(&reward.getItemsRewards(nullptr), &first);
    EXPECT_EQ(first[0], reward.items[0]);
    // Entries of `cardPacks` are shared in the same way, so a changed amount on either side shows
    // on the other.
    EXPECT_EQ(first[5], reward.cardPacks[0]);
    EXPECT_EQ(first[7]->getItemRef()->name, "Imp");

    EXPECT_EQ(reward.getResource("Emeralds"), 5);
    EXPECT_EQ(reward.getResource("res_em"), 0);  // by name, not by id
    EXPECT_EQ(reward.getResource("Gold"), 0);
    // Filtering by type keeps the list's order and its repeated ids.
    EXPECT_EQ(summary(reward.getItemsRewardOfType(ItemType::CardPack, nullptr)),
              (Strings{"pk_core:2", "pk_hero:1", "pk_core:3"}));
    EXPECT_EQ(reward.getItemRewardOfType(ItemType::Skin, nullptr)->getItemRef()->id, "sk_gold");
    EXPECT_FALSE(reward.hasReward(ItemType::Badge, nullptr));
    EXPECT_EQ(reward.getItemReward("s1"), first[6]);
    // An id that was dropped during consolidation gives null, although `items` still names it.
    EXPECT_EQ(reward.getItemReward("nowhere"), nullptr);

    // Only s1 and a1 are cards among the nine entries; the size is asserted first because the next
    // line indexes the result.
    const auto cards = reward.getItems<Card>(nullptr);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->idString, "s1");
    EXPECT_EQ(reward.getItemOfType<Item>(ItemType::Resource, nullptr)->name, "Emeralds");
    EXPECT_EQ(reward.getItems(nullptr).size(), first.size());
}

TEST_F(RewardTest, HeroEntriesComeWithTheFirstConsolidationAfterAClear) {
    const auto champion = warden();
    ASSERT_NE(champion, nullptr);
    Reward reward = fromJsonText<Reward>(R"({"heroPack1": true, "heroPack2": true, "heroCard": true,
                                             "resources": {"Gold": 10}})");

    // Without a champion first: the cache does not remember which champion built it.
    EXPECT_EQ(summary(reward.getItemsRewards(nullptr)), (Strings{"res_gold:10"}));
    // The list already holds an entry, so the champion passed here has no effect until the cache
    // is cleared.
    EXPECT_EQ(summary(reward.getItemsRewards(champion.get())), (Strings{"res_gold:10"}));

    // The second hero pack names no pack definition and gives no entry.
    reward.clearConsolidateList();
    // heroPack1 gives pk_hero and heroCard gives a2, both placed ahead of the resources.
    EXPECT_EQ(summary(reward.getItemsRewards(champion.get())),
              (Strings{"pk_hero:1", "a2:1", "res_gold:10"}));

    // With a new card added and the cache cleared, the rebuilt list holds that card and the gold
    // but no hero entries, although the champion is passed again.
    reward.newCards.push_back(std::make_shared<UserCardInfo>("a3", 1));
    reward.clearConsolidateList();
    EXPECT_EQ(summary(reward.getItemsRewards(champion.get())), (Strings{"a3:1", "res_gold:10"}));
}

TEST_F(RewardTest, RemovingFromTheCacheLastsUntilItIsRebuilt) {
    Reward mixed =
        fromJsonText<Reward>(R"({"resources": {"Gold": 10}, "cardPack": {"id": "pk_core"}})");
    // No read came before this call, yet the next read lacks the gold: the removal works on the
    // consolidated list and leaves the `resources` map as it was.
    mixed.removeRewardsOfType(ItemType::Resource, nullptr);
    EXPECT_EQ(summary(mixed.getItemsRewards(nullptr)), (Strings{"pk_core:1"}));
    EXPECT_EQ(mixed.resources.at("Gold"), 10);

    // Here the removal takes out the only entry. An empty list counts as not yet built, so the
    // gold comes back, unlike in the mixed bundle above.
    Reward onlyResources = fromJsonText<Reward>(R"({"resources": {"Gold": 10}})");
    onlyResources.removeRewardsOfType(ItemType::Resource, nullptr);
    // An emptied cache is rebuilt on the next read.
    EXPECT_EQ(summary(onlyResources.getItemsRewards(nullptr)), (Strings{"res_gold:10"}));
}

TEST_F(RewardTest, MergingAddsItemsUpByIdWithTheCachesRules) {
    const Reward twoOfOneId = fromJsonText<Reward>(
        R"({"items": [{"item": {"id": "pk_core"}, "amount": 2}, {"item": {"id": "pk_core"}, "amount": 3}],
            "resources": {"Gold": 50}, "xp": 9})");

    Reward empty;
    // Into an empty list the two pk_core entries add up to 2 + 3 = 5. Only `items` are merged;
    // resources and xp stay behind.
    empty.addReward(&twoOfOneId);
    EXPECT_EQ(summary(empty.items), (Strings{"pk_core:5"}));
    EXPECT_TRUE(empty.resources.empty());
    EXPECT_EQ(empty.xp, 0);

    // While the list holds entries, a clone appended during the merge is not found again.
    Reward holding =
        fromJsonText<Reward>(R"({"items": [{"item": {"id": "cb_red"}, "amount": 1}]})");
    // With cb_red already held, neither pk_core entry finds a match, so both are appended
    // separately.
    holding.addReward(&twoOfOneId);
    EXPECT_EQ(summary(holding.items), (Strings{"cb_red:1", "pk_core:2", "pk_core:3"}));
    // Now both incoming amounts go to the first pk_core entry, 2 + 2 + 3 = 7, and the second keeps
    // its 3.
    holding.addReward(&twoOfOneId);
    EXPECT_EQ(summary(holding.items), (Strings{"cb_red:1", "pk_core:7", "pk_core:3"}));
    // The other bundle's entries were cloned, not shared.
    EXPECT_EQ(summary(twoOfOneId.items), (Strings{"pk_core:2", "pk_core:3"}));

    // Null is accepted and changes nothing.
    holding.addReward(nullptr);
    EXPECT_EQ(holding.items.size(), 3u);
}

TEST_F(RewardTest, AddingItemsAndResourcesByCatalogue) {
    Reward reward;
    // Reading an empty bundle does not freeze its list: the entries added next show up without a
    // clear.
    EXPECT_TRUE(reward.getItemsRewards(nullptr).empty());
    reward.addResource("Gold", 30);
    reward.addRewardItem("pk_core", 2);
    reward.addResource("Nothing", 5);  // not a resource item: nothing added
    EXPECT_EQ(summary(reward.getItemsRewards(nullptr)), (Strings{"res_gold:30", "pk_core:2"}));
    // addResource looks the item up by name and puts it into `items`, in call order with
    // addRewardItem; getResource still reports its amount.
    EXPECT_EQ(reward.items[0]->getItemRef()->name, "Gold");
    EXPECT_EQ(reward.getResource("Gold"), 30);
}

TEST_F(RewardTest, FromTypeReadsTheKeyByName) {
    const std::pair<const char*, Reward::FromType> cases[] = {
        {"", Reward::FromType::NONE},
        {"VERSUS_REWARD", Reward::FromType::VERSUS_REWARD},
        {"CHAMPION_LEVEL", Reward::FromType::CHAMPION_LEVEL},
        {"SOMETHING_ELSE", Reward::FromType::NONE},
    };
    // An empty or unknown key falls back to NONE. The key is streamed into the check so that a
    // failure names its case.
    for (const auto& [key, expected] : cases) {
        Reward reward;
        reward.key = key;
        EXPECT_EQ(reward.getFromType(), expected) << key;
    }
}

TEST_F(RewardTest, ApplyingToTheSessionChangesPacksExperienceAndResources) {
    setList("UserLevel", R"([{"level": 2, "xpRequired": 100}, {"level": 3, "xpRequired": 250}])");
    auto& session = DataStore::session();
    auto inventory = std::make_shared<UserInventory>();
    inventory->packs["pk_core"] = 1;
    auto resources = std::make_shared<UserResources>();
    resources->resources["Gold"] = 5;
    auto user = std::make_shared<User>();
    user->level = 1;
    user->xp = 90;
    auto status = std::make_shared<UserLoginStatus>();
    // The session shares these objects with the test, so the checks below can read the results
    // through the local pointers.
    session.UpdateOrAddData(inventory);
    session.UpdateOrAddData(resources);
    session.UpdateOrAddData(user);
    session.UpdateOrAddData(status);

    testing::BusRecorder bus({"UPDATE_INVENTORY"});
    Reward packOnly = fromJsonText<Reward>(R"({"cardPack": {"id": "pk_hero"}})");
    packOnly.addToGameSession();
    EXPECT_EQ(inventory->packs.at("pk_hero"), 1);
    // A bundle with nothing but a pack changes the inventory without posting an event that the
    // recorder hears.
    EXPECT_TRUE(bus.events.empty());

    Reward full = fromJsonText<Reward>(
        R"({"cardPack": {"id": "pk_core"}, "xp": 200, "resources": {"Gold": 10, "Shards": 3}})");
    full.addToGameSession();
    EXPECT_EQ(inventory->packs.at("pk_core"), 2);
    // 90 + 200 = 290 passes both thresholds, 100 and 250, so the level goes from 1 straight to 3
    // in one call. The login status, which had no user, now points to the session's user.
    EXPECT_EQ(user->xp, 290);
    EXPECT_EQ(status->user, user);
    EXPECT_EQ(user->level, 3);
    EXPECT_EQ(resources->resources.at("Gold"), 15);
    // Shards had no entry before, so the amount starts from zero.
    EXPECT_EQ(resources->resources.at("Shards"), 3);
    // Two resources changed, but the change is announced once, with the session's own object.
    EXPECT_EQ(bus.events, (Strings{"resources"}));
    EXPECT_EQ(bus.lastResources, resources.get());
}

TEST_F(RewardTest, PendingRewardsMatchByIdPrefixAndKeyIgnoringCase) {
    const auto pending = fromJsonText<RewardOccurrence>(
        R"({"rewardId": "GloryStep_12", "rewardKey": "GLORY_PATH_REWARD", "reward": {"resources": {"Gold": 5}}})");
    EXPECT_TRUE(pending.matchesPrefix("glorystep", "glory_path_reward"));
    // "Step" occurs inside the id but not at its start, so it does not match.
    EXPECT_FALSE(pending.matchesPrefix("Step", "GLORY_PATH_REWARD"));
    EXPECT_FALSE(pending.matchesPrefix("GloryStep", "VERSUS_REWARD"));
    EXPECT_EQ(pending.reward->getResource("Gold"), 5);

    // An occurrence with no fields set gives the versus season popup; one with its own key passes
    // on that key and its reward.
    const auto popup = RewardOccurrence().createPopupDefinition();
    EXPECT_EQ(popup->key, "VERSUS_REWARD");
    EXPECT_EQ(popup->title, "Versus Season Finished!");
    EXPECT_EQ(pending.createPopupDefinition()->key, "GLORY_PATH_REWARD");
    EXPECT_EQ(pending.createPopupDefinition()->reward->getResource("Gold"), 5);
}

}  // namespace
}  // namespace qm
