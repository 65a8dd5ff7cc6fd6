// The summon step: which triggers its arrival queues, in which order and on which field, and when
// it refuses; then a paid summon played through the real queue and playback.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/actions/action_consume.h"
#include "battle/flow/actions/action_play_vfx.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/commands/summon_card_command.h"
#include "battle/flow/commands/summon_command.h"
#include "battle/flow/commands/wait_for_card_details_command.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/rules_fixture.h"
#include "battle/rules/handlers/summon_handler.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// Lets a case drive a summon on a fixture board and read back, as plain strings, what it left in
// the controller's queue, so an expected order is a list of words.
struct Step : fixture::ControllerBattle {
    using ControllerBattle::ControllerBattle;
    GameUser* owner() const { return board.a; }
    // The waiting commands as "TIME:owner|enemy" (field runs), "slot:TIME", "summon", "consume",
    // "vfx" and "wait"; playback steps left out.
    std::vector<std::string> queued() const {
        // A run stores its side relative to the turn, so it is compared with the owner's own
        // standing: if the owner is not on turn, a run with isUserOfTurn false matches and reads
        // ":owner".
        const bool ownerOfTurn = board.battle->IsUserOfTurn(*owner());
        std::vector<std::string> out;
        // Walks the queue front to back, so the strings keep execution order. An added action that
        // is not a consume reads "vfx", and a command of an unlisted type appears under its
        // ToString, so an unexpected one fails the comparison instead of vanishing.
        for (const auto& c : controller.serviceHandler.queue()) {
            if (auto* run = dynamic_cast<RunAbilityCommand*>(c.get()))
                out.push_back(std::string(enumName(run->executionTime)) +
                              (run->isUserOfTurn == ownerOfTurn ? ":owner" : ":enemy"));
            else if (auto* slot = dynamic_cast<RunCardSlotAbilitiesCommand*>(c.get()))
                out.push_back("slot:" + std::string(enumName(slot->executionTime)));
            else if (dynamic_cast<SummonCardCommand*>(c.get()))
                out.push_back("summon");
            else if (auto* add = dynamic_cast<AddActionCommand*>(c.get()))
                out.push_back(dynamic_cast<ActionConsume*>(add->action.get()) ? "consume" : "vfx");
            else if (dynamic_cast<WaitForCardDetailsCommand*>(c.get()))
                out.push_back("wait");
            else if (!dynamic_cast<ExecuteBattleActionsCommand*>(c.get()))
                out.push_back(c->ToString());
        }
        return out;
    }
};

// Expected in every order case, however the ally arrives; the friendly run comes before the enemy
// one.
const std::vector<std::string> kEnter = {"ALLY_ENTER_FRIENDLY:owner", "ALLY_ENTER_ENEMY:enemy"};
// Follows kEnter in all order cases but REBIRTH.
const std::vector<std::string> kPlayedEnter = {"ALLY_ENTER_PLAYED_FRIENDLY:owner",
                                               "ALLY_ENTER_PLAYED_ENEMY:enemy"};
// Expected only when the ally is played from the hand; both friendly runs precede both enemy runs.
const std::vector<std::string> kCardPlayed = {"CARD_PLAYED_FRIENDLY:owner",
                                              "ALLY_PLAYED_FRIENDLY:owner",
                                              "CARD_PLAYED_ENEMY:enemy", "ALLY_PLAYED_ENEMY:enemy"};

