// The life cycle of ability instances over small boards: chance rolls, durations, stored and
// fresh targets, the death check after every target, attachment, and the death commands.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using LC = AbilityLifeCycleController;

// Base ability for most tests here: 2 to each enemy card at BEGIN_TURN, with equal costs so that
// no value has to be drawn. The keys of extra replace top-level keys as a whole, because update
// does not merge nested objects by default; an extra with its own "target" must therefore spell
// out the full target.
Json damage(const std::string& extra = "{}") {
    Json j = Json::parse(
        R"({"name": "Hit", "templateName": "DAMAGE", "executionTime": "BEGIN_TURN", "duration": 1,
        "costFrom": 2, "costTo": 2,
        "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "ALL"}})");
    j.update(Json::parse(extra));
    return j;
}

// Three enemy cards face one source card, so one full run of damage() leaves three
// ActionReduceHealth entries. The counts 3, 9 and 2 in the tests below all rest on this number.
const char* kBoard = R"({"a": {"field": {"1": {}}},
  "b": {"field": {"1": {"set": {"healthCurrent": 5}}, "2": {"set": {"healthCurrent": 5}}, "3": {"set": {"healthCurrent": 5}}}}})";

// Counts what is waiting in battle.actions. Entries that are not an AbilityAction make the cast
// give null and are passed over, so other kinds of action may sit in the list without upsetting
// the count.
int actionsOf(const GameInstance& battle, BattleActionKind kind) {
    int n = 0;
    for (const auto& a : battle.actions)
        if (auto* t = dynamic_cast<const AbilityAction*>(a.get()); t && t->kind == kind)
            ++n;
    return n;
}

// Runs the ability directly, without going through the command queue, with the owner of the source
// slot as the acting side. The result tells whether the battle ended, not whether the ability did
// anything: it stays false for a run that hits three targets and turns true in
// TheBattleEndingStopsTheRun.
bool run(fixture::Board& board, const AbilityInstancePtr& ability, ExecutionTime time,
         const std::string& source = "aF1") {
    GameUser* owner = board.ownerOf(source);
    return LC::RunThisAbility(*board.ctx, ability, time, *board.battle, owner,
                              board.battle->GetEnemy(owner), board.slot(source));
}

// The roll succeeds when the drawn number is below the probability: at 50, a draw of 49 runs and a
// draw of 50 does not. At 100 nothing is drawn. An ability that cannot run anyway, or has
// probability 0, still uses up a number, which matters because skipping that draw would shift the
// later numbers of the sequence.
TEST(AbilityLifeCycle, ChanceRolls) {
    const struct {
        const char* name;
        int probability;
        int duration, currentDuration;
        const char* restoreTime;
        std::vector<std::int32_t> serverInts;  // empty: local mode
        // Numbers generated locally. It is 0 for the cases with serverInts as well, since their
        // number is taken from the loaded list instead of being generated.
        int draws;
        bool runs;
    } cases[] = {
        {"certain: no draw", 100, 1, 1, "NONE", {}, 0, true},
        {"draw below the probability runs", 50, 1, 1, "NONE", {49}, 0, true},
        {"draw at the probability does not", 50, 1, 1, "NONE", {50}, 0, false},
        {"ineligible still draws", 50, 1, 0, "END_TURN", {}, 1, false},
        {"zero never runs but draws", 0, 1, 1, "NONE", {}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
        // Swaps in a generator that holds exactly one prepared integer, which fixes the outcome of
        // the roll. The two null pointers leave the other lists unset, as this test needs integers
        // alone.
        if (!c.serverInts.empty()) {
            board.ctx->rng = std::make_unique<RNGGenerator>(1, false);
            board.ctx->rng->loadRngAndUUIDsFrom(
                {std::make_shared<std::vector<std::int32_t>>(c.serverInts), nullptr, nullptr});
        }
        auto ability = fixture::makeAbility(
            board,
            damage(R"({"probability": )" + std::to_string(c.probability) + R"(, "restoreTime": ")" +
                   c.restoreTime + R"(", "duration": )" + std::to_string(c.duration) + "}"),
            "aF1");
        // Set after creation so that a case can part it from the full duration. The ineligible
        // case has duration 1 but 0 left, and its draw must not make it run.
        ability->currentDuration = c.currentDuration;
        EXPECT_FALSE(run(board, ability, ExecutionTime::BEGIN_TURN));
        EXPECT_EQ(board.ctx->rng->getGeneratedIntsCount(), c.draws);
        // The two modes read differently. Locally the count grows with each number drawn; with a
        // loaded list it must be back at 0, which shows that the one prepared integer was
        // consumed.
        EXPECT_EQ(board.ctx->rng->getIntsCount(), c.serverInts.empty() ? c.draws : 0);
        EXPECT_EQ(actionsOf(*board.battle, BattleActionKind::ActionReduceHealth), c.runs ? 3 : 0);
    }
}

