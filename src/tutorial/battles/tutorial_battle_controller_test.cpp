/*
 * Runs sortCards on a real sample board and compares the whole pile afterwards, so both the moved
 * cards and the order of the rest are checked. Each test needs three things in place before the
 * call: battle information in the session, configurations loaded from JSON, and the turn set on
 * the board.
 */
#include "tutorial/battles/tutorial_battle_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/rules/state/game_user.h"
#include "engine/log_capture.h"
#include "tutorial/battles/tutorial_battle_fixture.h"

namespace qm::tutorialtest {
namespace {

using Names = std::vector<std::string>;

// Side a's pile is Wisp, Imp, Ogre, Bolt (top first); side b's the same. The configurations name
// cards by id: ally_imp is "Imp", ally_ogre "Ogre", spell_bolt "Bolt".
Json pile() {
    // The first two cards share the definition ally_imp; the first has its own id and becomes
    // "Wisp" in SetUp.
    return Json::array({{{"card", "ally_imp"}, {"id", "wisp"}},
                        {{"card", "ally_imp"}},
                        {{"card", "ally_ogre"}},
                        {{"card", "spell_bolt"}}});
}

Names pileNames(const GameUser& side) {
    Names names;
    for (const auto& card : side.pileCards)
        names.push_back(card->card->name);
    return names;
}

// Builds a fresh board and an empty session for each test. The board lives until the next SetUp or
// the end of the fixture object, which comes after TearDown.
class SortCardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataStore::session().clear();
        battle.reset();  // gives the signed-in user back before the next board takes it
        battle = std::make_unique<TutorialBoard>(Json{{"a", {{"pile", pile()}}}, {"b", {{"pile", pile()}}}});
        // Without the new name the two top cards would both be "Imp", and moving one above the
        // other would not show in the names.
        for (GameUser* side : {board().a, board().b})
            renameCard(*side->pileCards.front(), "Wisp");
    }
    void TearDown() override {
        // The configurations are static and would otherwise reach the next test.
        TutorialBattleConfig::reset();
        DataStore::session().clear();
    }
    fixture::Board& board() { return battle->board; }

    std::unique_ptr<TutorialBoard> battle;
};

TEST_F(SortCardsTest, TheRoundsEntryPutsTheSidesCardsOnTopInOrder) {
    struct Case {
        const char* name;
        const char* config;
        int turn;
        bool player;
        Names pile;
    };
    // Round 2 appears twice on purpose: the first entry gives Bolt, Imp, Wisp, Ogre, while the
    // second would put Ogre on top. Neither has enemy cards, which covers the empty list as
    // opposed to the missing entry.
    constexpr const char* kRounds = R"([{"missionId": 1002, "drawCards": [
        {"round": 1, "playerCards": [{"id": "ally_ogre"}, {"id": "spell_bolt"}],
                     "enemyCards": [{"id": "spell_bolt"}]},
        {"round": 2, "playerCards": [{"id": "spell_bolt"}, {"id": "ally_imp"}]},
        {"round": 2, "playerCards": [{"id": "ally_ogre"}]}]}])";
    // In the first row the names are Ogre and Bolt: both leave the dealt pile Wisp, Imp, Ogre,
    // Bolt and go on top in that order, and Wisp and Imp follow as they were.
    const Case cases[] = {
        {"turn 1 is round 1", kRounds, 1, true, {"Ogre", "Bolt", "Wisp", "Imp"}},
        {"turn 2 is still round 1", kRounds, 2, true, {"Ogre", "Bolt", "Wisp", "Imp"}},
        {"the enemy takes its own list", kRounds, 1, false, {"Bolt", "Wisp", "Imp", "Ogre"}},
        {"turn 3 is round 2; the first entry of a round counts", kRounds, 3, true,
         {"Bolt", "Imp", "Wisp", "Ogre"}},
        {"round 2 has no enemy list", kRounds, 3, false, {"Wisp", "Imp", "Ogre", "Bolt"}},
        {"turn 0 is round 0: no entry", kRounds, 0, true, {"Wisp", "Imp", "Ogre", "Bolt"}},
        {"a name twice moves only the first copy",
         R"([{"missionId": 1002, "drawCards": [{"round": 1,
             "playerCards": [{"id": "ally_imp"}, {"id": "ally_imp"}]}]}])",
         1, true, {"Imp", "Wisp", "Ogre", "Bolt"}},
        {"another mission's configuration",
         R"([{"missionId": 1003, "drawCards": [{"round": 1, "playerCards": [{"id": "spell_bolt"}]}]}])",
         1, true, {"Wisp", "Imp", "Ogre", "Bolt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sortCards changes the pile, so each row needs a newly dealt one. This has to come before
        // storeBattleInfo, because SetUp clears the session.
        SetUp();
        storeBattleInfo(1002);
        loadBattleConfigs(c.config);
        // The rows expect round (turn + 1) / 2 in whole numbers: turns 1 and 2 give 1, turn 3
        // gives 2, turn 0 gives 0.
        board().battle->actualTurn = c.turn;
        GameUser& side = c.player ? *board().a : *board().b;
        TutorialBattleController::sortCards(*board().battle, side);
        EXPECT_EQ(pileNames(side), c.pile);
    }
}