// Concatenates the parts in the order given, so each expected list can mix the shared groups with
// steps of its own.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each case gets a fresh board, starts one summon by hand or by ability, and compares the whole
// waiting queue. The engine is not stepped here, so the test sees what was queued, not its
// effects.
TEST(SummonCommand, TriggerOrderCases) {
    struct Case {
        const char* name;
        bool played;               // from the hand by its owner, else by an ability
        const char* templateName;  // of the summoning ability
        bool occupied;             // the target slot holds a card
        // When true, the card gets an attached ability with execution time CONSUME before it is
        // played.
        bool consumes;
        const char* animation;  // the ability's special animation
        // The complete queue in order; a missing, extra or swapped step fails the case.
        std::vector<std::string> want;
    };
    // The consuming case expects "consume" where the others have "summon", and its CONSUME and
    // CONSUMED slot runs come before PLAY and CREATE. The CARD_PLAYED group stays after the slot
    // runs, and "wait" closes each list.
    const std::vector<Case> cases = {
        {"an ally played from the hand", true, nullptr, false, false, "",
         join({{"summon"},
               kEnter,
               kPlayedEnter,
               {"slot:PLAY", "slot:CREATE"},
               kCardPlayed,
               {"wait"}})},
        {"an ally summoned by an ability: enter triggers and CREATE only", false, "REBIRTH", false,
         false, "", join({{"summon"}, kEnter, {"slot:CREATE", "wait"}})},
        {"a SUMMON ability also runs the played-enter triggers and PLAY", false, "SUMMON", false,
         false, "", join({{"summon"}, kEnter, kPlayedEnter, {"slot:PLAY", "slot:CREATE", "wait"}})},
        {"a TRANSFORM ability does the same and plays no animation of its own", false, "TRANSFORM",
         false, false, "FX_Transform",
         join({{"summon"}, kEnter, kPlayedEnter, {"slot:PLAY", "slot:CREATE", "wait"}})},
        {"a special animation plays before the summon", false, "SUMMON", false, false, "FX_Summon",
         join({{"vfx", "summon"}, kEnter, kPlayedEnter, {"slot:PLAY", "slot:CREATE", "wait"}})},
        {"a consuming ally on an occupied slot", true, nullptr, true, true, "",
         join({{"consume"},
               kEnter,
               kPlayedEnter,
               {"slot:CONSUME", "slot:CONSUMED", "slot:PLAY", "slot:CREATE"},
               kCardPlayed,
               {"wait"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each side starts with one card on the field, "mate" and "foe", while the arriving "new"
        // is still in the hand.
        Json spec =
            Json::parse(R"({"a": {"field": {"1": {"id": "mate"}}, "hand": {"0": {"id": "new"}}},
                                     "b": {"field": {"1": {"id": "foe"}}}})");
        // Field index 2 is the slot read below as aF2, the target of the summon.
        if (c.occupied)
            spec["a"]["field"]["2"] = {{"id", "old"}};
        Step s(spec);
        const CardInstancePtr card = s.board.slot("aH0")->card;
        if (c.consumes)
            card->AddAttachedAbility(fixture::makeAbility(
                s.board,
                {{"name", "Devour"}, {"templateName", "DAMAGE"}, {"executionTime", "CONSUME"}},
                "aH0", false));
        const CardSlotPtr target = s.board.slot("aF2");
        // Taken before the step runs, so it can serve as the reference for the target limit of the
        // field runs.
        const std::vector<std::string> before = s.board.battle->getCardIdsInPlay();
        if (c.played) {
            SummonCommand step;
            // The false means mana and blood are not paid, so the order cases need no champion
            // values.
            const GameParameters parameters{card, target, false};
            step.DoCommand(s.controller, nullptr, *s.board.battle, &parameters);
            EXPECT_TRUE(card->summonedByUser);
        } else {
            const auto ability = fixture::makeAbility(s.board,
                                                      {{"name", "Call"},
                                                       {"templateName", c.templateName},
                                                       {"executionTime", "CREATE"},
                                                       {"specialAnimation", c.animation}},
                                                      "aF1");
            // The last argument comes from the handler, as the ability's template decides whether
            // PLAY is forced: the SUMMON and TRANSFORM cases expect slot:PLAY, the REBIRTH case
            // does not.
            EXPECT_TRUE(s.controller.summonAllyCard(
                s.board.a, card, target, ability,
                SummonHandler::shouldForceExecutionOfPlayTime(*ability)));
            EXPECT_FALSE(card->summonedByUser);
        }
        EXPECT_EQ(s.queued(), c.want);
        // Every field run is limited to the cards in play when the step began.
        for (const auto& command : s.controller.serviceHandler.queue())
            if (auto* run = dynamic_cast<RunAbilityCommand*>(command.get())) {
                // Must be an ASSERT, since the next check dereferences the pointer; a null here
                // ends the whole test, later cases included.
                ASSERT_NE(run->onlyForTargets, nullptr);
                EXPECT_EQ(*run->onlyForTargets, before);
                // States the point of the limit: the arriving ally is not among the targets, so
                // the field runs of its own arrival do not include it.
                EXPECT_EQ(std::count(before.begin(), before.end(), "new"), 0);
            }
    }
}

// A refusal is checked from two sides: nothing may be left in the queue, and the matching warning
// must be in the log.
TEST(SummonCommand, RefusalCases) {
    struct Case {
        const char* name;
        // Becomes the "set" object of the summoning side's champion.
        Json champion;
        bool takeMana;
        // Looked for as a part of a log line, not as the whole line.
        const char* warning;  // none: the summon is queued
    };
    // The ally costs 4 mana and 2 blood, and blood is read from skillCurrent. Mana 3 fails despite
    // skill 9, and skill 1 fails despite mana 9, so each cost is checked alone; exactly 4 and 2
    // pass. The cornered case refuses even with payment off.
    const std::vector<Case> cases = {
        {"a cornered champion cannot play allies",
         {{"cornered", true}, {"manaCurrent", 9}},
         false,
         "Champion cornered can't play allies"},
        {"too little mana", {{"manaCurrent", 3}, {"skillCurrent", 9}}, true, "Not Enough mana!"},
        {"too little blood",
         {{"manaCurrent", 9}, {"skillCurrent", 1}},
         true,
         "Champion does not have enough blood to play the ally."},
        {"costs are not checked when not paid",
         {{"manaCurrent", 0}, {"skillCurrent", 0}},
         false,
         nullptr},
        {"enough of both", {{"manaCurrent", 4}, {"skillCurrent", 2}}, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json spec = Json::parse(
            R"({"a": {"hand": {"0": {"card": "ally_ogre", "id": "new",
                                     "set": {"manaCost": 4, "bloodCost": 2}}}}})");
        // Has to be in the spec before Step is built, because the board is made from it there.
        spec["a"]["champion"]["set"] = c.champion;
        Step s(spec);
        // Opened before DoCommand, so the warning logged during the call is captured.
        engine::LogCapture log;
        SummonCommand step;
        const GameParameters parameters{s.board.slot("aH0")->card, s.board.slot("aF2"), c.takeMana};
        step.DoCommand(s.controller, nullptr, *s.board.battle, &parameters);
        const auto lines = log.lines();
        if (c.warning) {
            EXPECT_TRUE(s.queued().empty());
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(c.warning) != std::string::npos;
            }));
        } else {
            // Only the first entry is compared, as TriggerOrderCases covers the rest of the order.
            // The emptiness check must stop the test first, since front() on an empty vector is
            // undefined.
            const auto q = s.queued();
            ASSERT_FALSE(q.empty());
            EXPECT_EQ(q.front(), "summon");
        }
    }
}

