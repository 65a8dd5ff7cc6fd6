/*
 * Checks which offered card ConsiderCurses and ConsiderRiddles pick, and at which champion the
 * move is aimed. Boards come from alliesBoard, models are added by hand, and the chosen card is
 * compared by pointer with the offered list, so two cards of the same name can still be told
 * apart. The last test covers ScoreAllies, the sum that many of the rules are built on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/game_user.h"

namespace qm {
namespace {

using fixture::AIBattle;

CardList offered(const std::vector<const char*>& names) {
    return fixture::namedCards(names, "c");
}

// Two allies on each side; side b's ally in slot 2 is veiled.
AIBattle alliesBoard(bool emptyHand = true) {
    Json a = {{"field", {{"1", {{"card", "ally_imp"}}}, {"2", {{"card", "ally_imp"}}}}}};
    if (!emptyHand)
        a["hand"] = {{"0", {{"card", "ally_imp"}}}};
    return AIBattle(
        Json{{"a", a},
             {"b", {{"field", {{"1", {{"card", "ally_ogre"}}}, {"2", {{"card", "ally_ogre"}}}}}}}});
}

// ScoreAllies passes over allies without a model, so all four need one before a rule such as
// "Blind" can count them.
void modelAllies(AIBattle& battle) {
    for (const char* slot : {"aF1", "aF2", "bF1"})
        battle.model(slot);
    battle.model("bF2").veil = true;
}

// "Hex", "Jinx" and lower-case "blind" have no rule and are valued at -999, so a card with a rule
// wins from either position. When values are equal the earlier card is kept.
TEST(AICurses, TheFirstCurseOfHighestValueIsCastAtTheEnemyChampion) {
    struct Case {
        const char* name;
        std::vector<const char*> curses;
        int chosen;
    };
    // "Blind" is worth 3 for each of the three unveiled allies: 9.
    const std::vector<Case> cases = {
        {"a rule beats no rule", {"Hex", "Blind"}, 1},
        {"equal values: the first", {"Blind", "Blind"}, 0},
        {"no rule anywhere: the first", {"Hex", "Jinx"}, 0},
        {"case matters", {"blind", "Blind"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle = alliesBoard();
        modelAllies(battle);
        const CardList cards = offered(c.curses);
        const GameMessagePtr move = battle.ai.ConsiderCurses(cards);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->messageType, GameMessageType::SELECT_SPELL);
        // The move belongs to side a, while its target slot below is the champion of side b.
        EXPECT_EQ(move->gameUser.get(), battle.board.a);
        EXPECT_EQ(move->cardInstance, cards[static_cast<std::size_t>(c.chosen)]);
        EXPECT_EQ(move->slot, battle.board.slot("bF0"));
    }
}

TEST(AIRiddles, TheFirstRiddleOfLowestCostIsTakenOnTheOwnChampion) {
    struct Case {
        const char* name;
        bool emptyHand;
        int ownScratchHealth, enemyScratchHealth;
        bool ownProtect;
        std::vector<const char*> riddles;
        int chosen;
    };
    // "Stupidity" costs the own champion's health / 2 + 10; "Erasure" 0 with an empty hand, else
    // 5 x (hand + empty own field slots).
    const std::vector<Case> cases = {
        {"an empty hand erases nothing", true, 50, 50, false, {"Stupidity", "Erasure"}, 1},
        {"no rule costs 0 and ties with an empty erasure",
         true,
         50,
         50,
         false,
         {"Hex", "Erasure"},
         0},
        {"embarrassment below 91 health costs 999",
         true,
         50,
         5,
         false,
         {"Embarrassment", "Stupidity"},
         1},
        {"embarrassment when far ahead costs 15",
         true,
         95,
         5,
         false,
         {"Stupidity", "Embarrassment"},
         1},
        {"protected: -1 beats a free erasure", true, 50, 50, true, {"Erasure", "Embarrassment"}, 1},
        {"only 999 on offer: the first",
         true,
         50,
         50,
         false,
         {"Embarrassment", "Embarrassment"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle = alliesBoard(c.emptyHand);
        // "Stupidity" reads the card's current health and "Embarrassment" the scratch health of
        // the models, so the two are set apart and a row can vary one without the other.
        battle.board.a->champion()->healthCurrent = 60;  // "Stupidity" costs 40
        AIAttacker& own = battle.model("aF0");
        own.scratchHealth = c.ownScratchHealth;
        own.protect = c.ownProtect;
        // "Embarrassment" needs the enemy below 10 as well as the own champion at 91 or more; 95
        // against 5 passes, while 50 against 5 does not.
        battle.model("bF0").scratchHealth = c.enemyScratchHealth;
        const CardList cards = offered(c.riddles);
        const GameMessagePtr move = battle.ai.ConsiderRiddles(cards);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->messageType, GameMessageType::SELECT_SPELL);
        EXPECT_EQ(move->cardInstance, cards[static_cast<std::size_t>(c.chosen)]);
        EXPECT_EQ(move->slot, battle.board.slot("aF0"));
    }
}

// Finds the cost of "Erasure" from outside by offering it against a "Stupidity" whose cost is set
// through the champion's health, first just above and then just below.
TEST(AIRiddles, ErasureCountsTheHandAndTheEmptyFieldSlots) {
    // A separate battle supplies the number of empty slots, so the expected cost follows the board
    // instead of assuming its size.
    AIBattle probe = alliesBoard(false);
    const int erasure = 5 * (1 + static_cast<int>(probe.ai.emptySlots.size()));
    // Keeps the health values worked out below positive, since "Stupidity" costs 10 before any
    // health is counted.
    ASSERT_GT(erasure, 10);
    // "Stupidity" one point above and one point below that cost.
    for (const auto& [health, chosen] :
         {std::pair{2 * (erasure - 10) + 2, 0}, std::pair{2 * (erasure - 10) - 2, 1}}) {
        // With four empty slots "Erasure" costs 25. Health 32 makes "Stupidity" cost 26, so
        // "Erasure" at index 0 is taken; health 28 makes it 24, so index 1 is.
        SCOPED_TRACE(health);
        AIBattle battle = alliesBoard(false);
        battle.board.a->champion()->healthCurrent = health;
        const CardList cards = offered({"Erasure", "Stupidity"});
        EXPECT_EQ(battle.ai.ConsiderRiddles(cards)->cardInstance,
                  cards[static_cast<std::size_t>(chosen)]);
    }
}

TEST(AIScoreAllies, SumsOverTheSidesAlliesOnly) {
    AIBattle battle = alliesBoard();
    modelAllies(battle);
    battle.model("aF0");  // the champion is no ally
    // A constant measure turns the sum into twice the number of allies visited. Both sides give 4,
    // so the veiled ally counts and the modelled champion does not.
    const AllyMeasure two = [](const AIAttacker&) { return 2; };
    EXPECT_EQ(battle.ai.ScoreAllies(battle.board.a, two), 4);
    EXPECT_EQ(battle.ai.ScoreAllies(battle.board.b, two), 4);
}

}  // namespace
}  // namespace qm
