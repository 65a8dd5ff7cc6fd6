/*
 * Checks the scripted tutorial opponent on small sample boards, comparing its move with a short
 * text such as "SUMMON_MINION bH0c->bF2". TutorialBattle builds each board from a Json spec, signs
 * in the challenger and renames the champion and cards, because the script goes by names. Some
 * tests ask the script directly; others start a computer turn through PlayTurn and then read the
 * queued commands or the message sequence number. Those turn tests swap the shared tutorial hook
 * and must restore its defaults before the next test runs.
 */
#include "battle/opponent/ai_tutorial.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/summon_card_command.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/opponent/ai_fixture.h"
#include "battle/rules/state/game_user.h"
#include "core/user/user.h"

namespace qm {
namespace {

using fixture::AIBattle;

// The sample board with the computer ("b", challenged) fighting under a champion's name, cards
// renamed by slot and the turn count set; the signed-in user is the challenger ("a").
struct TutorialBattle : AIBattle {
    // Read before the constructor body overwrites the global id, so that the destructor can put
    // the earlier user back and no later test inherits this one.
    std::int64_t previousUser = User::currentUserId;

    TutorialBattle(const Json& spec, const std::string& enemyChampion, int turn,
                   const std::map<std::string, std::string>& names)
        : AIBattle(spec) {
        User::currentUserId = board.a->userId();
        fixture::renameCard(*board.b->champion(), enemyChampion);
        // Every slot id given here must hold a card in the spec, because the card is dereferenced
        // without a check: "aF2" needs a card under field "2" of side "a".
        for (const auto& [slotId, name] : names)
            fixture::renameCard(*board.slot(slotId)->card, name);
        board.battle->actualTurn = turn;
    }
    ~TutorialBattle() { User::currentUserId = previousUser; }