// Runs the queued commands to the end and checks the resulting state instead of the queue.
TEST(SummonCommand, PaidSummonPlaysThroughTheQueue) {
    Step s(Json::parse(R"({"a": {"hand": {"0": {"card": "ally_ogre", "id": "new",
                                                "set": {"manaCost": 4, "bloodCost": 2}}},
                                 "champion": {"set": {"manaCurrent": 6, "skillCurrent": 3}}}})"));
    // Set before the step, so commands that need a host for their tasks find one.
    s.screen.setTaskHost(s.host);
    const CardInstancePtr card = s.board.slot("aH0")->card;
    SummonCommand step;
    const GameParameters parameters{card, s.board.slot("aF2"), true};
    step.DoCommand(s.controller, nullptr, *s.board.battle, &parameters);
    // Stops as soon as the queue is idle. The cap of 2000 frames, about 33 seconds of game time,
    // keeps a stuck command from hanging the test; the idle check after the loop then reports it.
    for (int i = 0; i < 2000 && !s.controller.serviceHandler.IsIdle(); ++i)
        s.world.engine.step(1.0 / 60);
    EXPECT_TRUE(s.controller.serviceHandler.IsIdle());
    // Compares pointers: the slot must hold the very instance that was in the hand, not a copy.
    EXPECT_EQ(s.board.slot("aF2")->card, card);
    EXPECT_TRUE(card->inPlay);
    EXPECT_EQ(s.board.a->getHandSlotIndex(card.get()), -1);
    // 6 mana less the cost of 4 leaves 2; below, 3 blood less 2 leaves 1.
    EXPECT_EQ(s.board.a->champion()->manaCurrent, 2);
    EXPECT_EQ(s.board.a->champion()->skillCurrent, 1);
    EXPECT_EQ(s.board.a->lastPlayed->card, card);
}

}  // namespace
}  // namespace qm