// Each block builds its own board, because a run changes the ability's remaining duration and may
// take it off its card. The blocks differ in the flags that decide whether a trigger executes,
// merely counts down, restores or removes.
TEST(AbilityLifeCycle, DurationsAndRemoval) {
    {
        SCOPED_TRACE("not repeatable, duration 1: runs once and is removed with its copies");
        fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
        Json shield = damage(R"({"templateName": "SHIELD"})");
        auto ability = fixture::makeAbility(board, shield, "aF1");
        run(board, ability, ExecutionTime::BEGIN_TURN);
        EXPECT_EQ(ability->currentDuration, 0);
        // Removal works on two sides: the original goes from the source card by its id, and the
        // copies go from the targets by their reference id, which is the id of the original.
        EXPECT_EQ(board.card("aF1").GetAbilityInstanceById(ability->id), nullptr);
        EXPECT_EQ(board.card("bF2").GetAbilityInstanceByReferenceId(ability->id), nullptr);
        // The shield of 2 stays on the target although the copy that brought it is gone. Removing
        // a used-up ability is not the same as restoring it; the next block shows the effect being
        // taken back.
        EXPECT_EQ(board.card<CardInstanceAttack>("bF2").absorbCurrent, 2);
        EXPECT_TRUE(ability->lastExecutionDidSomething);
    }
    {
        SCOPED_TRACE("restorable: stays at 0, restores at its restore time, then goes");
        fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
        auto ability = fixture::makeAbility(
            board,
            damage(R"({"templateName": "TOUGH", "restorable": true, "restoreTime": "END_TURN"})"),
            "aF1");
        run(board, ability, ExecutionTime::BEGIN_TURN);
        EXPECT_EQ(ability->currentDuration, 0);
        EXPECT_EQ(board.card<CardInstanceAttack>("bF1").mitigateCurrent, 2);
        // With its duration at 0 the ability must still stay on the source, as it is needed again
        // at END_TURN to undo the effect. Dropping it here would leave the targets with their
        // mitigation for good.
        EXPECT_NE(board.card("aF1").GetAbilityInstanceById(ability->id), nullptr);
        const auto copies =
            board.card("bF1").getAttachedAbilitiesWithTemplate(AbilityTemplateName::TOUGH);
        ASSERT_EQ(copies.size(), 1u);
        // The link from copy to original. The END_TURN run below has to find the copies on the
        // targets, and this id is what ties them to the ability on aF1.
        EXPECT_EQ(copies[0]->refId, ability->id);
        // The same call with another time takes the other path: the mitigation of 2 goes back to
        // 0, and then both the original and its copies disappear.
        run(board, ability, ExecutionTime::END_TURN);
        EXPECT_EQ(board.card<CardInstanceAttack>("bF1").mitigateCurrent, 0);
        EXPECT_EQ(board.card("aF1").GetAbilityInstanceById(ability->id), nullptr);
        EXPECT_TRUE(
            board.card("bF1").getAttachedAbilitiesWithTemplate(AbilityTemplateName::TOUGH).empty());
    }
    {
        SCOPED_TRACE("repeatable and not attached: keeps its duration");
        fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
        auto ability =
            fixture::makeAbility(board, damage(R"({"repeatable": true, "duration": 3})"), "aF1");
        for (int turn = 0; turn < 3; ++turn)
            run(board, ability, ExecutionTime::BEGIN_TURN);
        EXPECT_EQ(ability->currentDuration, 3);
        // Three runs on three enemies give 9, since nothing empties the action list between the
        // runs. The duration of 3 is untouched, so a repeatable ability like this one is not used
        // up by running.
        EXPECT_EQ(actionsOf(*board.battle, BattleActionKind::ActionReduceHealth), 9);
    }
    {
        SCOPED_TRACE("later triggers of a used ability only count down");
        fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
        auto ability = fixture::makeAbility(board, damage(R"({"duration": 3})"), "aF1");
        run(board, ability, ExecutionTime::BEGIN_TURN);
        run(board, ability, ExecutionTime::BEGIN_TURN);
        // The first run acts and takes the duration from 3 to 2; the second takes it to 1 without
        // acting. That is why the action count below is still 3 and not 6.
        EXPECT_EQ(ability->currentDuration, 1);
        EXPECT_EQ(actionsOf(*board.battle, BattleActionKind::ActionReduceHealth), 3);
    }
    {
        SCOPED_TRACE("removable at its remove time, whatever its duration");
        fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
        auto ability = fixture::makeAbility(
            board, damage(R"({"removable": true, "removeTime": "END_TURN", "duration": 5})"),
            "aF1");
        // The ability's execution time is BEGIN_TURN, so this END_TURN call matches the remove
        // time alone. It goes at once, with all 5 of its duration left and without ever having
        // run.
        run(board, ability, ExecutionTime::END_TURN);
        EXPECT_EQ(board.card("aF1").GetAbilityInstanceById(ability->id), nullptr);
    }
}

