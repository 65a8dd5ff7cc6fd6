/*
 * Calls the rules steps of a battle directly and checks the warnings they log and the actions they
 * leave in the battle's queue. SetUp builds a small battle from JSON, and a test changes single
 * fields of its cards before it runs a step. Refusals are recognised by their warning text, and
 * accepted casts by the actions queued. The tests whose cases alter the board call SetUp again for
 * each case, so no case sees the changes of the one before.
 */
#include <gtest/gtest.h>

#include "battle/flow/actions/action_cast_spell.h"
#include "battle/flow/actions/action_mana_drain.h"
#include "battle/flow/actions/action_skill_drain.h"
#include "battle/flow/commands/attack_game_command.h"
#include "battle/flow/commands/attack_start_game_command.h"
#include "battle/flow/commands/end_turn_game_command.h"
#include "battle/flow/commands/game_command_factory.h"
#include "battle/flow/commands/game_start_command.h"
#include "battle/flow/commands/power_card_command.h"
#include "battle/flow/controller_fixture.h"
#include "battle/flow/game_service.h"
#include "battle/flow/local_game_service_handler.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/castable_card.h"

namespace qm::flowtest {
namespace {

// Side a starts with 10 mana and 5 skill, so a mana cost of 11 or a blood cost of 6 is just out of
// reach. Its hand holds the bolt in aH0 and an ally in aH1, and each side has one ally in field
// slot 1.
class RulesEntryTest : public ControllerFixture {
  public:
    void SetUp() override {
        makeBattle(Json::parse(R"({
          "a": {"field": {"1": {"id": "mine"}}, "hand": {"0": {"card": "spell_bolt", "id": "bolt"},
                "1": {"id": "imp"}},
                "champion": {"set": {"manaCurrent": 10, "skillCurrent": 5}}},
          "b": {"field": {"1": {"id": "theirs"}}}})"));
        attach();
        // The flow stays out of the way: these tests look at the rules steps alone.
        controller.SetBattleState(BattleState::STATE_GAME_OVER);
    }
    // Looks the card up on each call: SetUp builds a new battle, so a reference kept from before
    // it would point at a card of the old one.
    CardInstanceSpell& bolt() { return board.card<CardInstanceSpell>("aH0"); }
    CardInstanceAttack& ally(const std::string& slot) {
        return board.card<CardInstanceAttack>(slot);
    }
    // Runs the cast step as the move path does, without kicking the queue.
    void cast(const std::string& targetSlot) {
        // The card goes first and the target slot second. An empty targetSlot leaves the card as
        // the only parameter, which is how a cast without a target is made.
        GameParameters parameters{board.slot("aH0")->card};
        if (!targetSlot.empty())
            parameters.emplace_back(board.slot(targetSlot));
        // The step runs at once, but the actions it queues stay in the battle, where the tests
        // read them.
        GameEngine::ExecuteAction(controller, ActionType::POWER_CARD, board.a->user.get(),
                                  *board.battle, &parameters);
    }
};

TEST_F(RulesEntryTest, EveryStepHasItsCommandClass) {
    struct Case {
        ActionType action;
        // A plain function pointer is enough, because the checkers capture nothing.
        bool (*is)(const AbstractGameCommand*);
    };
    auto none = [](const AbstractGameCommand* c) { return c == nullptr; };
    // The rows with none expect a null command: two named steps without a class, and the numbers
    // 15 and -1 cast to ActionType, which must be answered with null as well.
    const Case cases[] = {
        {ActionType::END_TURN,
         [](const AbstractGameCommand* c) { return !!dynamic_cast<const EndTurnGameCommand*>(c); }},
        {ActionType::ATTACK,
         [](const AbstractGameCommand* c) { return !!dynamic_cast<const AttackGameCommand*>(c); }},
        {ActionType::ATTACK_START,
         [](const AbstractGameCommand* c) {
             return !!dynamic_cast<const AttackStartGameCommand*>(c);
         }},
        {ActionType::POWER_CARD,
         [](const AbstractGameCommand* c) { return !!dynamic_cast<const PowerCardCommand*>(c); }},
        {ActionType::GAME_START,
         [](const AbstractGameCommand* c) { return !!dynamic_cast<const GameStartCommand*>(c); }},
        {ActionType::PLAY_OPPONENT_TURN, none},
        {ActionType::CHEAT, none},
        {static_cast<ActionType>(15), none},
        {static_cast<ActionType>(-1), none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        auto command = GameCommandFactory::GetCommand(c.action, controller);
        // A dynamic_cast of a null pointer gives null, so a command that is not made fails its own
        // row and the loop goes on.
        EXPECT_TRUE(c.is(command.get()));
    }
}

TEST_F(RulesEntryTest, SorceryRefusals) {
    struct Case {
        const char* name;
        // Takes the test as an argument because the table is built once, while the board it
        // changes is rebuilt for each case.
        std::function<void(RulesEntryTest&)> arrange;
        std::string target;
        const char* warning;  // none: the cast goes ahead
    };
    const char* kMissing =
        "Missing parameters when trying to execute spell. Either spell or the card slot are "
        "null, or both.";
    const char* kSilenced = "Champion is silenced and cannot execute spells.";
    const char* kVeiled = "Attempted to use a spell over a veiled card, not allowed.";
    const char* kStealth = "Attempted to use a spell over an enemy stealthed card, not allowed.";
    const char* kMana = "Champion does not have enough mana to execute spell.";
    const char* kBlood = "Champion does not have enough blood to execute spell.";
    auto noop = [](RulesEntryTest&) {};
    // Blood is checked against skillCurrent: a cost of 5 against 5 goes ahead and 6 is refused.
    // The last two rows break several rules at once, and the one warning they expect fixes the
    // order of the checks: silence, then the target, then the costs.
    const std::vector<Case> cases = {
        {"no target slot", noop, "", kMissing},
        {"plain cast", noop, "bF1", nullptr},
        {"silenced champion", [](RulesEntryTest& t) { t.board.a->champion()->silenced = true; },
         "bF1", kSilenced},
        {"own veiled ally", [](RulesEntryTest& t) { t.ally("aF1").veiled = true; }, "aF1", kVeiled},
        {"enemy veiled ally", [](RulesEntryTest& t) { t.ally("bF1").veiled = true; }, "bF1",
         kVeiled},
        {"enemy stealthed ally", [](RulesEntryTest& t) { t.ally("bF1").stealth = true; }, "bF1",
         kStealth},
        {"own stealthed ally", [](RulesEntryTest& t) { t.ally("aF1").stealth = true; }, "aF1",
         nullptr},
        {"auto-target over a veiled enemy",
         [](RulesEntryTest& t) {
             t.ally("bF1").veiled = true;
             // The flag belongs to the card's definition, not to the instance in the hand. With it
             // set, the veil on the target no longer stops the cast.
             dynamic_cast<CastableCard&>(*t.bolt().card).autoTarget = true;
         },
         "bF1", nullptr},
        {"free sorcery", [](RulesEntryTest& t) { t.bolt().manaCost = 0; }, "bF1", nullptr},
        {"sorcery with a blood cost", [](RulesEntryTest& t) { t.bolt().bloodCost = 5; }, "bF1",
         nullptr},
        {"too little mana", [](RulesEntryTest& t) { t.bolt().manaCost = 11; }, "bF1", kMana},
        {"too little blood", [](RulesEntryTest& t) { t.bolt().bloodCost = 6; }, "bF1", kBlood},
        {"silence checked before the target and the costs",
         [](RulesEntryTest& t) {
             t.board.a->champion()->silenced = true;
             t.ally("bF1").veiled = true;
             t.bolt().manaCost = 50;
         },
         "bF1", kSilenced},
        {"the target checked before the costs",
         [](RulesEntryTest& t) {
             t.ally("bF1").stealth = true;
             t.bolt().manaCost = 50;
         },
         "bF1", kStealth},
    };
    const char* all[] = {kMissing, kSilenced, kVeiled, kStealth, kMana, kBlood};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for the whole test. It must run again before
        // arrange, which changes the new board.
        SetUp();
        c.arrange(*this);
        const int manaBefore = board.a->champion()->manaCurrent;
        // Capture starts after the board is built and arranged, so only messages from the cast
        // count.
        engine::LogCapture log;
        cast(c.target);
        // All six warnings are looked for each time, so a refusal must log its own and none of the
        // others. The test of c.warning comes first because a std::string cannot be built from a
        // null pointer.
        for (const char* warning : all)
            EXPECT_EQ(log.contains(warning), c.warning && std::string(c.warning) == warning)
                << warning;
        if (c.warning) {
            // A refusal must come before anything is queued; otherwise a cost could be paid for a
            // spell that is not cast.
            EXPECT_TRUE(board.battle->actions.empty());
            continue;
        }
        // Each cost above 0 is paid before the cast.
        std::vector<std::string> expected;
        if (bolt().manaCost > 0)
            expected.push_back("ActionManaDrain");
        if (bolt().bloodCost > 0)
            expected.push_back("ActionSkillDrain");
        expected.push_back("ActionCastSpell");
        std::vector<std::string> queued;
        // Actions of other kinds are passed over, so the comparison covers the two drains and the
        // cast and their order.
        for (const auto& action : board.battle->actions) {
            if (dynamic_cast<const ActionManaDrain*>(action.get()))
                queued.push_back("ActionManaDrain");
            else if (dynamic_cast<const ActionSkillDrain*>(action.get()))
                queued.push_back("ActionSkillDrain");
            else if (dynamic_cast<const ActionCastSpell*>(action.get()))
                queued.push_back("ActionCastSpell");
        }
        EXPECT_EQ(queued, expected);
        // The mana is unchanged even when a drain is queued, because the drain takes effect only
        // when the queue runs.
        EXPECT_EQ(board.a->champion()->manaCurrent, manaBefore);
    }
}

TEST_F(RulesEntryTest, CastTakesTheSpellFromTheCastersHand) {
    engine::LogCapture log;
    // A spell that is not in the hand of the user of turn is no spell to cast.
    auto stranger = board.slot("aH0")->card->DeepClone();
    // The new id makes the copy a card that the hand does not hold, though it is otherwise the
    // same spell.
    stranger->id = "elsewhere";
    // The target slot is a valid one, so the warning can only come from the spell.
    GameService::ExecuteSpell(controller, *board.battle, stranger, board.slot("bF1"), nullptr);
    EXPECT_TRUE(log.contains("Missing parameters when trying to execute spell."));
}

TEST_F(RulesEntryTest, AFinishedBattleTakesNoStep) {
    board.battle->gameOver = true;
    engine::LogCapture log;
    // A cast without a target logs the missing-parameters warning in a running battle. Its absence
    // here shows that the step ended before it looked at its parameters.
    cast("");
    EXPECT_FALSE(log.contains("Missing parameters"));
}

TEST_F(RulesEntryTest, SummonOntoAnOccupiedSlotIsRefusedUnlessTheAllyConsumes) {
    struct Case {
        const char* name;
        std::string target;
        bool consumes;
        bool refused;
    };
    // aF1 holds side a's ally from SetUp and aF2 is empty. The first two rows differ only in the
    // consuming ability, so that alone decides whether the occupied slot is accepted.
    const Case cases[] = {{"occupied", "aF1", false, true},
                          {"occupied, consuming ally", "aF1", true, false},
                          {"empty", "aF2", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Emptied after SetUp, so that entries found at the end come from the summon.
        screen.mana.clear();
        // The ability is attached to the card in aH1, the one about to be summoned, not to the
        // ally already in the slot.
        if (c.consumes)
            fixture::makeAbility(board, Json::parse(R"({"name": "Feast", "templateName": "HEAL",
                "executionTime": "CONSUME", "target": {"objects": ["ALLY"], "targetArea": "SINGLE"}})"),
                                 "aH1");
        engine::LogCapture log;
        GameService::SummonAlly(controller, *board.battle, board.slot("aH1")->card,
                                board.slot(c.target), nullptr, nullptr);
        EXPECT_EQ(log.contains("SUMMON: Target Slot not empty!"), c.refused);
        // A refused summon does not kick the queue, so the view is not synchronised either.
        EXPECT_EQ(screen.mana.empty(), c.refused);
    }
}

}  // namespace
}  // namespace qm::flowtest
