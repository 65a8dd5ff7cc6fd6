/*
 * Checks how the ability-run and add-action commands fill the battle queue, by running a command
 * on a small board described in JSON and comparing the queue's text with the expected order.
 * RunContext builds the real slot and single-ability commands, so a trigger can be followed from a
 * side to its slots, from a slot to its card's abilities and from an ability to played actions.
 * Commands are mostly run by calling Execute directly, which leaves what they queued in
 * `ctx->queue` to be read. Only the test that needs played actions drains that queue.
 */
#include <gtest/gtest.h>

#include "battle/flow/battle_service_handler.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/commands/run_single_ability_command.h"
#include "battle/flow/commands/run_start_for_user_command.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// The recording rules context, bound to the real ability-run commands.
class RunContext : public TestBattleContext, public BattleFlowContext {
  public:
    explicit RunContext(std::shared_ptr<GameInstance> instance)
        : TestBattleContext(std::move(instance)) {}

    HeadlessBattleScreen screen;
    // Exists because commandQueue() must return a reference. The expectations read the rules
    // context's own `queue` instead.
    BattleServiceHandler unused{this};

    GameInstance* flowGameInstance() override { return gameInstance.get(); }
    BattleView* flowView() override { return &screen; }
    BattleServiceHandler& commandQueue() override { return unused; }

    // The `qm::` prefix is needed here and below: inside the class the method's name hides the
    // command class of the same name.
    CommandPtr RunCardSlotAbilitiesCommand(ExecutionTime time, GameInstance* instance,
                                           CardSlotPtr slot) override {
        return std::make_shared<qm::RunCardSlotAbilitiesCommand>(*this, time, instance,
                                                                 std::move(slot));
    }
    CommandPtr RunSingleAbilityCommand(ExecutionTime time, GameInstance* instance,
                                       AbilityInstancePtr ability, CardSlotPtr source,
                                       GameUser* owner, GameUser* opponent,
                                       std::optional<std::string> cardId) override {
        return std::make_shared<qm::RunSingleAbilityCommand>(*this, time, instance,
                                                             std::move(ability), std::move(source),
                                                             owner, opponent, std::move(cardId));
    }
};

// Keeps the battle and its context together. The context sits behind a pointer so that its address
// survives a move of this struct, as commands take it by reference. Being declared last, it is
// destroyed before the board.
struct RunBoard {
    fixture::Board board;
    std::unique_ptr<RunContext> ctx;
};

RunBoard makeRun(const Json& spec) {
    // The context needs `board.battle`, so the board is made first and the pointer filled in
    // afterwards.
    RunBoard run{fixture::makeBoard(spec), nullptr};
    run.ctx = std::make_unique<RunContext>(run.board.battle);
    return run;
}

const Json imp = {{"card", "ally_imp"}};

TEST(AbilityRunCommands, DescriptionsNameTheTimingAndTheSlot) {
    RunBoard run = makeRun({{"a", {{"field", {{"1", imp}}}}}});
    GameInstance* battle = run.board.battle.get();
    auto ability = fixture::makeAbility(
        run.board, Json::parse(sample::ability("Mend", "HEAL", "BEGIN_TURN", "ALL")), "aF1");
    const CardSlotPtr slot = run.board.slot("aF1");
    // The double space is part of the expected text. The InVoid variant reports the plain
    // command's name, with IMMEDIATE as its timing.
    EXPECT_EQ(RunAbilityCommand(*run.ctx, ExecutionTime::BEGIN_TURN, battle, true).ToString(),
              "RunAbilityCommand  BEGIN_TURN");
    EXPECT_EQ(RunAbilityCommandInVoid(*run.ctx).ToString(), "RunAbilityCommand  IMMEDIATE");
    EXPECT_EQ(
        RunCardSlotAbilitiesCommand(*run.ctx, ExecutionTime::END_TURN, battle, slot).ToString(),
        "RunCardSlotAbilitiesCommand (END_TURN) - " + slot->ToString());
    EXPECT_EQ(RunSingleAbilityCommand(*run.ctx, ExecutionTime::END_TURN, battle, ability, slot,
                                      run.board.a, run.board.b, std::nullopt)
                  .ToString(),
              "RunSingleAbilityCommand (Mend) - " + slot->ToString());
}