    // Joins the message type, the card id and the target slot id, leaving out the parts the move
    // does not carry. An end of turn therefore reads just "END_TURN", while a null move reads
    // "none".
    static std::string describe(const std::shared_ptr<GameMessage>& move) {
        if (!move)
            return "none";
        std::string text(enumName(move->messageType));
        if (move->cardInstance)
            text += " " + move->cardInstance->id;
        if (move->slot)
            text += "->" + move->slot->id.value_or("?");
        return text;
    }
};

// Fills a place where a case needs just some minion; where the script looks for a certain card,
// the names map renames it.
Json ally() {
    return {{"card", "ally_imp"}};
}

// Asks calculateMove, which proposes a move before validation, so these cases test the choice of
// card and lane and not whether the card can be paid for.
TEST(AITutorial, ScriptedMovesByBattleAndTurn) {
    struct Case {
        const char* name;
        const char* champion;
        int turn;
        Json spec;
        // Keyed by slot id: the side, then F for field or H for hand, then the place, so "bH0" is
        // the computer's first hand slot.
        std::map<std::string, std::string> names;
        // "END_TURN" and "none" are different results: the first is a move the script chose, the
        // second means that it has nothing for this turn.
        std::string expected;
    };
    // Two cases worth tracing: on turn 5 player lane 4 is occupied, so the first empty one in the
    // order 4, 3, 2, 5, 1 is lane 3. On turn 7 the Bog Lizard stands in lane 1, but bF1 is taken,
    // and so is bF3, so the nymph goes opposite the Hoplite in lane 5.
    const std::vector<Case> cases = {
        {"nymph faces the lizard",
         "Pixie Queen",
         3,
         {{"a", {{"field", {{"2", ally()}}}}}, {"b", {{"hand", {{"0", ally()}}}}}},
         {{"aF2", "Bog Lizard"}, {"bH0", "Forest Nymph"}},
         "SUMMON_MINION bH0c->bF2"},
        {"no lizard: slot 3",
         "Pixie Queen",
         3,
         {{"b", {{"hand", {{"0", ally()}}}}}},
         {{"bH0", "Forest Nymph"}},
         "SUMMON_MINION bH0c->bF3"},
        {"slot 3 taken: end of turn",
         "Pixie Queen",
         3,
         {{"b", {{"hand", {{"0", ally()}}}, {"field", {{"3", ally()}}}}}},
         {{"bH0", "Forest Nymph"}},
         "END_TURN"},
        {"other turn: end of turn",
         "Pixie Queen",
         4,
         {{"b", {{"hand", {{"0", ally()}}}}}},
         {{"bH0", "Forest Nymph"}},
         "END_TURN"},
        {"turn 5: first empty player lane of 4, 3, 2, 5, 1",
         "Pixie Queen",
         5,
         {{"a", {{"field", {{"4", ally()}}}}}, {"b", {{"hand", {{"0", ally()}}}}}},
         {{"bH0", "Forest Nymph"}},
         "SUMMON_MINION bH0c->bF3"},
        {"turn 7: falls through to the hoplite",
         "Pixie Queen",
         7,
         {{"a", {{"field", {{"1", ally()}, {"5", ally()}}}}},
          {"b", {{"hand", {{"0", ally()}}}, {"field", {{"1", ally()}, {"3", ally()}}}}}},
         {{"aF1", "Bog Lizard"}, {"aF5", "Hoplite"}, {"bH0", "Forest Nymph"}},
         "SUMMON_MINION bH0c->bF5"},
        {"thief faces the first empty player lane",
         "Highwaymen",
         3,
         {{"a", {{"field", {{"1", ally()}}}}}, {"b", {{"hand", {{"0", ally()}}}}}},
         {{"bH0", "Guild Thief"}},
         "SUMMON_MINION bH0c->bF2"},
        {"no thief: end of turn", "Highwaymen", 3, Json::object(), {}, "END_TURN"},
        {"scorpion blocks an occupied lane",
         "Highwaymen",
         5,
         {{"a", {{"field", {{"4", ally()}}}}}, {"b", {{"hand", {{"0", ally()}}}}}},
         {{"bH0", "Giant Scorpion"}},
         "SUMMON_MINION bH0c->bF4"},
        {"scorpion takes an open lane of 3, 4, 1, 2, 5",
         "Highwaymen",
         5,
         {{"b", {{"hand", {{"0", ally()}}}}}},
         {{"bH0", "Giant Scorpion"}},
         "SUMMON_MINION bH0c->bF3"},
        {"highwaymen script nothing on other turns", "Highwaymen", 4, Json::object(), {}, "none"},
        {"blood ability first when affordable",
         "Deranged Savant",
         1,
         {{"b", {{"hand", {{"0", ally()}}}, {"champion", {{"set", {{"skillCurrent", 2}}}}}}}},
         {{"bH0", "Sworn Sword"}},
         "BLOOD_ABILITY beq0->aF0"},
        {"sword into slot 2",
         "Deranged Savant",
         1,
         {{"b", {{"hand", {{"0", ally()}}}, {"champion", {{"set", {{"skillCurrent", 1}}}}}}}},
         {{"bH0", "Sworn Sword"}},
         "SUMMON_MINION bH0c->bF2"},
        {"sacrifice the sword on the field",
         "Deranged Savant",
         1,
         {{"b",
           {{"hand", {{"1", {{"card", "spell_bolt"}}}}},
            {"field", {{"4", ally()}}},
            {"champion", {{"set", {{"skillCurrent", 0}}}}}}}},
         {{"bH1", "Dark Sacrifice"}, {"bF4", "Sworn Sword"}},
         "CAST_SORCERY_SPELL bH1c->bF4"},
        {"savant scripts nothing after turn 1", "Deranged Savant", 2, Json::object(), {}, "none"},
        {"hercules is not scripted", "Hercules", 3, Json::object(), {}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialBattle battle(c.spec, c.champion, c.turn, c.names);
        EXPECT_EQ(TutorialBattle::describe(AITutorial::calculateMove(*battle.board.battle)),
                  c.expected);
    }
}

// The two runs differ only in mana, so the change from a summon to no move comes from the
// validation step in playScriptedTutorial.
TEST(AITutorial, ScriptedMoveIsUsedOnlyWhenTheValidatorAcceptsIt) {
    for (const int mana : {0, 5}) {
        SCOPED_TRACE(mana);
        TutorialBattle battle(
            Json{{"b",
                  {{"hand", {{"0", ally()}}}, {"champion", {{"set", {{"manaCurrent", mana}}}}}}}},
            "Pixie Queen", 3, {{"bH0", "Forest Nymph"}});
        EXPECT_TRUE(AITutorial::isFightingPixieQueen(*battle.board.battle));
        EXPECT_FALSE(AITutorial::isFightingHercules(*battle.board.battle));
        // The summon costs 1 mana: without it the validator refuses the scripted move.
        EXPECT_EQ(TutorialBattle::describe(
                      AITutorial::playScriptedTutorial(battle.controller, *battle.board.battle)),
                  mana > 0 ? "SUMMON_MINION bH0c->bF3" : "none");
    }
}

// The run with the tutorial off is the control: same hand, mana and turn, but another lane, which
// shows that the script and not the ordinary choice picked lane 3.
TEST(AITutorial, TheComputerTurnPlaysTheScriptWhileTheTutorialRuns) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        TutorialBattle battle(
            Json{{"b", {{"hand", {{"0", ally()}}}, {"champion", {{"set", {{"manaCurrent", 5}}}}}}}},
            "Pixie Queen", 3, {{"bH0", "Forest Nymph"}});
        battle.board.battle->turn = Turn::CHALLENGED;
        battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        // The hook is shared between tests, so the defaults go back as soon as the task has been
        // started, before any expectation is checked.
        BattleTutorialHooks::current().active = [tutorial] { return tutorial; };
        battle.host->startTask(battle.ai.PlayTurn());
        BattleTutorialHooks::restoreDefaults();
        // The summon step queues the placing of the card into its slot.
        std::string summoned = "nothing";
        // Starts from "nothing", so a turn that queues no summon fails the tutorial case with a
        // readable text.
        for (const auto& command : battle.controller.serviceHandler.queue())
            if (auto* summon = dynamic_cast<SummonCardCommand*>(command.get()))
                summoned = summon->card->id + "->" + summon->cardSlot->id.value_or("?");
        // Without the tutorial the computer places the ally where it likes best, not where the
        // script would.
        if (tutorial)
            EXPECT_EQ(summoned, "bH0c->bF3");
        else
            EXPECT_NE(summoned, "bH0c->bF3");
        EXPECT_EQ(battle.controller.getCurrentMessageSequenceNumber(), 1);
    }
}

// A card is kept only on turns before its own: the scorpion on turns 1 and 3, but no longer on
// turn 5. The rows with other champions show that the card's name alone is not enough.
TEST(AITutorial, TheHighwaymenKeepTheirScriptedCardsUntilTheirTurns) {
    struct Case {
        const char* champion;
        const char* card;
        int turn;
        bool kept;
    };
    const Case cases[] = {
        {"Highwaymen", "Guild Thief", 1, true},      {"Highwaymen", "Guild Thief", 3, false},
        {"Highwaymen", "Giant Scorpion", 1, true},   {"Highwaymen", "Giant Scorpion", 3, true},
        {"Highwaymen", "Giant Scorpion", 5, false},  {"Highwaymen", "Order Footman", 1, false},
        {"Pixie Queen", "Guild Thief", 1, false},    {"Hercules", "Giant Scorpion", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.champion) + " " + c.card + " " + std::to_string(c.turn));
        // The one minion in hand is there so that bH0 holds a card to rename.
        TutorialBattle battle(Json{{"b", {{"hand", {{"0", ally()}}}}}}, c.champion, c.turn,
                              {{"bH0", c.card}});
        EXPECT_EQ(AITutorial::isKeptForLaterTurn(*battle.board.battle,
                                                 *battle.board.slot("bH0")->card),
                  c.kept);
    }
}

