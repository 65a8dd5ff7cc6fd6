/*
 * Exercises the BattleInfo factories and the predicates that tell one kind of battle from another.
 * Each test builds a battle through a factory or the constructor, then checks the predicates, the
 * difficulty fields and the title used for play errors. The fixture supplies a mission, a campaign
 * and a shared reward, so a test can compare the very pointer a factory stored. Player level, the
 * tutorial hooks and the session store are static state outside the battle objects, so they have
 * to be put back after each test.
 */
#include "battle/flow/battle_info.h"

#include <gtest/gtest.h>

#include "core/content/campaign.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/user/reward.h"
#include "core/user/user.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// The members are destroyed in reverse order, so the reward and the campaign go before the test
// world. TearDown runs earlier still, while all of them exist.
class BattleInfoTest : public ::testing::Test {
  protected:
    // Puts back the process-wide values a test may have changed. Without it a level of 7, a
    // tutorial hook or a stored battle would carry over into the next test in the same process.
    void TearDown() override {
        User::currentUserLevel = 1;
        BattleInfo::tutorialChampion = [] { return nullptr; };
        BattleInfo::tutorialDeck = [] { return nullptr; };
        DataStore::session().clear();
    }
    // A mission with the same first-win reward at every difficulty.
    std::shared_ptr<Mission> mission(bool tutorial) {
        auto m = std::make_shared<Mission>();
        m->id = tutorial ? 1 : 2;
        // Definitions cover difficulties 0 to 3, so both the 3 chosen by the campaign test and the
        // 1 expected for the tutorial have one.
        for (int d = 0; d < 4; ++d) {
            auto def = std::make_shared<DifficultyDefinition>();
            def->difficulty = d;
            def->tutorial = tutorial;
            // One shared pointer serves all four definitions, so a check on expectedReward shows
            // that a reward was found, not which difficulty it came from.
            def->reward = reward;
            m->definitions.push_back(def);
        }
        return m;
    }
    engine::testing::TestWorld world;
    std::shared_ptr<Reward> reward = std::make_shared<Reward>();
    std::shared_ptr<Campaign> campaign = std::make_shared<Campaign>();
};

TEST_F(BattleInfoTest, ConstructionDefaultsAndPlayerLevel) {
    // Each pair is a stored user level and the level a new battle should take: 0 and -3 are raised
    // to 1, while 7 stays 7. The level is set before the battle is constructed because
    // construction is what reads it.
    for (auto [level, expected] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{7, 7}}) {
        User::currentUserLevel = level;
        BattleInfo info;
        EXPECT_EQ(info.playerLevel, expected) << level;
        EXPECT_TRUE(info.canChangeChampion && info.canChangeDifficulty);
        EXPECT_EQ(info.maxAvailableDifficulty, 5);
        EXPECT_EQ(info.SelectedDifficulty, 0);
        EXPECT_FALSE(info.isCampaign() || info.isTutorial() || info.isSolo() || info.isTrain() ||
                     info.isPvPTrain() || info.isPvp() || info.isChallenge() || info.isSeekGame() ||
                     info.isVersus());
        EXPECT_EQ(info.getPlayErrorTitle(), "Error");
    }
    EXPECT_STREQ(BattleInfo::VERSUS_LEADERBOARD_ID, "versus");
}