// Without a filter a side gets one command for each of its seven slots, in index order, even
// though only aF3 is given a card in the spec. `isUserOfTurn` picks the side: true gives the aF
// slots, false the bF slots.
TEST(AbilityRunCommands, ASideRunsSlotBySlotAtTheHeadChampionFirst) {
    struct Case {
        bool isUserOfTurn;
        // No value means no filter, while a list limits the run to the slots whose card id it
        // names. An empty list is therefore not the same as no list: it queues nothing. The id
        // "aF3c" belongs to the card in aF3, so that case expects the single slot aF3.
        std::optional<std::vector<std::string>> onlyFor;
        Strings slots;
    };
    const Strings aField = {"aF0", "aF1", "aF2", "aF3", "aF4", "aF5", "aF6"};
    const std::vector<Case> cases = {
        {true, std::nullopt, aField},
        {false, std::nullopt, {"bF0", "bF1", "bF2", "bF3", "bF4", "bF5", "bF6"}},
        {true, std::vector<std::string>{"aF3c"}, {"aF3"}},
        {true, std::vector<std::string>{}, {}},
    };
    for (const auto& c : cases) {
        RunBoard run = makeRun({{"a", {{"field", {{"3", imp}}}}}});
        // A marker that was waiting before the trigger. It has no action list, so it prints a
        // count of 0, and its place at the end shows that the slot commands went in front of it.
        run.ctx->queue.push_back(std::make_shared<AddActionsCommand>(*run.ctx, std::nullopt));
        RunAbilityCommand command(*run.ctx, ExecutionTime::BEGIN_TURN, run.board.battle.get(),
                                  c.isUserOfTurn,
                                  c.onlyFor ? std::make_shared<const RunAbilityCommand::IdList>(
                                                  *c.onlyFor)
                                            : nullptr);
        // The command is run directly and never queued, so it does not appear in the queue's
        // description itself.
        command.Execute();
        EXPECT_TRUE(command.IsFinished());
        Strings expected;
        for (const auto& id : c.slots)
            expected.push_back("RunCardSlotAbilitiesCommand (BEGIN_TURN) - " +
                               run.board.slot(id)->ToString());
        expected.push_back("AddActionsCommand (0)");  // queued earlier: runs after the trigger
        EXPECT_EQ(run.ctx->describeQueue(), expected);
    }
}

// A card's abilities must go to the head as one block. Inserting them at the head one at a time
// would give Third, Second, First, which the first expectation would catch. The two runs together
// end as Other, First, Second, Third and then the marker.
TEST(AbilityRunCommands, ACardsAbilitiesGoAtTheHeadInTheirOrderAndNothingOfAnEarlierSlot) {
    RunBoard run = makeRun({{"a", {{"field", {{"1", imp}, {"2", imp}}}}}});
    GameInstance* battle = run.board.battle.get();
    const auto give = [&](const char* name, const char* slot) {
        fixture::makeAbility(
            run.board, Json::parse(sample::ability(name, "HEAL", "BEGIN_TURN", "ALL")), slot);
    };
    for (const char* name : {"First", "Second", "Third"})
        give(name, "aF1");
    give("Other", "aF2");
    const auto single = [&](const char* name, const char* slot) {
        return "RunSingleAbilityCommand (" + std::string(name) + ") - " +
               run.board.slot(slot)->ToString();
    };
    run.ctx->queue.push_back(std::make_shared<AddActionsCommand>(*run.ctx, std::nullopt));

    RunCardSlotAbilitiesCommand(*run.ctx, ExecutionTime::BEGIN_TURN, battle, run.board.slot("aF1"))
        .Execute();
    EXPECT_EQ(run.ctx->describeQueue(),
              (Strings{single("First", "aF1"), single("Second", "aF1"), single("Third", "aF1"),
                       "AddActionsCommand (0)"}));

    // The next slot's run queues its own card's ability alone, ahead of the first run's.
    RunCardSlotAbilitiesCommand(*run.ctx, ExecutionTime::BEGIN_TURN, battle, run.board.slot("aF2"))
        .Execute();
    EXPECT_EQ(run.ctx->describeQueue(),
              (Strings{single("Other", "aF2"), single("First", "aF1"), single("Second", "aF1"),
                       single("Third", "aF1"), "AddActionsCommand (0)"}));
}

