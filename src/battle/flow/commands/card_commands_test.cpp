// The commands that take a card off the field or change it outside of combat, and the gain of a
// card: which actions they add, in which order, what they queue, and when they only finish.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/actions/action_add_to_limbo.h"
#include "battle/flow/actions/action_gain_card.h"
#include "battle/flow/actions/action_play_vfx.h"
#include "battle/flow/actions/action_remove_card_from_slot.h"
#include "battle/flow/actions/action_summon_transformed_card.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/boomerang_command.h"
#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/commands/gain_card_command.h"
#include "battle/flow/commands/remove_card_command.h"
#include "battle/flow/commands/resolve_dead_card_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/commands/transform_command.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/rules_fixture.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// One battle with its controller, screen and board, built anew for each case so that no action or
// queue entry carries over. The tests call Execute directly and read what it leaves through
// queued() and actions(); playQueue is for when the outcome of the playback itself is wanted.
struct Battle : fixture::ControllerBattle {
    using ControllerBattle::ControllerBattle;
    // The waiting commands as "play" (a playback), "draw" and "slot:TIME".
    std::vector<std::string> queued() const {
        std::vector<std::string> out;
        for (const auto& c : controller.serviceHandler.queue()) {
            // The known kinds are tried in turn and anything else falls back to its own text,
            // which is how "AddActionCommand - ActionAddToGraveyard" gets into an expected list.
            if (dynamic_cast<ExecuteBattleActionsCommand*>(c.get()))
                out.push_back("play");
            else if (dynamic_cast<DrawCardToHandSlotCommand*>(c.get()))
                out.push_back("draw");
            else if (auto* slot = dynamic_cast<RunCardSlotAbilitiesCommand*>(c.get()))
                out.push_back("slot:" + std::string(enumName(slot->executionTime)));
            else
                out.push_back(c->ToString());
        }
        return out;
    }
    const BattleActionQueue& actions() const { return board.battle->actions; }
    void playQueue() {
        screen.setTaskHost(host);
        // The response sets the queue going; the loop then steps frames until the queue is idle.
        controller.serviceHandler.HandleExecuteActionResponse(board.battle.get());
        // The limit of 2000 frames at 60 a second is about 33 seconds of game time. A queue that
        // never empties thus fails the check below instead of hanging the test.
        for (int i = 0; i < 2000 && !controller.serviceHandler.IsIdle(); ++i)
            world.engine.step(1.0 / 60);
        EXPECT_TRUE(controller.serviceHandler.IsIdle());
    }
};

// The card "foe" in bF2 is the usual target and "mate" in aF1 the usual source of the ability.
// Slot bF4 is left empty on purpose: the cases with nothing to work on rely on it.
const Json kBoard = Json::parse(R"({"a": {"field": {"1": {"id": "mate"}}, "pile": [{"id": "p0"}]},
                                    "b": {"field": {"2": {"card": "ally_ogre", "id": "foe",
                                                          "set": {"summonedByUser": true}}}}})");

// The playback first, then the copy of the card into its owner's void.
const std::vector<std::string> kPlayThenVoid = {"play", "AddActionCommand - ActionAddToGraveyard",
                                                "play"};

// Looks for the text anywhere in a line, so whatever the logger puts around the message does not
// matter.
bool logged(const engine::LogCapture& log, const std::string& text) {
    const auto lines = log.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The action that takes `old` off its slot, not as a rebirth, carrying `ability` when given.
void expectRemoval(const std::shared_ptr<BattleAction>& action, const CardInstance& old,
                   const AbilityInstancePtr* ability = nullptr) {
    auto* removal = dynamic_cast<ActionRemoveCardFromSlot*>(action.get());
    // In a helper, ASSERT leaves only the helper: the calling test goes on, with the failure
    // recorded.
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->cardId, old.id);
    EXPECT_FALSE(removal->rebirth);
    // The parameter is a pointer to the shared pointer so that "do not check" (null) stays apart
    // from "expect no ability" (a pointer to an empty one).
    if (ability) {
        EXPECT_EQ(removal->abilityInstance, *ability);
    }
}

