/*
 * Checks that finishing a summon or a cast calls the tutorial's cardPlayed hook once, with the
 * right card, slot and battle. The fixture swaps the hook for a recorder that turns each call into
 * a line of text, and a helper steps the engine until the action reports completion. Both kinds of
 * action run through the same loop, each in a fresh battle, and the recorded lines are compared
 * with the expected ones. The hooks are reached through a static accessor, so the teardown puts
 * the defaults back.
 */
#include "battle/flow/tutorial_hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/flow/actions/action_cast_spell.h"
#include "battle/flow/actions/action_summon_card.h"
#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/castable_cards.h"

namespace qm {
namespace {

class TutorialHooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BattleTutorialHooks::current().cardPlayed = [this](BattleController& controller,
                                                           const CardInstance& card,
                                                           const CardSlot* slot) {
            // The wrong cases are spelled into the text: a null slot gives "ogre nowhere", and a
            // controller other than the expected one adds " of another battle", so either breaks
            // the comparison.
            played.push_back(card.id + (slot ? " on a slot" : " nowhere") +
                             (&controller == expected ? "" : " of another battle"));
        };
    }
    void TearDown() override { BattleTutorialHooks::restoreDefaults(); }

    static bool play(PlayableAction& action, fixture::ControllerBattle& battle) {
        bool done = false;
        action.OnActionCompleted.add([&done](PlayableAction*) { done = true; });
        battle.screen.setTaskHost(battle.host);
        action.StartAction();
        // At most 600 steps of 1/60 s, ten simulated seconds, so an action that never completes
        // returns false instead of hanging the test.
        for (int i = 0; i < 600 && !done; ++i)
            battle.world.engine.step(1.0 / 60);
        return done;
    }

    std::vector<std::string> played;
    const BattleController* expected = nullptr;
};

TEST_F(TutorialHooksTest, TheEndOfASummonAndOfACastTellTheTutorialOnce) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<PlayableAction>(fixture::ControllerBattle&)> make;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"a summon",
         [](fixture::ControllerBattle& b) -> std::unique_ptr<PlayableAction> {
             return std::make_unique<ActionSummonCard>(&b.controller, b.board.a,
                                                       b.board.slot("aH0")->card,
                                                       b.board.slot("aF2"));
         },
         {"ogre on a slot"}},
        {"a cast",
         [](fixture::ControllerBattle& b) -> std::unique_ptr<PlayableAction> {
             auto spell = std::dynamic_pointer_cast<CardInstanceSpell>(b.board.slot("aH1")->card);
             return std::make_unique<ActionCastSpell>(&b.controller, b.board.a, spell,
                                                      b.board.slot("bF1"), true);
         },
         {"bolt on a slot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture; without this the cast would also find "ogre on a slot" in
        // the list.
        played.clear();
        fixture::ControllerBattle battle(Json::parse(R"({
            "a": {"hand": {"0": {"card": "ally_ogre", "id": "ogre"},
                           "1": {"card": "spell_bolt", "id": "bolt"}}},
            "b": {"field": {"1": {"id": "foe"}}}})"));
        // Must be set before the action runs, because the recorder compares against it during
        // play.
        expected = &battle.controller;
        auto action = c.make(battle);
        ASSERT_TRUE(play(*action, battle));
        EXPECT_EQ(played, c.played);
    }
}

}  // namespace
}  // namespace qm
