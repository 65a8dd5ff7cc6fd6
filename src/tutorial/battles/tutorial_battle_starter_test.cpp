/*
 * Starts tutorial battles by number and checks what reaches the battle layer. The fixture swaps
 * the startBattle service for a lambda that keeps the BattleInfo in `started`, so no battle runs
 * and a null `started` means nothing was launched. content() fills in-memory card and campaign
 * tables, own() gives the user champions and decks, and the tests then call TutorialBattleStarter
 * and read the result. content() clears the session store that own() writes to, so own() has to
 * come second.
 */
#include "tutorial/battles/tutorial_battle_starter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_info.h"
#include "collection/model/decks_manager.h"
#include "core/content/campaign.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "tutorial/tutorial_test_fixture.h"

namespace qm::tutorialtest {
namespace {

constexpr const char* kMajus = "4fbd7927e4b0886cec4e295c";

// Mission ids run from 1001 to 1000 + `missions`: tutorialCampaign(3) yields 1001, 1002 and 1003,
// which leaves the fourth battle without a mission.
std::string tutorialCampaign(int missions) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= missions; ++i)
        list.push_back({{"id", 1000 + i}, {"definitions", {{{"difficulty", 1}, {"tutorial", true}}}}});
    return nlohmann::json::array({{{"idString", "5d9f4bf50be82060a6117d53"}, {"missions", list}}})
        .dump();
}

class StarterTest : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        TutorialServices::current().startBattle = [this](std::shared_ptr<BattleInfo> info) {
            started = std::move(info);
        };
        content(tutorialCampaign(4));
    }
    void TearDown() override {
        // These are process-wide, so decks, tables or cached JSON left here could reach whichever
        // test runs next in the same binary.
        DecksManager::restoreDefaults();
        JsonTools::setEntrySource(nullptr);
        JsonCardsManager::clearCachedJsons();
        TutorialTest::TearDown();
    }
    void content(const std::string& campaigns) {
        // What was loaded earlier goes before the new table comes in; the last test calls this
        // once per case with different campaigns and would otherwise risk reading the previous
        // case's.
        JsonTools::resetForTests();
        DataStore::session().clear();
        JsonCardsManager::clearCachedJsons();
        auto table = std::make_shared<JsonTableSource>();
        table->texts["Ally"] = "[]";
        table->texts["Spell"] = "[]";
        table->texts["Champion"] =
            nlohmann::json::array({{{"idString", kMajus}, {"name", "Majus"}, {"cardType", "CHAMPION"}},
                                   {{"idString", "champ_other"}, {"name", "Other"},
                                    {"cardType", "CHAMPION"}}})
                .dump();
        table->texts["Campaign"] = campaigns;
        JsonTools::setEntrySource(table);
    }
    // The user owns these champions and one deck for each, the first deck selected.
    void own(std::initializer_list<const char*> champions) {
        auto inventory = std::make_shared<UserInventory>();
        auto decks = std::make_shared<DecksManager::Decks>();
        for (const char* id : champions) {
            auto owned = std::make_shared<UserChampion>();
            owned->championReference = std::make_shared<CardReference>(id);
            inventory->userChampions.push_back(owned);
            // The deck id is derived from the champion id, so champ_other gets deck_champ_other,
            // which a test below compares.
            auto deck = std::make_shared<UserDeck>(false, id, std::string("deck_") + id);
            decks->push_back(deck);
        }
        DataStore::session().UpdateOrAddData(inventory);
        DecksManager::updateDecks(decks);
    }

    std::shared_ptr<BattleInfo> started;
};

TEST_F(StarterTest, EachBattleStartsItsCheckpointWithItsMission) {
    struct Case {
        int battle;
        CheckPoints checkpoint;
        std::uint64_t mission;
    };
    const Case cases[] = {
        {1, CheckPoints::Start, 1001},
        {2, CheckPoints::SecondBattle, 1002},
        {3, CheckPoints::ThirdBattle, 1003},
        {4, CheckPoints::FourthBattle, 1004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        store(1);
        own({kMajus});
        // Cleared for each round, or the info from the previous battle would satisfy the check
        // below even if this one launched nothing.
        started = nullptr;
        TutorialBattleStarter::startBattle(c.battle);
        ASSERT_TRUE(started);
        EXPECT_EQ(TutorialManager::getUserDataCheckpoint(), c.checkpoint);
        EXPECT_TRUE(TutorialManager::active);
        EXPECT_EQ(started->tutorialCheckpoint, static_cast<int>(c.checkpoint));
        ASSERT_TRUE(started->mission);
        EXPECT_EQ(started->mission->id, c.mission);
        EXPECT_TRUE(started->isTutorial());
        ASSERT_TRUE(started->userChampion);
        EXPECT_EQ(started->userChampion->id(), kMajus);
        manager().hide();
    }
}

TEST_F(StarterTest, AnotherSelectedChampionGivesWayToTheOwnedTutorialChampion) {
    // champ_other comes first, so its deck is the selected one, while Majus is owned but not
    // selected: the champion must change and the deck must not.
    own({"champ_other", kMajus});
    TutorialBattleStarter::startBattle(2);
    ASSERT_TRUE(started);
    ASSERT_TRUE(started->userChampion);
    EXPECT_EQ(started->userChampion->id(), kMajus);
    ASSERT_TRUE(started->deck);
    EXPECT_EQ(started->deck->idString, "deck_champ_other") << "the selected deck stays";
}

TEST_F(StarterTest, NothingStartsWhenSomethingIsMissing) {
    struct Case {
        const char* name;
        int battle;
        std::string campaigns;
        bool ownsMajus;
        const char* logged;
    };
    // The fourth battle is logged as checkpoint 6: the message carries the checkpoint's number,
    // not the battle's. Battle 5 has no message to look for.
    const Case cases[] = {
        {"battle 5", 5, tutorialCampaign(4), true, nullptr},
        {"no tutorial campaign", 1, "[]", true, "WARN TutorialBattleStarter - Tutorial campaign not found!"},
        {"three missions for the fourth battle", 4, tutorialCampaign(3), true,
         "WARN TutorialBattleStarter - The tutorial campaign has no mission for checkpoint 6"},
        {"no Majus", 1, tutorialCampaign(4), false,
         "INFO TutorialBattleStarter - Tutorial failed to start because the user does not own Majus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content(c.campaigns);
        own(c.ownsMajus ? std::initializer_list<const char*>{kMajus}
                        : std::initializer_list<const char*>{"champ_other"});
        started = nullptr;
        TutorialBattleStarter::startBattle(c.battle);
        EXPECT_FALSE(started);
        // The three messages differ, so one logged by an earlier case cannot satisfy a later one.
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

}  // namespace
}  // namespace qm::tutorialtest