// The enemy champion already stands at 0 health, but nothing has checked for that yet. The death
// check after the first target finds it and ends the battle, so the other two targets are not hit.
TEST(AbilityLifeCycle, TheBattleEndingStopsTheRun) {
    fixture::Board board = fixture::makeBoard(Json::parse(R"({"a": {"field": {"1": {}}},
      "b": {"champion": {"set": {"healthCurrent": 0}}, "field": {"1": {}, "2": {}, "3": {}}}})"));
    auto ability = fixture::makeAbility(board, damage(), "aF1");
    EXPECT_TRUE(run(board, ability, ExecutionTime::BEGIN_TURN));
    EXPECT_TRUE(board.battle->gameOver);
    EXPECT_EQ(actionsOf(*board.battle, BattleActionKind::ActionReduceHealth), 1);
    // The run breaks off before the countdown, so a duration of 1 stays 1 and the ability is not
    // removed.
    EXPECT_EQ(ability->currentDuration, 1);
}

TEST(AbilityLifeCycle, TargetsStoredFreshAndPassedOver) {
    fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
    auto ability =
        fixture::makeAbility(board, damage(R"({"duration": -1, "repeatable": true})"), "aF1");
    // An id that matches no card on the board. As no stored target can be found, fresh ones are
    // selected and added behind it; the stale id is kept, which is why the list ends up with four
    // entries for three real targets.
    ability->targetList = {"gone"};
    run(board, ability, ExecutionTime::BEGIN_TURN);
    EXPECT_EQ(ability->targetList, (std::vector<std::string>{"gone", "bF1c", "bF2c", "bF3c"}));
    // Stored targets are used again; a disabled copy on one of them is passed over.
    board.battle->actions.clear();
    // Puts a disabled copy on bF2 by hand. The next run then reaches bF1 and bF3 but skips bF2,
    // giving 2 actions instead of 3.
    auto copy = ability->cloneToAttach(board.slot("bF2").get());
    copy->disabled = true;
    board.card("bF2").AddAttachedAbility(copy);
    run(board, ability, ExecutionTime::BEGIN_TURN);
    EXPECT_EQ(actionsOf(*board.battle, BattleActionKind::ActionReduceHealth), 2);
    // Still four: the second run reuses the stored ids and does not append the same cards again. A
    // skipped target keeps its place in the list too.
    EXPECT_EQ(ability->targetList.size(), 4u);

    // Created before the run whose message it has to catch. Here the ability itself is disabled,
    // not just a copy on one target, so the run stops with a log entry and no action at all.
    engine::LogCapture log;
    ability->disabled = true;
    board.battle->actions.clear();
    run(board, ability, ExecutionTime::BEGIN_TURN);
    EXPECT_TRUE(log.contains("Cannot run abitliy 'DAMAGE' is disabled and cannot run."));
    EXPECT_TRUE(board.battle->actions.empty());
}

