/*
 * Checks level lookups, reward caching and owned champions against a four-level list installed
 * before each test. The first test reads the list through the static lookups, then shows that a
 * reward's cached items last until the next read of the list. The second parses a champion from
 * JSON, moves its level through known and unknown values, clones it and finds it again through the
 * session's inventory.
 */
#include "core/user/user_champion.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/user/user_resources.h"
#include "core/user/user_test_support.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

class ChampionTest : public testing::UserRecordsTest {
  protected:
    void SetUp() override {
        UserRecordsTest::SetUp();
        // Equipments run 2, 2, 3, 3, so two levels add an ability. The hero card is on levels 3
        // and 4, which tells the first match apart from the final level.
        setList("ChampionAscension", R"([
            {"idString": "asc1", "name": "Novice", "level": 1, "equipments": 2, "reward": {"resources": {"Gold": 10}}},
            {"idString": "asc2", "name": "Adept", "level": 2, "equipments": 2, "reward": {"heroPack1": true, "resources": {"Gold": 5}}},
            {"idString": "asc3", "name": "Master", "level": 3, "equipments": 3, "xpRequired": 900,
             "reward": {"heroCard": true}},
            {"idString": "asc4", "name": "Legend", "level": 4, "equipments": 3, "finalLevel": true,
             "reward": {"heroCard": true}}])");
    }
};

TEST_F(ChampionTest, AscensionLevelsAndWhatTheyUnlock) {
    const auto levels = ChampionAscension::getChampionsAscensions();
    ASSERT_EQ(levels->size(), 4u);
    EXPECT_EQ(ChampionAscension::getChampionAscension(3)->xpRequired, 900);
    EXPECT_EQ(ChampionAscension::getChampionAscension(9), nullptr);
    EXPECT_EQ(ChampionAscension::getLast()->name, "Legend");
    EXPECT_EQ(ChampionAscension::getLevelWithCard(), "Master");

    Strings unlocking;
    for (const auto& level : *levels)
        if (level->unlocksAbilitie())
            unlocking.push_back(level->name);
    // Novice passes with 2 > 1 and Master with 3 > 2; Adept and Legend only equal the level before
    // them.
    EXPECT_EQ(unlocking, (Strings{"Novice", "Master"}));
    ChampionAscension single;
    single.level = 1;
    single.equipments = 1;
    EXPECT_FALSE(single.unlocksAbilitie());
    // Index 7 - 2 = 5 lies past the four records.
    single.level = 7;  // no previous level in the list
    EXPECT_FALSE(single.unlocksAbilitie());

    // Every read clears the level rewards' caches, so each reader consolidates for its champion.
    const auto champion = warden();
    // This is the record inside the shared list, so later lookups clear the cache of this very
    // reward.
    auto& adept = *(*levels)[1]->reward;
    // The read without a champion fills the cache with the gold alone, and the next read gets that
    // same single item although it names a champion.
    EXPECT_EQ(adept.getItemsRewards(nullptr).size(), 1u);
    EXPECT_EQ(adept.getItemsRewards(champion.get()).size(), 1u);
    // Called for its side effect: looking up a level clears the reward caches.
    ChampionAscension::getChampionAscension(2);
    // Consolidated afresh with the champion, the reward now has the hero pack ahead of the gold.
    const auto& withHero = adept.getItemsRewards(champion.get());
    ASSERT_EQ(withHero.size(), 2u);
    EXPECT_EQ(withHero[0]->getItemRef()->id, "pk_hero");
}

TEST_F(ChampionTest, OwnedChampionReadsItsDefinitionAndLevel) {
    auto owned = fromJsonText<UserChampion>(
        R"({"championReference": {"id": "c1"}, "level": 4, "lore": "l3", "xp": 120, "rankPoints": 500, "winStreak": 3})");
    EXPECT_EQ(owned.id(), "c1");
    EXPECT_EQ(owned.champion(), warden());
    EXPECT_EQ(owned.getStandardLoreNames(), (Strings{"Shadow", "Order", "Neutral"}));
    EXPECT_TRUE(owned.hasLore("l3"));
    EXPECT_FALSE(owned.hasLore("L3"));
    EXPECT_TRUE(owned.isMaxLevel());
    owned.level = 3;
    EXPECT_FALSE(owned.isMaxLevel());
    // The list ends at level 4, so 12 has no record and is not reported as the maximum.
    owned.level = 12;
    EXPECT_FALSE(owned.isMaxLevel());

    const auto copy = owned.clone();
    EXPECT_EQ(copy->id(), "c1");
    // The source holds 500 rank points and a streak of 3; the clone starts both at 0.
    EXPECT_EQ((std::vector<int>{copy->level, copy->xp, copy->rankPoints, copy->winStreak}),
              (std::vector<int>{12, 120, 0, 0}));
    EXPECT_EQ(copy->lore, "l3");

    // Card records find the owned champion and its usable blood abilities through the inventory.
    auto inventory = std::make_shared<UserInventory>();
    // The inventory gets its own copy of the record, taken while the level is 12.
    inventory->userChampions.push_back(std::make_shared<UserChampion>(owned));
    DataStore::session().UpdateOrAddData(inventory);
    EXPECT_EQ(warden()->userChampion(), inventory->userChampions[0]);
    EXPECT_EQ(CardServices::ascension().bloodAbilitiesAtLevel(3), 3);
    // An unknown level answers nullopt, which keeps it distinct from a level with 0 abilities.
    EXPECT_EQ(CardServices::ascension().bloodAbilitiesAtLevel(12), std::nullopt);

    // Without a championReference, card() is null and both readers take their fallback.
    UserChampion none;
    EXPECT_EQ(none.id(), "");
    EXPECT_EQ(none.getStandardLoreNames(), (Strings{"Neutral"}));
}

}  // namespace
}  // namespace qm
