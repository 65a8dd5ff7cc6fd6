// Equipment and relic uses on the controller's battle: the well at the end of a turn, the faults
// a use refuses in their order, the paths a use takes (at once, or shown with its tooltip) and
// what each use costs.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/actions/action_end_turn.h"
#include "battle/flow/actions/action_fill_relic_well.h"
#include "battle/flow/actions/action_reactivate_equipment.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/activate_equipment_command.h"
#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/flow/commands/end_turn_game_command.h"
#include "battle/flow/game_engine.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/battle_config.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// The other side holds one unit on field slot 2, which gives the reactivation test an occupied
// slot that is not an equipment.
const Json kBoard = Json::parse(R"({"b": {"field": {"2": {"card": "ally_ogre", "id": "foe"}}}})");

struct Battle : fixture::ControllerBattle {
    using ControllerBattle::ControllerBattle;
    Battle() : ControllerBattle(kBoard) {}

    // Makes it the turn of the local player's side or of the other side.
    void turnOf(bool localSide) {
        GameUser* local = board.battle->GetPlayer();
        const bool challengerIsLocal = local == board.battle->challenger.get();
        // The two flags agree exactly when the challenger should be on turn. If the local side is
        // the challenged one and localSide is false, both are false and the turn goes to the
        // challenger, the other side.
        board.battle->turn = challengerIsLocal == localSide ? Turn::CHALLENGER : Turn::CHALLENGED;
    }
    // The helpers below follow the current turn, so call turnOf first; afterwards they would
    // return the other side's champion and cards.
    GameUser* ofTurn() const { return board.battle->GetUserOfTurn(); }
    CardInstanceChampion& champion() const { return *ofTurn()->champion(); }
    // The held card of the user of turn: its first unlocked equipment, or the relic "Horn".
    std::shared_ptr<EquipmentInstance> equipment() const {
        return champion().equipmentInstances.front();
    }
    std::shared_ptr<RelicInstance> relic() const { return champion().relicInstances.back(); }
    CardSlotPtr enemyChampionSlot() const { return board.battle->GetEnemyOfTurn()->slots[0]; }

    // Acts as the user of turn. The parameters are a copy owned by this call, and the engine is
    // handed a pointer to it.
    void use(ActionType step, GameParameters parameters) {
        GameEngine::ExecuteAction(controller, step, ofTurn()->user.get(), *board.battle,
                                  &parameters);
    }
};

TEST(RelicWellTest, EndOfTurnPoursUnspentManaIntoTheWellUpToItsMaximum) {
    struct Case {
        int mana, well, maxWell, wantWell;
    };
    // The well becomes the smaller of mana plus well and the maximum: 3 + 8 = 11 is cut to 10, and
    // 2 + 3 = 5 fits. A maximum of 0 empties the well, so 4 + 1 ends at 0 and the 1 already there
    // is lost too.
    const Case cases[] = {{3, 8, 10, 10}, {2, 3, 10, 5}, {0, 6, 10, 6}, {4, 1, 0, 0}};
    for (const Case& c : cases) {
        Battle battle;
        battle.board.battle->config = std::make_shared<BattleConfig>(
            fromJson<BattleConfig>(Json{{"_manaBehaviour", {{"maxRelicWell", c.maxWell}}}}));
        auto& champion = battle.champion();
        champion.manaCurrent = c.mana;
        champion.relicWell = c.well;
        // Drops whatever the board queued while it was built, so that indexes 0 and 1 below are
        // the command's own actions.
        battle.board.battle->actions.clear();

        EndTurnGameCommand().DoCommand(battle.controller, nullptr, *battle.board.battle, nullptr);

        auto& actions = battle.board.battle->actions;
        ASSERT_EQ(actions.size(), 2u);
        auto* fill = dynamic_cast<ActionFillRelicWell*>(actions[0].get());
        ASSERT_NE(fill, nullptr);
        EXPECT_NE(dynamic_cast<ActionEndTurn*>(actions[1].get()), nullptr);
        // The command only queued the fill; mana and well change when the action starts.
        fill->StartAction();
        EXPECT_EQ(champion.relicWell, c.wantWell) << c.mana << " + " << c.well;
        // The mana is spent in full even when the well overflows, as in the first case, where 1 of
        // the 3 points is lost.
        EXPECT_EQ(champion.manaCurrent, 0);
    }
}