// BEGIN_TURN is the attach time of this ability, not its execution time. The run therefore only
// places a copy on aF1 and queues that copy, whose IMMEDIATE time makes it due right away; the
// shield itself comes with the drain.
TEST(AbilityLifeCycle, AttachOnTheSourceRunsAnImmediateCopyNext) {
    fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
    auto ability =
        fixture::makeAbility(board, Json::parse(R"({"name": "Guard", "templateName": "SHIELD",
        "executionTime": "IMMEDIATE", "duration": 2, "costFrom": 3, "costTo": 3,
        "attachable": {"time": "BEGIN_TURN", "attachOn": "SOURCE"},
        "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "SINGLE"}})"),
                             "aF1");
    // Something must already be waiting, or the test could not tell putting the copy's command in
    // front from putting it at the end.
    board.ctx->queue.push_back(board.ctx->ExecuteBattleActionsCommand(board.battle.get()));
    run(board, ability, ExecutionTime::BEGIN_TURN);
    EXPECT_TRUE(ability->lastExecutionDidSomething);
    const auto copies =
        board.card("aF1").getAttachedAbilitiesWithTemplate(AbilityTemplateName::SHIELD);
    ASSERT_EQ(copies.size(), 1u);
    const auto& copy = copies[0];
    EXPECT_NE(copy->id, ability->id);
    // This copy refers to itself, unlike the copies on targets in DurationsAndRemoval, which carry
    // the original's id. With its own id and an empty target list it lives on independently and
    // picks its targets when it runs.
    EXPECT_EQ(copy->refId, copy->id);
    EXPECT_TRUE(copy->targetList.empty());
    EXPECT_EQ(board.ctx->describeQueue(true),
              (std::vector<std::string>{"RunSingleAbility IMMEDIATE Guard aF1",
                                        "ExecuteBattleActions", "ExecuteBattleActions"}));
    board.ctx->drain();
    // The 3 comes from costFrom and costTo, and it appears only once the queued command has run.
    EXPECT_EQ(board.card<CardInstanceAttack>("aF1").absorbCurrent, 3);
}

// Each command given to InsertCommand or AddCommand is followed by its own ExecuteBattleActions.
// Inserting puts the list in front and keeps its order, so aF1 comes before aF2; adding puts it
// behind what is waiting. A null list changes nothing.
TEST(AbilityLifeCycle, QueueOrderOfInsertsAndAppends) {
    fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
    auto& ctx = *board.ctx;
    GameInstance* gi = board.battle.get();
    const auto cmd = [&](const char* slot) {
        return ctx.RunCardSlotAbilitiesCommand(ExecutionTime::KILL, gi, board.slot(slot));
    };
    const CommandList x{cmd("aF0")};
    ctx.AddCommand(&x, gi);
    // Drops the ExecuteBattleActions that AddCommand put behind the first command, so the expected
    // list shows aF0 directly followed by aF3.
    ctx.queue.pop_back();  // [X]
    const CommandList ab{cmd("aF1"), cmd("aF2")};
    ctx.InsertCommand(&ab, gi);
    ctx.InsertCommand(nullptr, gi);
    ctx.AddCommand(nullptr, gi);
    const CommandList c{cmd("aF3")};
    ctx.AddCommand(&c, gi);
    EXPECT_EQ(ctx.describeQueue(true),
              (std::vector<std::string>{"RunCardSlotAbilities KILL aF1", "ExecuteBattleActions",
                                        "RunCardSlotAbilities KILL aF2", "ExecuteBattleActions",
                                        "RunCardSlotAbilities KILL aF0",
                                        "RunCardSlotAbilities KILL aF3", "ExecuteBattleActions"}));
}

