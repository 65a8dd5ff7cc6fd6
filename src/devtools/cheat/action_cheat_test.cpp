// The battle cheat on a small board behind a real controller and command queue: what each word
// changes, on which side, and that a fault is logged while the action still finishes.
#include <gtest/gtest.h>

#include "battle/flow/controller_fixture.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "devtools/cheat/action_cheat.h"
#include "devtools/cheat/cheat_command.h"

namespace qm::flowtest {
namespace {

// Each test starts from the board built in SetUp and runs cheats through the real action, then
// reads the state of side a or b directly.
class ActionCheatTest : public ControllerFixture {
  public:
    // Collects logged errors, so a test can tell a fault that was reported from a word that simply
    // did nothing.
    engine::LogCapture errors;
    // The starting numbers are what the tests calculate from: side a has two allies, one card in
    // hand, ten in the pile and a champion with mana 40, blood 3 and well 5; side b has one ally
    // and mana 7.
    void SetUp() override {
        makeBattle(Json::parse(R"({
          "a": {"field": {"1": {"id": "mine1"}, "3": {"id": "mine3"}},
                "hand": {"1": {"id": "held"}},
                "pile": [{"id": "p0"}, {"id": "p1"}, {"id": "p2"}, {"id": "p3"}, {"id": "p4"},
                         {"id": "p5"}, {"id": "p6"}, {"id": "p7"}, {"id": "p8"}, {"id": "p9"}],
                "champion": {"set": {"manaCurrent": 40, "skillCurrent": 3, "relicWell": 5}}},
          "b": {"field": {"2": {"id": "theirs2"}},
                "champion": {"set": {"manaCurrent": 7}}}})"));
        attach();
    }
    // Runs the cheat for side a; true when it finished.
    bool cheat(std::vector<std::string> parameters) {
        // The action gets its own copy of the side pointer, so turning to the other side inside
        // Execute leaves board.a as it was.
        ActionCheat action(&controller, board.a, std::move(parameters));
        bool finished = false;
        // The listener writes to a local variable, so the action and the flag must both live until
        // the frames below have run.
        action.OnActionCompleted.add([&](PlayableAction*) { finished = true; });
        action.StartAction();
        // Gives queued commands and actions time to play before the caller looks at the board.
        frames(30);
        return finished;
    }
    CardInstanceChampion& champion(GameUser* side) { return *side->champion(); }
    // Counts slots that hold a card, since the hand keeps its empty slots and its size says
    // nothing about how full it is.
    int filledHand(GameUser* side) const {
        int n = 0;
        for (const auto& slot : side->cardsInHand)
            n += slot && slot->card ? 1 : 0;
        return n;
    }
    int allies(GameUser* side) const {
        int n = 0;
        // Starts at 1 to leave out the champion in slot 0, so a count of 0 means that no ally is
        // left.
        for (std::size_t i = 1; i < side->slots.size(); ++i)
            n += side->slots[i] && side->slots[i]->card ? 1 : 0;
        return n;
    }
};

// Every case lists all three values, so a word that changes the wrong one fails as well.
TEST_F(ActionCheatTest, ChampionValuesAreClampedAsTheRulesSay) {
    struct Case {
        const char* name;
        std::vector<std::string> parameters;
        int mana, blood, well;
    };
    const Case cases[] = {
        {.name = "mana over the cap stops at 100", .parameters = {"mana", "true", "250"},
         .mana = 100, .blood = 3, .well = 5},
        {.name = "mana below 0 stops at 0", .parameters = {"mana", "true", "-80"}, .mana = 0,
         .blood = 3, .well = 5},
        {.name = "mana adds 100 by default (40 + 100, capped)", .parameters = {"mana", "True"},
         .mana = 100, .blood = 3, .well = 5},
        {.name = "blood adds 10 by default", .parameters = {"blood", "true"}, .mana = 40,
         .blood = 13, .well = 5},
        {.name = "blood has no upper limit", .parameters = {"blood", "true", "1000"}, .mana = 40,
         .blood = 1003, .well = 5},
        // The sample battle's configuration has no mana behaviour: its well holds nothing.
        {.name = "the relic well stops at the battle's maximum",
         .parameters = {"relicwell", "true", "50"}, .mana = 40, .blood = 3, .well = 0},
        {.name = "an unknown word changes nothing", .parameters = {"dance", "true", "5"},
         .mana = 40, .blood = 3, .well = 5},
        {.name = "one parameter only finishes", .parameters = {"mana"}, .mana = 40, .blood = 3,
         .well = 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardInstanceChampion& mine = champion(board.a);
        // Puts the values back before each case, because all cases share one battle. Without this
        // the blood case would start from what an earlier case left behind.
        mine.manaCurrent = 40;
        mine.skillCurrent = 3;
        mine.relicWell = 5;
        EXPECT_TRUE(cheat(c.parameters));
        EXPECT_EQ(mine.manaCurrent, c.mana);
        EXPECT_EQ(mine.skillCurrent, c.blood);
        EXPECT_EQ(mine.relicWell, c.well);
        // Side b starts with mana 7, and every case here either names side a or ends before a side
        // is chosen.
        EXPECT_EQ(champion(board.b).manaCurrent, 7) << "the other side is left alone";
    }
}

// Mana on side b goes from 7 to 27 and then to 28. The word "yes" shows that only "true" selects
// the own side.
TEST_F(ActionCheatTest, AnyOtherSideWordTurnsToTheOtherSide) {
    EXPECT_TRUE(cheat({"mana", "false", "20"}));
    EXPECT_EQ(champion(board.b).manaCurrent, 27);
    EXPECT_EQ(champion(board.a).manaCurrent, 40);
    EXPECT_TRUE(cheat({"mana", "yes", "1"}));
    EXPECT_EQ(champion(board.b).manaCurrent, 28);
}

// The first call adds two cards to the one held, giving 3. The second uses the default of 999, so
// the number of empty slots is what limits it.
TEST_F(ActionCheatTest, DrawFillsEmptyHandSlotsUpToTheCount) {
    const int before = filledHand(board.a);
    ASSERT_EQ(before, 1);
    EXPECT_TRUE(cheat({"draw", "true", "2"}));
    EXPECT_EQ(filledHand(board.a), 3) << "at most two drawn";
    EXPECT_TRUE(cheat({"draw", "true"}));
    EXPECT_EQ(filledHand(board.a), static_cast<int>(board.a->cardsInHand.size()))
        << "every empty slot filled (the pile holds enough)";
}

// The side word is "true", yet side b loses its ally too, because kill without slot ids clears
// both boards. Champion health is checked to show that slot 0 was passed over.
TEST_F(ActionCheatTest, KillWithTheSideWordOnlyKillsEveryAllyButNoChampion) {
    ASSERT_EQ(allies(board.a), 2);
    ASSERT_EQ(allies(board.b), 1);
    EXPECT_TRUE(cheat({"kill", "true"}));
    EXPECT_EQ(allies(board.a), 0);
    EXPECT_EQ(allies(board.b), 0);
    EXPECT_GT(champion(board.a).healthCurrent, 0);
    EXPECT_GT(champion(board.b).healthCurrent, 0);
}

// Naming aF3 takes side a from two allies to one, and aF1 is checked to show that the right one
// died. Discarding aH1 empties the hand, which held one card.
TEST_F(ActionCheatTest, KillAndDiscardByIdTakeOnlyTheNamedSlots) {
    EXPECT_TRUE(cheat({"kill", "true", "aF3"}));
    EXPECT_EQ(allies(board.a), 1);
    EXPECT_TRUE(board.slot("aF1")->card);
    EXPECT_TRUE(cheat({"discard", "true", "aH1"}));
    EXPECT_EQ(filledHand(board.a), 0);
}

TEST_F(ActionCheatTest, AFaultIsLoggedAndTheActionStillFinishes) {
    // One fault for each way of reading an argument: a board slot id, a hand slot id and a number.
    const std::vector<std::string> faulty[] = {
        {"kill", "true", "noSuchSlot"},
        {"discard", "true", "aF1"},  // a field slot is no hand slot
        {"mana", "true", "lots"},
    };
    for (const auto& parameters : faulty) {
        SCOPED_TRACE(parameters[2]);
        // Clearing first makes each case prove its own log entry, not one left by the case before.
        errors.clear();
        EXPECT_TRUE(cheat(parameters));
        EXPECT_TRUE(errors.contains("Exception processing cheat '" + parameters[0] + "'"));
    }
    // Checked after all three faults: the bad id came first in its list, and "lots" was rejected
    // before addMana ran.
    EXPECT_EQ(allies(board.a), 2) << "nothing was killed";
    EXPECT_EQ(champion(board.a).manaCurrent, 40);
}

TEST_F(ActionCheatTest, HealthHealsTheChampionToFull) {
    CardInstanceChampion& mine = champion(board.a);
    // Lowers the health first, so that a heal that did nothing would be noticed.
    mine.healthCurrent = 4;
    EXPECT_TRUE(cheat({"health", "true"}));
    EXPECT_EQ(mine.healthCurrent, mine.maxHealth);
}

// Goes through CheatCommand instead of building the action by hand, which covers turning the
// parameters into texts and finding the side from the user.
TEST_F(ActionCheatTest, TheCommandQueuesOneActionForThePlayersSideWithItsTexts) {
    GameParameters parameters{std::string("mana"), true, std::string("5")};
    // The flag becomes "True" with a capital, which Execute accepts because it lower-cases the
    // side word.
    EXPECT_EQ(CheatCommand::texts(&parameters),
              (std::vector<std::string>{"mana", "True", "5"}));
    // The flow stays out of the way: only the queue plays the cheat back.
    controller.SetBattleState(BattleState::STATE_GAME_OVER);
    // Drops actions left from the setup, so the cheat is the only one waiting in the battle's
    // list.
    board.battle->actions.clear();
    CheatCommand command;
    command.DoCommand(controller, board.a->user.get(), *board.battle, &parameters);
    frames(5);
    // 40 + 5 for side a, while side b keeps its 7. The second command then adds 3 to side b and
    // makes 10.
    EXPECT_EQ(champion(board.a).manaCurrent, 45);
    EXPECT_EQ(champion(board.b).manaCurrent, 7);
    GameParameters other{std::string("mana"), false, std::string("3")};
    command.DoCommand(controller, board.a->user.get(), *board.battle, &other);
    frames(5);
    EXPECT_EQ(champion(board.b).manaCurrent, 10) << "\"False\" turns to the other side";
}

}  // namespace
}  // namespace qm::flowtest