TEST(EquipmentRelicCommandTest, EachFaultIsWarnedInItsOrderAndStopsTheUse) {
    // NONE passes an id that the champion does not hold, and NOT_A_SLOT passes a bool where the
    // slot belongs. An empty list passes no parameters at all.
    enum class Param { NONE, ID, SLOT, NOT_A_SLOT };
    struct Case {
        const char* name;
        ActionType step;
        std::vector<Param> parameters;
        bool emptyId;
        bool rust;
        const char* warning;  // none: the use is queued
    };
    // Rows with two faults fix the order of the checks: the one warning expected is that of the
    // earlier check. For equipment this gives parameter count, empty id, rust, then slot. The last
    // row shows that rust does not stop a relic.
    const Case cases[] = {
        {"no parameters",
         ActionType::ACTIVATE_EQUIPMENT,
         {},
         false,
         false,
         "Insufficient parameters received when executing equipment action."},
        {"id only",
         ActionType::ACTIVATE_EQUIPMENT,
         {Param::ID},
         false,
         false,
         "Insufficient parameters received when executing equipment action."},
        {"empty id before rust",
         ActionType::ACTIVATE_EQUIPMENT,
         {Param::ID, Param::SLOT},
         true,
         true,
         "The equipment id was not received when executing equipment action."},
        {"rust before the slot",
         ActionType::ACTIVATE_EQUIPMENT,
         {Param::ID, Param::NOT_A_SLOT},
         false,
         true,
         "Champion is Rust! He cannot use any equipments."},
        {"no slot",
         ActionType::ACTIVATE_EQUIPMENT,
         {Param::ID, Param::NOT_A_SLOT},
         false,
         false,
         "Target card slot was not received when executing equipment action."},
        {"not held",
         ActionType::ACTIVATE_EQUIPMENT,
         {Param::NONE, Param::SLOT},
         false,
         false,
         "The EquipmentInstance was not found!"},
        {"equipment",
         ActionType::ACTIVATE_EQUIPMENT,
         {Param::ID, Param::SLOT},
         false,
         false,
         nullptr},
        {"relic id only",
         ActionType::ACTIVATE_RELIC,
         {Param::ID},
         false,
         false,
         "Insufficient parameters received when executing relic action."},
        {"relic without slot",
         ActionType::ACTIVATE_RELIC,
         {Param::ID, Param::NOT_A_SLOT},
         false,
         false,
         "Target card slot was not received when executing relic action."},
        {"relic of a rust champion",
         ActionType::ACTIVATE_RELIC,
         {Param::ID, Param::SLOT},
         false,
         true,
         nullptr},
    };
    for (const Case& c : cases) {
        Battle battle;
        battle.champion().rust = c.rust;
        const bool relic = c.step == ActionType::ACTIVATE_RELIC;
        // An empty id wins over both kinds of card; otherwise the id is that of the card the step
        // uses.
        const std::string id = c.emptyId ? "" : relic ? battle.relic()->id : battle.equipment()->id;
        GameParameters parameters;
        for (Param p : c.parameters) {
            if (p == Param::ID)
                parameters.emplace_back(id);
            else if (p == Param::NONE)
                parameters.emplace_back(std::string("someone-elses"));
            else if (p == Param::SLOT)
                parameters.emplace_back(battle.enemyChampionSlot());
            else
                parameters.emplace_back(true);
        }
        battle.board.battle->actions.clear();
        // Left over from an earlier use, as it were: the list must be empty afterwards whether the
        // use is refused or queued.
        battle.board.battle->affectedTargets.push_back(battle.enemyChampionSlot());
        engine::LogCapture log;

        battle.use(c.step, parameters);

        EXPECT_TRUE(battle.board.battle->affectedTargets.empty()) << c.name;
        if (c.warning) {
            EXPECT_TRUE(log.contains(c.warning)) << c.name;
            EXPECT_TRUE(battle.board.battle->actions.empty()) << c.name;
        } else {
            // Nothing plays the queue in this test, so an accepted use is seen as exactly one
            // waiting action, told apart by its description and id.
            ASSERT_EQ(battle.board.battle->actions.size(), 1u) << c.name;
            EXPECT_EQ(
                describeAction(battle.board.battle->actions.front().get()),
                std::string(relic ? "ActionActivateRelic(" : "ActionRunEquipment(") + id + ")")
                << c.name;
        }
    }
}