TEST(AbilityTriggers, SlotsVoidAndOnlyForTargets) {
    fixture::Board board = fixture::makeBoard(Json::parse(R"({"a": {"field": {"2": {}, "4": {}},
      "void": [{}, {"id": "v1"}, {}, {"id": "v3"}, {}]}})"));
    const Json voidAbility = Json::parse(
        R"({"name": "Echo", "templateName": "DAMAGE", "executionTime": "BEGIN_TURN_VOID"})");
    // Only the void cards at positions 1 and 3 get an ability. The commands expected below are
    // nevertheless numbered 0 and 1: the number counts the cards that have something to run and is
    // not a position in the graveyard.
    for (int i : {1, 3})
        board.a->graveyard[static_cast<std::size_t>(i)]->AddAttachedAbility(
            std::make_shared<AbilityInstance>(
                std::make_shared<Ability>(fromJson<Ability>(voidAbility))));
    auto& ctx = *board.ctx;
    LC::RunAbilitiesInVoid(ctx, ExecutionTime::BEGIN_TURN_VOID, *board.battle, board.a, board.b,
                           nullptr, false);
    EXPECT_EQ(ctx.describeQueue(),
              (std::vector<std::string>{"RunCardSlotAbilities BEGIN_TURN_VOID 0",
                                        "RunCardSlotAbilities BEGIN_TURN_VOID 1"}));
    ctx.queue.clear();
    LC::RunAbilitiesIn(ctx, ExecutionTime::KILL, *board.battle, board.a, board.b, nullptr, false,
                       nullptr);
    EXPECT_EQ(ctx.describeQueue().size(), 7u);  // every field slot, empty ones too
    ctx.queue.clear();
    // The filter holds card ids, not slot ids, and its order does not count: aF4c is named first,
    // yet the commands come out in slot order, aF2 before aF4.
    const std::vector<std::string> only{"aF4c", "aF2c"};
    CommandList into;
    // Given a list to fill, the call collects the commands there and leaves the queue alone. With
    // null in that place, as in the call above, they go to the queue.
    LC::RunAbilitiesIn(ctx, ExecutionTime::KILL, *board.battle, board.a, board.b, &only, false,
                       &into);
    EXPECT_TRUE(ctx.queue.empty());
    EXPECT_EQ(describeCommands(into), (std::vector<std::string>{"RunCardSlotAbilities KILL aF2",
                                                                "RunCardSlotAbilities KILL aF4"}));
}