// A name the pile no longer holds must not stop the others: Bolt still moves up, and Ogre is not
// put back.
TEST_F(SortCardsTest, ACardAlreadyDrawnIsSkipped) {
    storeBattleInfo(1001);
    loadBattleConfigs(R"([{"missionId": 1001, "drawCards": [{"round": 1,
        "playerCards": [{"id": "spell_bolt"}, {"id": "ally_ogre"}]}]}])");
    board().a->pileCards.erase(board().a->pileCards.begin() + 2);  // the Ogre is in the hand
    board().battle->actualTurn = 1;
    TutorialBattleController::sortCards(*board().battle, *board().a);
    EXPECT_EQ(pileNames(*board().a), (Names{"Bolt", "Wisp", "Imp"}));
}

TEST_F(SortCardsTest, NoTutorialBattleOrNoConfigurationLeavesThePile) {
    const Names dealt = {"Wisp", "Imp", "Ogre", "Bolt"};
    // This script would move Bolt for mission 1001, so an unchanged pile below shows that the
    // battle check stopped the call, not a missing configuration.
    loadBattleConfigs(R"([{"missionId": 1001, "drawCards": [{"round": 1,
        "playerCards": [{"id": "spell_bolt"}]}]}])");
    board().battle->actualTurn = 1;
    // The mission id still matches; only the tutorial flag differs.
    storeBattleInfo(1001, false);
    TutorialBattleController::sortCards(*board().battle, *board().a);
    EXPECT_EQ(pileNames(*board().a), dealt) << "a campaign mission that is no tutorial one";
    DataStore::session().RemoveData<BattleInfo>();
    TutorialBattleController::sortCards(*board().battle, *board().a);
    EXPECT_EQ(pileNames(*board().a), dealt) << "no battle information";
}

TEST_F(SortCardsTest, AnUnknownCardIdIsSkippedWithOneWarning) {
    // Capturing starts before the first sortCards, because that call resolves the ids and logs the
    // warning.
    engine::LogCapture log;
    storeBattleInfo(1001);
    loadBattleConfigs(R"([{"missionId": 1001, "drawCards": [{"round": 1,
        "playerCards": [{"id": "ally_nobody"}, {"id": "ally_ogre"}]}]}])");
    board().battle->actualTurn = 1;
    TutorialBattleController::sortCards(*board().battle, *board().a);
    // The second call uses the names kept by the first, so it adds no warning, and with Ogre
    // already on top the order stays the same.
    TutorialBattleController::sortCards(*board().battle, *board().a);
    EXPECT_EQ(pileNames(*board().a), (Names{"Ogre", "Wisp", "Imp", "Bolt"}));
    int warnings = 0;
    // Adds one for each line that mentions the id.
    for (const auto& line : log.lines())
        warnings += line.find("ally_nobody") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace qm::tutorialtest
