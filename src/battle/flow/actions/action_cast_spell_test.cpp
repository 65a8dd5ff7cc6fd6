// Casting a sorcery: the spell's effects go to the head of the queue, its card-played triggers to
// the tail; a spell cast from a revealed card triggers none; a cast without a target still moves
// the card.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/actions/action_cast_spell.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// State updates do nothing here, so they cannot alter the board or the queue that the tests
// inspect.
class QuietController : public BattleController {
  public:
    void UpdateBattleState(GameInstance*) override {}
};

// A command that only stands in the queue.
class Marker : public BattleCommand {
  public:
    using BattleCommand::BattleCommand;
    void Execute() override { Finish(); }
    // queued() recognises the marker by this exact text.
    std::string ToString() const override { return "marker"; }
};

// The controller is initialised with the screen and the battle, so it is declared after them:
// members are destroyed in reverse order, and it goes first.
struct Cast {
    HeadlessBattleScreen screen{nullptr};  // no host: the queue waits to be read
    fixture::Board board;
    QuietController controller;

    // Side a holds spell_bolt as "bolt" in hand slot 0, read back as aH0, and side b has "foe" on
    // field slot 1, used as the target bF1.
    Cast()
        : board(fixture::makeBoard(Json::parse(R"({"a": {"hand": {"0": {"card": "spell_bolt",
                                                       "id": "bolt"}}},
                                                     "b": {"field": {"1": {"id": "foe"}}}})"))) {
        controller.init(&screen, board.battle, true);
    }
    // Gives null when the slot holds something other than a spell. It must be called before the
    // cast, because a spell played by its owner leaves that slot.
    std::shared_ptr<CardInstanceSpell> spell() const {
        return std::dynamic_pointer_cast<CardInstanceSpell>(board.slot("aH0")->card);
    }
    // The waiting commands: field runs by timing, the marker, anything else as "other".
    std::vector<std::string> queued() const {
        // ExecuteBattleActionsCommand entries are left out of the list, so the order checks see
        // only triggers, the marker and effects.
        std::vector<std::string> out;
        for (const auto& c : controller.serviceHandler.queue()) {
            if (auto* run = dynamic_cast<RunAbilityCommand*>(c.get()))
                out.push_back(std::string(enumName(run->executionTime)));
            else if (c->ToString() == "marker")
                out.push_back("marker");
            else if (!dynamic_cast<ExecuteBattleActionsCommand*>(c.get()))
                out.push_back("effect");
        }
        return out;
    }
    // Returns true only if the action completed before StartAction returned.
    bool play(ActionCastSpell& action) {
        bool done = false;
        action.OnActionCompleted.add([&done](PlayableAction*) { done = true; });
        action.StartAction();
        return done;
    }
};

// Runs the same cast as an owner's play and as a cast from a revealed card, which differ in
// triggers, hand and last played card.
TEST(ActionCastSpell, TriggerPlacementCases) {
    for (const bool byOwner : {true, false}) {
        SCOPED_TRACE(byOwner);
        Cast c;
        const auto spell = c.spell();
        ASSERT_NE(spell, nullptr);
        // Queued before the cast, the marker divides the result: what was inserted at the head
        // stands before it, what was appended stands after it.
        CommandList waiting{std::make_shared<Marker>(c.controller)};
        c.controller.serviceHandler.AddCommand(&waiting, c.board.battle.get());
        ActionCastSpell cast(&c.controller, c.board.a, spell, c.board.slot("bF1"), byOwner);
        ASSERT_TRUE(c.play(cast));
        const auto q = c.queued();
        const auto marker = std::find(q.begin(), q.end(), "marker");
        ASSERT_NE(marker, q.end());
        // Effects first, the marker, then the owner's card-played triggers last.
        EXPECT_TRUE(
            std::all_of(q.begin(), marker, [](const std::string& s) { return s == "effect"; }));
        const std::vector<std::string> tail(marker + 1, q.end());
        const std::vector<std::string> triggers = {"CARD_PLAYED_FRIENDLY", "SPELL_PLAYED_FRIENDLY",
                                                   "CARD_PLAYED_ENEMY", "SPELL_PLAYED_ENEMY"};
        // The comparison is exact, so the order of the four triggers matters too, and the other
        // case must leave nothing after the marker.
        EXPECT_EQ(tail, byOwner ? triggers : std::vector<std::string>{});
        // A negative index means the card is no longer in the hand.
        EXPECT_EQ(c.board.a->getHandSlotIndex(spell.get()) < 0, byOwner);
        EXPECT_EQ(c.board.a->lastPlayed->card == spell, byOwner);
        const bool dissolved = std::find(c.screen.calls.begin(), c.screen.calls.end(),
                                         "DissolveCard(bolt)") != c.screen.calls.end();
        EXPECT_TRUE(dissolved);  // its view was on screen
    }
}

// The null slot takes the early completion in Execute, and the card must still leave the hand.
TEST(ActionCastSpell, MissingTargetStillMovesTheCard) {
    Cast c;
    const auto spell = c.spell();
    engine::LogCapture log;
    ActionCastSpell cast(&c.controller, c.board.a, spell, nullptr, true);
    ASSERT_TRUE(c.play(cast));
    const auto lines = log.lines();
    // Two warnings are expected at least: one from Execute and one from ExecuteSpell during
    // completion.
    EXPECT_GE(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("Casting spell without a valid target slot.") !=
                                       std::string::npos;
                            }),
              2);
    EXPECT_LT(c.board.a->getHandSlotIndex(spell.get()), 0);
    // Nothing was waiting beforehand, and ExecuteSpell returns before building commands, so a
    // trigger label here would mean the target check had been passed.
    const auto q = c.queued();
    EXPECT_TRUE(
        std::all_of(q.begin(), q.end(), [](const std::string& s) { return s == "effect"; }));
}

}  // namespace
}  // namespace qm