// A card at 0 health is found by ValidateGameInstance, which marks it dead, reorders its abilities
// and queues the whole death sequence before any of it runs. Double bury changes the abilities on
// the card but not the queue.
TEST(AbilityTriggers, DeathCommandsInOrder) {
    for (bool doubleBury : {false, true}) {
        SCOPED_TRACE(doubleBury ? "double bury" : "plain");
        fixture::Board board = fixture::makeBoard(
            Json::parse(R"({"a": {"field": {"1": {"set": {"healthCurrent": 0}}, "3": {}}},
          "b": {"field": {"2": {}}}})"));
        board.a->champion()->doubleBury = doubleBury;
        // Attached in the order Again, Last, Shape, which differs from the expected order, so the
        // test sees the sorting: the REBIRTH and TRANSFORM abilities move behind the damage.
        for (const char* spec :
             {R"({"name": "Again", "templateName": "REBIRTH", "executionTime": "DEAD"})",
              R"({"name": "Last", "templateName": "DAMAGE", "executionTime": "DEAD"})",
              R"({"name": "Shape", "templateName": "TRANSFORM", "executionTime": "DEAD"})"})
            fixture::makeAbility(board, Json::parse(spec), "aF1");
        EXPECT_FALSE(board.ctx->ValidateGameInstance(board.battle.get(), nullptr));
        auto& dead = board.card<CardInstanceAttack>("aF1");
        EXPECT_TRUE(dead.dead);
        std::vector<std::string> order;
        for (const auto& a : dead.attachedAbilities)
            order.push_back(a->ToString());
        // Double bury repeats only the DAMAGE ability; the REBIRTH and TRANSFORM ones stay single.
        const std::vector<std::string> expected =
            doubleBury ? std::vector<std::string>{"Last", "Last", "Again", "Shape"}
                       : std::vector<std::string>{"Last", "Again", "Shape"};
        EXPECT_EQ(order, expected);
        // The dead card's own triggers and its ResolveDeadCard come first, then the reactions of
        // the others: ANY over both sides, FRIENDLY for the dead card's side and ENEMY for the
        // other. Only occupied slots react, champions at position 0 included, and aF1 itself is
        // left out.
        EXPECT_EQ(board.ctx->describeQueue(true),
                  (std::vector<std::string>{"ExecuteBattleActions",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities REMOVED aF1",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities DEAD aF1",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities AFTER_DEATH aF1",
                                            "ExecuteBattleActions",
                                            "ResolveDeadCard aF1c",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities ALLY_DEATH_ANY aF0",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities ALLY_DEATH_ANY aF3",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities ALLY_DEATH_ANY bF0",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities ALLY_DEATH_ANY bF2",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities ALLY_DEATH_FRIENDLY aF0",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities ALLY_DEATH_FRIENDLY aF3",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities ALLY_DEATH_ENEMY bF0",
                                            "ExecuteBattleActions",
                                            "RunCardSlotAbilities ALLY_DEATH_ENEMY bF2",
                                            "ExecuteBattleActions"}));
        // Taking the card off its slot is a pending action at this point, not yet done. The
        // lastKilled entry is checked only after the drain below.
        ASSERT_EQ(board.battle->actions.size(), 1u);
        EXPECT_EQ(dynamic_cast<RemoveCardFromSlotAction&>(*board.battle->actions[0]).cardId,
                  "aF1c");
        board.ctx->drain();
        EXPECT_EQ(board.a->lastKilled->card->id, "aF1c");
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The build helper only returns commands and queues nothing, so it can be called for several times
// of the turn without side effects on the queue. Relics give an AddAction, equipment gives a
// RunCardSlotAbilities for its slot.
TEST(AbilityTriggers, PassiveEquipmentAndRelicsOfAChampion) {
    fixture::Board board = fixture::makeBoard(Json::parse("{}"));
    auto& ctx = *board.ctx;
    const auto build = [&](ExecutionTime time) {
        return LC::GetRunAbilitiesInPassiveEquipmentsAndRelics(ctx, time, *board.battle, board.a,
                                                               board.b);
    };
    // The passive ward is locked and the strike is not passive; the passive amulet heals at the
    // start of a turn.
    CommandList commands = build(ExecutionTime::BEGIN_TURN);
    EXPECT_EQ(describeCommands(commands), (std::vector<std::string>{"AddAction"}));
    EXPECT_TRUE(describeCommands(build(ExecutionTime::END_TURN)).empty());
    ctx.InsertCommand(&commands, board.battle.get());
    ctx.drain();
    ASSERT_EQ(ctx.playedActions.size(), 1u);
    const auto& relic = dynamic_cast<ActivateRelicAction&>(*ctx.playedActions[0]);
    EXPECT_EQ(relic.targetSlot->id, "bF0");
    EXPECT_EQ(relic.gameUser, board.a);

    // Both conditions are turned round: unlocking lets the ward in, and a relic with durability 0
    // drops out. The result is again one command, but now from the equipment.
    board.slot("aE1")->equipment()->locked = false;
    std::dynamic_pointer_cast<RelicInstance>(board.slot("aX0")->card)->durability = 0;
    EXPECT_EQ(describeCommands(build(ExecutionTime::BEGIN_TURN)),
              (std::vector<std::string>{"RunCardSlotAbilities BEGIN_TURN aE1"}));
}

TEST(AbilityTriggers, ASingleAbilityCommandChecksItsCardIsStillThere) {
    fixture::Board board = fixture::makeBoard(Json::parse(kBoard));
    auto ability = fixture::makeAbility(board, damage(), "aF1");
    auto& ctx = *board.ctx;
    // The last argument names the card expected in the slot. aF1 holds aF1c, not "other", so the
    // command does nothing when its turn comes; without that check an ability could run for a card
    // that has since been replaced.
    const CommandList stale{
        ctx.RunSingleAbilityCommand(ExecutionTime::BEGIN_TURN, board.battle.get(), ability,
                                    board.slot("aF1"), board.a, board.b, std::string("other"))};
    ctx.AddCommand(&stale, board.battle.get());
    ctx.drain();
    EXPECT_TRUE(ctx.playedActions.empty());
    // The normal trigger still gives three hits. The ability has a duration of 1, so this also
    // shows that the stale command did not use it up.
    LC::RunAbilitiesIn(ctx, ExecutionTime::BEGIN_TURN, *board.battle, board.a, board.b, nullptr,
                       false, nullptr);
    ctx.drain();
    int hits = 0;
    // After a drain the hits are looked for in playedActions; actionsOf would not do, as it reads
    // the battle's pending list.
    for (const auto& a : ctx.playedActions)
        if (auto* t = dynamic_cast<AbilityAction*>(a.get());
            t && t->kind == BattleActionKind::ActionReduceHealth)
            ++hits;
    EXPECT_EQ(hits, 3);
}

}  // namespace
}  // namespace qm