// The screen's equipment calls, in order.
std::vector<std::string> equipmentCalls(const HeadlessBattleScreen& screen) {
    std::vector<std::string> out;
    // Relic uses are caught as well, since their tooltips go through the same equipment calls of
    // the screen.
    for (const auto& call : screen.calls)
        if (call.find("Equipment") != std::string::npos)
            out.push_back(call);
    return out;
}

TEST(EquipmentRelicUseTest, UsesRunOnEveryPathAndOnlyTheOwnTurnSkipsTheTooltip) {
    struct Case {
        const char* name;
        ActionType step;
        bool localTurn;
        bool autoplay;
        bool iconMissing;
        bool runs;
        bool shown;
    };
    // The tooltip is skipped only when the local side is on turn without autoplay. A missing icon
    // stops an enemy's equipment altogether, while an enemy's relic still runs, just without its
    // tooltip.
    const Case cases[] = {
        {"own equipment", ActionType::ACTIVATE_EQUIPMENT, true, false, false, true, false},
        {"enemy's equipment", ActionType::ACTIVATE_EQUIPMENT, false, false, false, true, true},
        {"own equipment under autoplay", ActionType::ACTIVATE_EQUIPMENT, true, true, false, true,
         true},
        {"enemy's equipment without icon", ActionType::ACTIVATE_EQUIPMENT, false, false, true,
         false, false},
        {"own relic", ActionType::ACTIVATE_RELIC, true, false, false, true, false},
        {"enemy's relic", ActionType::ACTIVATE_RELIC, false, false, false, true, true},
        {"enemy's relic without icon", ActionType::ACTIVATE_RELIC, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        Battle battle;
        battle.turnOf(c.localTurn);
        battle.screen.autoplay = c.autoplay;
        // Differs from the -1 expected of an equipment that did not run, so lastTurnActivated
        // tells the two outcomes apart.
        battle.board.battle->actualTurn = 4;
        const bool relic = c.step == ActionType::ACTIVATE_RELIC;
        auto& champion = battle.champion();
        champion.skillCurrent = 5;
        champion.relicWell = 5;
        // Both cards are held from before the use, so the checks below read the same objects the
        // use worked on.
        auto equipment = battle.equipment();
        auto horn = battle.relic();
        horn->manaCost = 2;
        horn->durability = 3;
        const std::string id = relic ? horn->id : equipment->id;
        if (c.iconMissing)
            battle.screen.missingEquipmentImages.push_back(id);
        const CardSlotPtr target = battle.enemyChampionSlot();
        engine::LogCapture log;

        battle.use(c.step, {id, target});
        // The use is only queued until here; playQueue hosts the tasks and steps frames, and fails
        // the case if the queue never becomes idle.
        ASSERT_TRUE(battle.playQueue()) << c.name;

        if (relic) {
            // A relic that runs takes its cost of 2 from the well, 5 - 2 = 3, and one point of
            // durability, 3 - 1 = 2.
            EXPECT_EQ(champion.relicWell, c.runs ? 3 : 5) << c.name;
            EXPECT_EQ(horn->durability, c.runs ? 2 : 3) << c.name;
        } else {
            // An equipment is paid from skillCurrent instead of the well, and remembers the turn
            // it ran on.
            EXPECT_EQ(champion.skillCurrent, c.runs ? 5 - equipment->bloodCost : 5) << c.name;
            EXPECT_EQ(equipment->lastTurnActivated, c.runs ? 4 : -1) << c.name;
        }
        // A use that runs leaves one entry in the battle's log, and a stopped one leaves none.
        EXPECT_EQ(battle.board.battle->log.logs.size(), c.runs ? 1u : 0u) << c.name;
        const std::string tooltip = "view(" + id + ")";
        const bool localUser = battle.ofTurn() == battle.board.battle->GetPlayer();
        // The whole tooltip sequence in the order of the calls, from fetching the image to hiding
        // the details. The side name follows the user of turn, so the autoplay case expects
        // "player", yet the tooltip is on the right in both shown equipment cases.
        const std::vector<std::string> shown = {
            "GetEquipmentImage(" + id + "," + (localUser ? "player" : "opponent") + ")",
            "showEquipmentDetails(" + std::to_string(battle.ofTurn()->userId()) + "," + id +
                ",right)",
            "zoomEquipmentTooltip(" + tooltip + ")",
            "flyEquipmentTooltip(" + tooltip + "," + target->id.value_or("") + ")",
            "fadeOutEquipmentTooltip(" + tooltip + ")",
            "hideEquipmentDetails(" + tooltip + ")"};
        if (c.shown) {
            EXPECT_EQ(equipmentCalls(battle.screen), shown) << c.name;
        } else if (!c.iconMissing) {
            // Cases without an icon are not held to an empty call list; the state checks above and
            // the warning below cover them.
            EXPECT_TRUE(equipmentCalls(battle.screen).empty()) << c.name;
        }
        // Only the equipment path warns about the missing image; the relic without icon must stay
        // silent.
        EXPECT_EQ(log.contains("Equipment image not obtained, unable to run the equipment zoom."),
                  c.iconMissing && !relic)
            << c.name;
    }
}

TEST(EquipmentRelicUseTest, RelicWearsDownByOnePerUseAndTheWellStopsAtZero) {
    Battle battle;
    battle.turnOf(true);
    auto horn = battle.relic();
    // The cost of 4 is above the 3 in the well, yet the use is accepted and the well stops at 0
    // instead of -1. The second use starts from an empty well and still runs.
    horn->manaCost = 4;
    horn->durability = 2;
    battle.champion().relicWell = 3;
    // Both uses share one battle, so the durability goes 2, 1, 0 across the loop.
    for (int expected : {1, 0}) {
        battle.use(ActionType::ACTIVATE_RELIC, {horn->id, battle.enemyChampionSlot()});
        ASSERT_TRUE(battle.playQueue());
        EXPECT_EQ(horn->durability, expected);
        EXPECT_EQ(battle.champion().relicWell, 0);
    }
}

TEST(EquipmentRelicUseTest, ReactivationFreesOnlyAnEquipment) {
    Battle battle;
    auto equipment = battle.equipment();
    // Any value other than -1 would do: it marks the equipment as used, so the reset can be seen
    // at the end.
    equipment->lastTurnActivated = 3;
    const struct {
        CardSlotPtr slot;
        const char* warning;
    } cases[] = {{battle.board.battle->GetEquipmentSlotByCardId(equipment->id), nullptr},
                 {battle.board.slot("bF2"), "The target slot is not an equipment."},
                 {battle.board.slot("aF3"), "The target slot is null or empty"}};
    for (const auto& c : cases) {
        ASSERT_NE(c.slot, nullptr);
        ActionReactivateEquipment action(&battle.controller);
        // Init hands the action its target slot, so it has to come before StartAction.
        action.Init(0, nullptr, false, c.slot, battle.board.a, battle.board.b, nullptr);
        engine::LogCapture log;
        bool completed = false;
        action.OnActionCompleted.add([&completed](PlayableAction*) { completed = true; });
        action.StartAction();
        // A refused target must complete the action too; otherwise whatever waits for the
        // completion would be stuck.
        EXPECT_TRUE(completed);
        if (c.warning) {
            EXPECT_TRUE(log.contains(c.warning)) << c.warning;
        }
    }
    // Read once after all the cases: the first one frees the equipment, and the two refused ones
    // must leave it free.
    EXPECT_EQ(equipment->lastTurnActivated, -1);
}

}  // namespace
}  // namespace qm