// The footman is the control: it is the same minion under another name, so if it is summoned and
// the thief is not, the name made the difference and not mana or space.
TEST(AITutorial, OnAnUnscriptedTurnTheComputerEndsItsTurnRatherThanPlayAKeptCard) {
    // Turn 1 of the Highwaymen battle: the script has no move, and the only card the ordinary
    // choice could play is the thief kept for turn 3.
    for (const char* card : {"Guild Thief", "Order Footman"}) {
        SCOPED_TRACE(card);
        TutorialBattle battle(
            Json{{"b", {{"hand", {{"0", ally()}}}, {"champion", {{"set", {{"manaCurrent", 5}}}}}}}},
            "Highwaymen", 1, {{"bH0", card}});
        battle.board.battle->turn = Turn::CHALLENGED;
        battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        BattleTutorialHooks::current().active = [] { return true; };
        battle.host->startTask(battle.ai.PlayTurn());
        BattleTutorialHooks::restoreDefaults();
        bool summoned = false;
        for (const auto& command : battle.controller.serviceHandler.queue())
            summoned = summoned || dynamic_cast<SummonCardCommand*>(command.get()) != nullptr;
        EXPECT_EQ(summoned, std::string(card) != "Guild Thief");
    }
}

TEST(AITutorial, ThePlayersSideUnderAutoplayPlaysNoScript) {
    // Turn 2 of the first battle is the player's: the script has nothing for it but the
    // computer's end of turn, which the player's side could never play.
    TutorialBattle battle(Json{{"a", {{"hand", {{"0", ally()}}}}}}, "Pixie Queen", 2, {});
    // Gives the turn to the challenger, so the same computer logic now acts for the player's side,
    // with the tutorial hook still reporting an active tutorial.
    battle.board.battle->turn = Turn::CHALLENGER;
    battle.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    BattleTutorialHooks::current().active = [] { return true; };
    battle.host->startTask(battle.ai.PlayTurn());
    BattleTutorialHooks::restoreDefaults();
    // Only the sequence number is checked here, not the queued commands.
    EXPECT_EQ(battle.controller.getCurrentMessageSequenceNumber(), 1)
        << "the player's side made a move of its own";
}

}  // namespace
}  // namespace qm
