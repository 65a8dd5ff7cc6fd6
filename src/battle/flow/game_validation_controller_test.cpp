/*
 * Checks how fallen cards and resignations change a battle, on small boards built from JSON.
 * Champion deaths are checked by the winner and the number of game-over actions, ally deaths by
 * the `dead` flag and by where their commands land. The later tests cover the position of the
 * game-over action in the pending list and the toast for a resignation. Boards are built anew for
 * each case, so no state passes between cases except the static current user id, which the last
 * test sets back.
 */
#include "battle/flow/game_validation_controller.h"

#include <gtest/gtest.h>

#include "battle/flow/actions/action_game_over.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"

namespace qm {
namespace {

using fixture::Board;
using fixture::makeBoard;

// Keeps the list's order, so back() is the game over nearest the tail. The pointers belong to the
// battle's actions and hold just as long as those do.
std::vector<ActionGameOver*> gameOvers(const GameInstance& battle) {
    std::vector<ActionGameOver*> out;
    for (const auto& action : battle.actions)
        if (auto* over = dynamic_cast<ActionGameOver*>(action.get()))
            out.push_back(over);
    return out;
}

// Covers no death, the death of either champion and of both. With {0, -4} side a is validated
// first and names b, then side b falls and names a, which leaves two actions and a as the winner.
TEST(GameValidation, ChampionDeathsNameTheWinnerAndBothFieldsAreAlwaysValidated) {
    struct Case {
        int aHealth, bHealth;
        const char* winner;  // "a", "b" or "" for none
        std::size_t gameOverActions;
    };
    // Side a is the user of turn; when both fall the second game over (b's) names a.
    const std::vector<Case> cases = {
        {30, 30, "", 0}, {30, 0, "a", 1}, {0, 30, "b", 1}, {0, -4, "a", 2}};
    for (const auto& c : cases) {
        Board board = makeBoard({{"a", {{"champion", {{"set", {{"healthCurrent", c.aHealth}}}}}}},
                                 {"b", {{"champion", {{"set", {{"healthCurrent", c.bHealth}}}}}}}});
        const bool over =
            GameValidationController::ValidateGameInstance(*board.ctx, board.battle.get());
        const std::string expected = c.winner;
        // Labels a failure with both healths in one number: {30, 0} shows as 3000 and {0, -4} as
        // -4.
        SCOPED_TRACE(c.aHealth * 100 + c.bHealth);
        EXPECT_EQ(over, !expected.empty());
        EXPECT_EQ(board.battle->gameOver, !expected.empty());
        EXPECT_EQ(gameOvers(*board.battle).size(), c.gameOverActions);
        if (expected.empty())
            continue;
        // An ASSERT, since the lines below dereference the winner.
        ASSERT_TRUE(board.battle->winner);
        EXPECT_EQ(board.battle->winner->id, board.side(expected)->userId());
        // The last action must agree with the battle's winner; when both champions fell, the first
        // of the two names the other side.
        EXPECT_EQ(gameOvers(*board.battle).back()->winner->id, board.side(expected)->userId());
        // Once over, the answer stays true.
        EXPECT_TRUE(GameValidationController::ValidateGameInstance(*board.ctx, board.battle.get()));
    }
}

// The first validation is given a list and the second is not, so a repeated settlement would show
// up in the context's queue.
TEST(GameValidation, ADeadAllyIsSettledOnceAndItsDeathWorkGoesWhereAsked) {
    const Json dead = {{"card", "ally_imp"}, {"set", {{"healthCurrent", 0}}}};
    Board board = makeBoard({{"b", {{"field", {{"2", dead}}}}}});
    // Gives the fallen ally in field position 2 of side b an ability triggered by death, so there
    // is work to collect.
    fixture::makeAbility(board, Json::parse(sample::ability("Boom", "DAMAGE", "DEAD", "ALL")),
                         "bF2");

    CommandList collected;
    // False although a card died, because an ally's death does not end the game.
    EXPECT_FALSE(
        GameValidationController::ValidateGameInstance(*board.ctx, board.battle.get(), &collected));
    EXPECT_TRUE(board.card<CardInstanceAttack>("bF2").dead);
    EXPECT_FALSE(collected.empty());
    EXPECT_TRUE(board.ctx->queue.empty()) << "a given list takes the death work";

    // Already dead: a second validation queues nothing more.
    EXPECT_FALSE(GameValidationController::ValidateGameInstance(*board.ctx, board.battle.get()));
    EXPECT_TRUE(board.ctx->queue.empty());
    EXPECT_FALSE(board.battle->gameOver);
}

// Guards the shortcut that starts the walk at the first fallen card: cards behind it must still be
// reached, and standing ones in front of it, between or behind must stay unmarked.
TEST(GameValidation, EveryFallenAllyIsSettledWhereverItStandsOnTheField) {
    struct Case {
        const char* name;
        std::vector<std::string> fallen, standing;  // field positions of side b
    };
    // "two, apart" has a standing card between the fallen ones, so a walk that stopped after the
    // first death would miss position 4.
    const std::vector<Case> cases = {
        {.name = "alone", .fallen = {"1"}, .standing = {}},
        {.name = "before the standing ones", .fallen = {"1"}, .standing = {"2", "3"}},
        {.name = "after a standing one", .fallen = {"3"}, .standing = {"1"}},
        {.name = "two, apart", .fallen = {"1", "4"}, .standing = {"2"}},
        {.name = "two, behind standing ones", .fallen = {"3", "4"}, .standing = {"1", "2"}},
        {.name = "nobody", .fallen = {}, .standing = {"1", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json field = Json::object();
        for (const auto& at : c.fallen)
            field[at] = {{"card", "ally_imp"}, {"set", {{"healthCurrent", 0}}}};
        for (const auto& at : c.standing)
            field[at] = {{"card", "ally_imp"}, {"set", {{"healthCurrent", 2}}}};
        Board board = makeBoard({{"b", {{"field", field}}}});
        CommandList collected;
        EXPECT_FALSE(GameValidationController::ValidateGameInstance(*board.ctx, board.battle.get(),
                                                                    &collected));
        for (const auto& at : c.fallen)
            EXPECT_TRUE(board.card<CardInstanceAttack>("bF" + at).dead) << at;
        for (const auto& at : c.standing)
            EXPECT_FALSE(board.card<CardInstanceAttack>("bF" + at).dead) << at;
        // No ability is added to these boards, so a fallen ally is expected to leave at least one
        // command by itself, and a field without deaths none.
        EXPECT_EQ(collected.empty(), c.fallen.empty());
        EXPECT_FALSE(board.battle->gameOver);
    }
}

// Goes through the context's own method, the way rules code reaches validation, and expects the
// same single game over for one fallen champion.
TEST(GameValidation, TheTestContextUsesTheSameValidation) {
    Board board = makeBoard({{"b", {{"champion", {{"set", {{"healthCurrent", 0}}}}}}}});
    EXPECT_TRUE(board.ctx->ValidateGameInstance(board.battle.get(), nullptr));
    ASSERT_EQ(gameOvers(*board.battle).size(), 1u);
}

TEST(GameValidation, GameOverGoesToTheHeadOnlyWhenAsked) {
    for (const bool insert : {false, true}) {
        Board board = makeBoard({});
        // A plain action is already pending, as head and tail would be the same place in an empty
        // list.
        board.battle->AddAction(std::make_shared<BattleAction>());
        GameValidationController::GameOver(*board.ctx, *board.battle, board.a->user, insert);
        ASSERT_EQ(board.battle->actions.size(), 2u);
        // Null when the plain action is still in front, which is the expected result for a game
        // over added to the tail.
        auto* head = dynamic_cast<ActionGameOver*>(board.battle->actions.front().get());
        EXPECT_EQ(head != nullptr, insert);
        EXPECT_TRUE(board.battle->gameOver);
        EXPECT_EQ(board.battle->winner, board.a->user);
    }
}

TEST(GameValidation, ResignationToastsDependOnTheWinnerAndTheReason) {
    struct Case {
        bool localPlayerWon;
        std::vector<std::string> parameters;
        std::string key;
    };
    // An empty list, an empty text and an unknown name must all act like RESIGN. CHAMPION_DIED is
    // a known reason but no resignation, so it gives no toast.
    const std::vector<Case> cases = {
        {true, {"PLAYER_AWAY"}, "battle_opponent_away"},
        {true, {"PLAYER_DISCONNECT"}, "battle_opponent_disconnected"},
        {true, {"RESIGN"}, "battle_opponent_surrendered"},
        {true, {"CHAMPION_DIED"}, ""},
        {true, {}, "battle_opponent_surrendered"},
        {true, {""}, "battle_opponent_surrendered"},
        {true, {"no such reason"}, "battle_opponent_surrendered"},
        {false, {"PLAYER_AWAY"}, "battle_player_away"},
        {false, {"PLAYER_DISCONNECT"}, ""},
        {false, {"RESIGN"}, ""},
    };
    // The failure text prints "-" for an empty list, where reading the first parameter would be
    // out of range.
    for (const auto& c : cases)
        EXPECT_EQ(GameValidationController::resignReasonToastKey(c.localPlayerWon, c.parameters),
                  c.key)
            << c.localPlayerWon << " " << (c.parameters.empty() ? "-" : c.parameters[0]);
}

// Side a is the local player in both rounds. When b resigns, a wins and sees the disconnect toast;
// when a resigns, the same reason gives the loser none.
TEST(GameValidation, AResignationEndsTheGameNextAndToastsTheLocalWinner) {
    for (const bool localResigns : {false, true}) {
        Board board = makeBoard({});
        User::currentUserId = board.a->userId();
        HeadlessBattleScreen screen;
        board.ctx->battleView = &screen;
        // With this action pending, a game over found at the front shows that the resignation went
        // ahead of waiting work.
        board.battle->AddAction(std::make_shared<BattleAction>());
        GameUser* resigner = localResigns ? board.a : board.b;
        GameValidationController::OnUserResigned(*board.ctx, *board.battle, resigner,
                                                 {"PLAYER_DISCONNECT"});
        EXPECT_TRUE(board.battle->surrender);
        EXPECT_TRUE(board.battle->gameOver);
        EXPECT_EQ(board.battle->winner, board.battle->GetEnemy(resigner)->user);
        EXPECT_NE(dynamic_cast<ActionGameOver*>(board.battle->actions.front().get()), nullptr);
        const std::vector<std::string> expected =
            localResigns
                ? std::vector<std::string>{}
                : std::vector<std::string>{TextManager::getText("battle_opponent_disconnected")};
        EXPECT_EQ(screen.toasts, expected);
        // The id is static and outlives the board. An ASSERT added above could return before this
        // line and leave it set for later tests.
        User::currentUserId = -1;
    }
}

}  // namespace
}  // namespace qm