TEST_F(BattleInfoTest, CampaignAndTutorialMissionsAreToldApart) {
    auto champion = std::make_shared<UserChampion>();
    auto deck = std::make_shared<UserDeck>();
    // These hooks capture locals by reference, so they may be called only while this test body
    // runs. TearDown replaces them afterwards.
    BattleInfo::tutorialChampion = [&] { return champion; };
    BattleInfo::tutorialDeck = [&] { return deck; };

    auto battle = BattleInfo::createCampaignBattleInfo(campaign, mission(false), 3, true);
    EXPECT_TRUE(battle->isCampaign());
    EXPECT_FALSE(battle->isTutorial());
    EXPECT_EQ(battle->SelectedDifficulty, 3);
    // The limit is expected to be 1 although difficulty 3 was requested: the selected difficulty
    // and the available maximum are separate values.
    EXPECT_EQ(battle->maxAvailableDifficulty, 1);
    EXPECT_TRUE(battle->isReplaying);
    EXPECT_EQ(battle->expectedReward, reward);
    EXPECT_EQ(battle->getPlayErrorTitle(), "Campaign");

    auto tutorial = BattleInfo::createTutorialBattleInfo(4, campaign, mission(true));
    EXPECT_TRUE(tutorial->isTutorial());
    EXPECT_FALSE(tutorial->isCampaign());
    EXPECT_EQ(tutorial->tutorialCheckpoint, 4);
    EXPECT_EQ(tutorial->SelectedDifficulty, 1);
    EXPECT_EQ(tutorial->maxAvailableDifficulty, 1);
    EXPECT_EQ(tutorial->expectedReward, reward);
    EXPECT_EQ(tutorial->userChampion, champion);
    EXPECT_EQ(tutorial->deck, deck);
    EXPECT_EQ(tutorial->getPlayErrorTitle(), "Error");
    // isSolo looks only at soloMatch, so adding a match to a tutorial battle is enough to change
    // its title from "Error" to "Solo".
    tutorial->soloMatch = std::make_shared<SoloMatch>();
    EXPECT_EQ(tutorial->getPlayErrorTitle(), "Solo");
}

TEST_F(BattleInfoTest, FactoriesSetTheirKind) {
    auto champion = std::make_shared<UserChampion>();
    auto deck = std::make_shared<UserDeck>();
    auto solo = BattleInfo::createSoloBattleInfo(champion, deck, std::make_shared<SoloMatch>());
    EXPECT_TRUE(solo->isSolo());
    EXPECT_FALSE(solo->canChangeChampion || solo->canChangeDifficulty);
    EXPECT_EQ(solo->SelectedDifficulty, 1);
    EXPECT_EQ(solo->maxAvailableDifficulty, 1);
    EXPECT_EQ(solo->userChampion, champion);
    EXPECT_EQ(solo->deck, deck);
    EXPECT_EQ(solo->getPlayErrorTitle(), "Solo");

    auto practice = BattleInfo::createPvPTrainBattleInfo();
    EXPECT_TRUE(practice->isPvPTrain());
    EXPECT_FALSE(practice->isPvPTrainSelectingEnemyDeck());
    // The same practice battle moves to choosing the enemy deck as soon as it has a deck of its
    // own; no separate stage flag exists.
    practice->deck = deck;
    EXPECT_TRUE(practice->isPvPTrainSelectingEnemyDeck());

    EXPECT_TRUE(BattleInfo::createTrainBattleInfo(std::make_shared<Train>())->isTrain());
    EXPECT_TRUE(BattleInfo::createChallengeBattleInfo()->isChallenge());

    auto seek = BattleInfo::createSeekGameBattleInfo("ranked");
    EXPECT_TRUE(seek->isSeekGame());
    EXPECT_FALSE(seek->isVersus());
    // isVersusBot needs the versus leaderboard as well as the bot flag, so a "ranked" battle with
    // botGame set still answers false.
    seek->botGame = true;
    EXPECT_FALSE(seek->isVersusBot());

    auto versus = BattleInfo::createVersusBattleInfo();
    EXPECT_TRUE(versus->isSeekGame() && versus->isVersus());
    EXPECT_FALSE(versus->isVersusBot());
    auto bot = BattleInfo::createVersusBotBattleInfo();
    EXPECT_TRUE(bot->isVersus() && bot->isVersusBot() && bot->isSeekGame());

    // Without a game the factory returns null instead of a battle whose isPvp would be false, so
    // callers have to check the result.
    EXPECT_EQ(BattleInfo::createMultiplayerBattleInfo(nullptr, deck, champion, "versus"), nullptr);
}

TEST_F(BattleInfoTest, ActiveIsTheOneInTheSession) {
    // This relies on an empty session, which the clearing in TearDown provides between tests.
    EXPECT_EQ(BattleInfo::getActive(), nullptr);
    auto info = BattleInfo::createChallengeBattleInfo();
    DataStore::session().UpdateOrAddData(info);
    EXPECT_EQ(BattleInfo::getActive(), info);
}

}  // namespace
}  // namespace qm