// Compares pointers, so only the very slot object counts and not a copy of it.
bool affected(const Battle& s, const CardSlotPtr& slot) {
    const auto& targets = s.board.battle->affectedTargets;
    return std::find(targets.begin(), targets.end(), slot) != targets.end();
}

// Nothing is played in this test. The checks look at the moment after Execute, when the copy is
// already in the pile and the old card's removal still waits among the actions.
TEST(CardCommands, BoomerangPutsAFreshCopyOnTopOfThePileAndDrawsItWhenAsked) {
    struct Case {
        const char* name;
        // The values 0 and 1 lie on either side of the command's check for costFrom of at least 1.
        double costFrom;
        std::vector<std::string> want;  // the queue afterwards
    };
    const std::vector<Case> cases = {
        {"the copy stays on top of the pile", 0, {"play"}},
        {"the copy is drawn after the removal plays", 1, {"play", "draw", "play"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Battle s(kBoard);
        const auto ability = fixture::makeAbility(
            s.board, {{"name", "Return"}, {"templateName", "BOOMERANG"}, {"costFrom", c.costFrom}},
            "aF1");
        const CardSlotPtr target = s.board.slot("bF2");
        const CardInstancePtr old = target->card;
        const std::size_t pileBefore = s.board.b->pileCards.size();
        BoomerangCommand command(s.controller, s.board.battle.get(), s.board.b, target, ability);
        command.Execute();

        ASSERT_EQ(s.board.b->pileCards.size(), pileBefore + 1);
        const CardInstancePtr copy = s.board.b->pileCards.front();
        // Fresh means another object with another id, built from the same card definition.
        EXPECT_NE(copy, old);
        EXPECT_NE(copy->id, old->id);
        EXPECT_EQ(copy->card->idString, old->card->idString);
        // The view's sizes are kept by whether the pile is the player's own, so false stands for
        // side b.
        EXPECT_EQ(s.screen.pileSize[false], static_cast<int>(pileBefore + 1));
        EXPECT_EQ(s.board.a->pileCards.size(), 1u);  // the other side's pile is left alone
        EXPECT_TRUE(affected(s, target));
        // The removal is the only action, because the pile was changed directly and not through an
        // action.
        ASSERT_EQ(s.actions().size(), 1u);
        expectRemoval(s.actions().front(), *old, &ability);
        // The first playback takes the old card off before the draw runs; asking for the draw also
        // leaves a second playback behind it.
        EXPECT_EQ(s.queued(), c.want);
    }
}

// Checks two orders at once. Among the actions it is the optional effect, the removal, then the
// summon; on the queue the GOT_TRANSFORMED run stands ahead of the playback, so the abilities of
// the old card run before it is taken off.
TEST(CardCommands, TransformRemovesTheOldCardThenSummonsAndRunsItsTransformAbilitiesFirst) {
    struct Case {
        const char* name;
        const char* animation;
        std::vector<std::string> wantActions;
    };
    const std::vector<Case> cases = {
        {"without animation", "", {"ActionRemoveCardFromSlot", "ActionSummonTransformedCard"}},
        {"with a special animation",
         "FX_Transform",
         {"ActionPlayVFX", "ActionRemoveCardFromSlot", "ActionSummonTransformedCard"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Battle s(kBoard);
        const auto ability = fixture::makeAbility(s.board,
                                                  {{"name", "Change"},
                                                   {"templateName", "TRANSFORM"},
                                                   {"summonAlly", "ally_ogre"},
                                                   {"specialAnimation", c.animation}},
                                                  "aF1");
        const CardSlotPtr target = s.board.slot("bF2");
        const CardInstancePtr old = target->card;
        int summons = 0;
        // The callback only counts. The command is to hand it to the summon action without calling
        // it, so the count is 1 after the single call made below; a call from Execute would make
        // it 2.
        TransformCommand command(s.controller, s.board.battle.get(), s.board.b, target, ability,
                                 [&] { ++summons; });
        ability->ability->summonAlly =
            "changed later";  // the command keeps the name it was built with
        command.Execute();

        std::vector<std::string> kinds;
        // Turns each action into a name, so a wrong order shows up as readable text. An unexpected
        // kind becomes "other" and fails the comparison.
        for (const auto& a : s.actions())
            kinds.push_back(dynamic_cast<ActionPlayVFX*>(a.get()) ? "ActionPlayVFX"
                            : dynamic_cast<ActionRemoveCardFromSlot*>(a.get())
                                ? "ActionRemoveCardFromSlot"
                            : dynamic_cast<ActionSummonTransformedCard*>(a.get())
                                ? "ActionSummonTransformedCard"
                                : "other");
        ASSERT_EQ(kinds, c.wantActions);
        // The removal is next to last in both cases: index 0 of two actions without the animation,
        // index 1 of three with it. Its ability is left unchecked here.
        expectRemoval(s.actions()[kinds.size() - 2], *old);
        auto* summon = dynamic_cast<ActionSummonTransformedCard*>(s.actions().back().get());
        ASSERT_NE(summon, nullptr);
        EXPECT_EQ(summon->summonAlly, "ally_ogre");
        EXPECT_EQ(summon->removedCard, old);
        EXPECT_EQ(summon->targetSlot, target);
        EXPECT_EQ(summon->targetUser, s.board.b);
        // Guards the call below, since calling an empty std::function throws.
        ASSERT_TRUE(summon->summonCallback);
        summon->summonCallback();
        EXPECT_EQ(summons, 1);
        EXPECT_TRUE(affected(s, target));

        EXPECT_EQ(s.queued(), (std::vector<std::string>{"slot:GOT_TRANSFORMED", "play"}));
        auto* run = dynamic_cast<RunCardSlotAbilitiesCommand*>(
            s.controller.serviceHandler.queue()[0].get());
        ASSERT_NE(run, nullptr);
        // A copy, so it still holds the old card once the real slot is emptied.
        EXPECT_NE(run->cardSlot, target);
        EXPECT_EQ(run->cardSlot->card, old);
        // Empties the real slot by hand, as the removal would on playback, to show that the queued
        // run keeps its own hold on the old card.
        target->card = nullptr;
        EXPECT_EQ(run->cardSlot->card, old);
    }
}

// Works in two stages: first what Execute leaves waiting, then the result once the queue has
// played.
TEST(CardCommands, RemoveTakesTheCardOffAndSendsItOn) {
    Battle s(kBoard);
    const auto ability =
        fixture::makeAbility(s.board, {{"name", "Banish"}, {"templateName", "REMOVE"}}, "aF1");
    const CardSlotPtr target = s.board.slot("bF2");
    // Kept in a local because the slot lets go of the card during the playback, while the last
    // check still needs its definition.
    const CardInstancePtr old = target->card;
    RemoveCardCommand command(s.controller, target, ability);
    command.Execute();
    ASSERT_GE(s.actions().size(), 1u);
    expectRemoval(s.actions().front(), *old, &ability);
    EXPECT_EQ(s.queued(), kPlayThenVoid);

    // The first playback empties the slot; then the graveyard action is added and the second
    // playback carries it out.
    s.playQueue();
    EXPECT_EQ(target->card, nullptr);
    EXPECT_TRUE(s.actions().empty());
    // Not lost: the card went on to its owner's void.
    const auto& grave = s.board.b->graveyard;
    // Matches by card definition and not by pointer or id, since it is a copy that goes to the
    // void.
    EXPECT_TRUE(std::any_of(grave.begin(), grave.end(), [&](const CardInstancePtr& c) {
        return c && c->card && c->card->idString == old->card->idString;
    }));
}

// The cases share one set of checks: no action, no queue entry, no affected target, an unchanged
// pile, and "foe" still in its slot. A command that changed something before giving up would fail
// one of them.
TEST(CardCommands, CommandsWithNothingToWorkOnOnlyFinish) {
    struct Case {
        const char* name;
        // A function and not a finished command, because a command is bound to the battle it is
        // built with and each case makes its own.
        std::function<std::unique_ptr<Command>(Battle&)> build;
    };
    const std::vector<Case> cases = {
        {"remove from an empty slot",
         [](Battle& s) {
             // The slot exists but holds no card; the next case passes no slot at all, so both
             // null checks are reached.
             return std::make_unique<RemoveCardCommand>(s.controller, s.board.slot("bF4"), nullptr);
         }},
        {"remove without a slot",
         [](Battle& s) {
             return std::make_unique<RemoveCardCommand>(s.controller, nullptr, nullptr);
         }},
        {"boomerang an empty slot",
         [](Battle& s) {
             return std::make_unique<BoomerangCommand>(s.controller, s.board.battle.get(),
                                                       s.board.b, s.board.slot("bF4"), nullptr);
         }},
        {"transform an empty slot",
         [](Battle& s) {
             return std::make_unique<TransformCommand>(s.controller, s.board.battle.get(),
                                                       s.board.b, s.board.slot("bF4"), nullptr,
                                                       nullptr);
         }},
        {"gain without a card id",
         [](Battle& s) {
             return std::make_unique<GainCardCommand>(s.controller, s.board.a, s.board.slot("aF1"),
                                                      nullptr, "", GainCardSourceLocation::DEFAULT);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Battle s(kBoard);
        const std::size_t pileBefore = s.board.b->pileCards.size();
        auto command = c.build(s);
        command->Execute();
        EXPECT_TRUE(s.actions().empty());
        EXPECT_TRUE(s.queued().empty());
        EXPECT_TRUE(s.board.battle->affectedTargets.empty());
        EXPECT_EQ(s.board.b->pileCards.size(), pileBefore);
        EXPECT_EQ(s.board.slot("bF2")->card->id, "foe");
    }
}

// The same checks run for three source locations, which the command is to pass on to its action
// unchanged.
TEST(CardCommands, GainGoesFirstOnThePendingActions) {
    for (const auto location : {GainCardSourceLocation::DEFAULT, GainCardSourceLocation::DECK,
                                GainCardSourceLocation::LAST_KILLED}) {
        SCOPED_TRACE(static_cast<int>(location));
        Battle s(kBoard);
        // Something must already be waiting for the order to show: the gain has to come out in
        // front of this removal, which ends up at the back.
        s.board.battle->AddAction(std::make_shared<ActionRemoveCardFromSlot>(&s.controller, "foe"));
        const auto ability =
            fixture::makeAbility(s.board, {{"name", "Gift"}, {"templateName", "GAIN_CARD"}}, "aF1");
        GainCardCommand command(s.controller, s.board.a, s.board.slot("aF1"), ability, "ally_ogre",
                                location);
        command.Execute();
        ASSERT_EQ(s.actions().size(), 2u);
        auto* gain = dynamic_cast<ActionGainCard*>(s.actions().front().get());
        ASSERT_NE(gain, nullptr);
        EXPECT_EQ(gain->gameUser, s.board.a);
        EXPECT_EQ(gain->sourceSlot, s.board.slot("aF1"));
        EXPECT_EQ(gain->abilityInstance, ability);
        EXPECT_EQ(gain->cardId, "ally_ogre");
        EXPECT_EQ(gain->location, location);
        EXPECT_NE(dynamic_cast<ActionRemoveCardFromSlot*>(s.actions().back().get()), nullptr);
        // The command queues no playback of its own, so the gain waits for the next one that comes
        // along.
        EXPECT_TRUE(s.queued().empty());
    }
}

// The slot is checked before the card: with both missing, only the slot's warning is expected.
TEST(CardCommands, DeadCardRefusalsAreLogged) {
    struct Case {
        const char* name;
        bool withSlot;
        bool withCard;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"no slot", false, true, "Slot to remove is null"},
        {"no card", true, false, "Card to remove is null"},
        {"neither: the slot is named", false, false, "Slot to remove is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Battle s(kBoard);
        const CardSlotPtr slot = s.board.slot("bF2");
        const auto dead = std::dynamic_pointer_cast<CardInstanceAttack>(slot->card);
        // Capturing starts before the command is built, so nothing it logs is missed.
        engine::LogCapture log;
        ResolveDeadCardCommand command(s.controller, s.board.b, c.withCard ? dead : nullptr,
                                       c.withSlot ? slot->getCopy() : nullptr);
        command.Execute();
        EXPECT_TRUE(logged(log, c.warning));
        EXPECT_TRUE(s.actions().empty());
        EXPECT_TRUE(s.queued().empty());
        // lastKilled is a slot of its own, present from the start; a refusal must leave it without
        // a card.
        EXPECT_EQ(s.board.b->lastKilled->card, nullptr);
    }
}

// The flag rebirthed on the dead card alone decides where it goes. The record of the last kill and
// the place it is shown at are expected to be the same either way.
TEST(CardCommands, DeadCardBecomesItsOwnersLastKilledWhereItDied) {
    struct Case {
        const char* name;
        bool rebirthed;
        bool toLimbo;  // an action that moves it to limbo, else a queued copy into the void
    };
    const std::vector<Case> cases = {
        {"a dead card goes on to the void after the playback", false, false},
        {"a card dead for a rebirth goes to limbo", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Battle s(kBoard);
        const CardSlotPtr slot = s.board.slot("bF2");
        const auto dead = std::dynamic_pointer_cast<CardInstanceAttack>(slot->card);
        ASSERT_NE(dead, nullptr);
        dead->rebirthed = c.rebirthed;
        // Gives side a an earlier kill, so that the null expected below proves the command cleared
        // it: after a death only the dead card's owner has a last-killed card.
        s.board.a->setLastKilled(s.board.slot("aF1")->card);
        ResolveDeadCardCommand command(s.controller, s.board.b, dead, slot->getCopy());
        // The place is set on the command before Execute and read back from the screen. The three
        // coordinates differ, so a mix-up of axes would show.
        command.lastKilledPosition = {1.5f, -2, 3};
        command.lastKilledScale = {0.5f, 0.5f, 1};
        command.Execute();

        EXPECT_EQ(s.board.b->lastKilled->card, dead);
        EXPECT_EQ(s.board.a->lastKilled->card, nullptr);
        // Counts first, because operator[] on the next line would quietly create a missing entry.
        ASSERT_EQ(s.screen.effectLocations.count(BattleEffectLocation::LAST_KILLED), 1u);
        const CardViewPlace& place = s.screen.effectLocations[BattleEffectLocation::LAST_KILLED];
        EXPECT_FLOAT_EQ(place.position.x, 1.5f);
        EXPECT_FLOAT_EQ(place.position.y, -2);
        EXPECT_FLOAT_EQ(place.position.z, 3);
        EXPECT_FLOAT_EQ(place.localScale.x, 0.5f);
        EXPECT_FLOAT_EQ(place.localScale.z, 1);
        if (c.toLimbo) {
            // For a rebirth the move to limbo is already an action, so a single playback is
            // enough.
            ASSERT_EQ(s.actions().size(), 1u);
            EXPECT_NE(dynamic_cast<ActionAddToLimbo*>(s.actions().front().get()), nullptr);
            EXPECT_EQ(s.queued(), (std::vector<std::string>{"play"}));
        } else {
            // Otherwise no action is pending yet: the copy into the void is added by a queued
            // command after the first playback, and the second playback then plays it.
            EXPECT_TRUE(s.actions().empty());
            EXPECT_EQ(s.queued(), kPlayThenVoid);
        }
    }
}

}  // namespace
}  // namespace qm