// The card is checked when the queued ability runs, not only when it is queued. The slot is
// changed between those two moments: "leaves" empties it, and "replaced" puts in another card
// built from the same spec, so a check for an occupied slot alone would not pass.
TEST(AbilityRunCommands, AnAbilityRunsOnlyWhileItsCardIsInTheSlot) {
    for (const char* change : {"stays", "leaves", "replaced"}) {
        RunBoard run = makeRun({{"a", {{"field", {{"1", imp}}}}},
                                {"b", {{"champion", {{"set", {{"healthCurrent", 20}}}}}}}});
        fixture::makeAbility(
            run.board, Json::parse(sample::ability("Zap", "DAMAGE", "BEGIN_TURN", "ALL")), "aF1");
        const CardSlotPtr slot = run.board.slot("aF1");
        RunCardSlotAbilitiesCommand(*run.ctx, ExecutionTime::BEGIN_TURN, run.board.battle.get(),
                                    slot)
            .Execute();
        // Proves that the ability was queued before the slot changes. Otherwise an empty
        // `playedActions` could just mean that nothing had been queued.
        ASSERT_EQ(run.ctx->describeQueue().size(), 1u);
        const std::string what = change;
        if (what == "leaves")
            slot->card = nullptr;
        if (what == "replaced")
            slot->card = fixture::makeCard(imp, "other");
        run.ctx->drain();
        // Actions may be missing exactly in the two cases where the original card is gone.
        EXPECT_EQ(run.ctx->playedActions.empty(), what != "stays") << what;
    }
}

// Of three hand cards and two pile cards, only aH0, aH4 and the second pile card have a START
// ability, and only they get a command. Hand cards come first, in slot order.
TEST(AbilityRunCommands, StartAbilitiesRunForHandCardsThenPileCardsInOrder) {
    RunBoard run = makeRun(
        {{"a",
          {{"hand", {{"0", imp}, {"2", imp}, {"4", imp}}}, {"pile", Json::array({imp, imp})}}}});
    const Json start = Json::parse(sample::ability("Dawn", "HEAL", "START", "ALL"));
    // Attached to aH4 before aH0 on purpose: the expected order then has to come from the hand
    // slots and not from the order of attachment.
    fixture::makeAbility(run.board, start, "aH4");
    fixture::makeAbility(run.board, start, "aH0");
    // makeAbility is given a slot name, but this pile card is reached by its index, so its ability
    // is built and attached by hand.
    auto pileAbility =
        std::make_shared<AbilityInstance>(std::make_shared<Ability>(fromJson<Ability>(start)));
    run.board.a->pileCards[1]->AddAttachedAbility(pileAbility);

    RunStartForUserCommand(*run.ctx, run.board.a).Execute();
    EXPECT_EQ(run.ctx->describeQueue(),
              (Strings{"RunStartForCardCommand - " + run.board.slot("aH0")->card->ToString(),
                       "RunStartForCardCommand - " + run.board.slot("aH4")->card->ToString(),
                       "RunStartForCardCommand - " + run.board.a->pileCards[1]->ToString()}));
}

TEST(AbilityRunCommands, AddActionPlaysAtOnceAndAddActionsWaitsForItsPlayback) {
    RunBoard run = makeRun({});
    auto one = std::make_shared<BattleAction>();
    AddActionCommand(*run.ctx, one).Execute();
    EXPECT_EQ(run.board.battle->actions.size(), 1u);
    EXPECT_EQ(run.ctx->describeQueue(true), Strings{"ExecuteBattleActions"});

    // Empties the queue of the playback from the first command, so the later check for an empty
    // queue speaks for AddActionsCommand alone.
    run.ctx->queue.clear();
    AddActionsCommand(*run.ctx, AddActionsCommand::ActionList{std::make_shared<BattleAction>(),
                                                              std::make_shared<BattleAction>()})
        .Execute();
    // One action from the first command plus two from this one. The pending list still holds the
    // first, because nothing has been drained.
    EXPECT_EQ(run.board.battle->actions.size(), 3u);
    EXPECT_TRUE(run.ctx->queue.empty());

    // A null action is accepted and adds nothing, so the count stays at 3.
    AddActionCommand(*run.ctx, nullptr).Execute();
    EXPECT_EQ(run.board.battle->actions.size(), 3u);
}

}  // namespace
}  // namespace qm
