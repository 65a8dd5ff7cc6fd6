// The first battle's move rules on the real battle screen: drops the script does not expect go
// back to the hand and make no move; the expected drop is summoned.
#include <gtest/gtest.h>

#include "battle/flow/tutorial_hooks.h"
#include "battle/view/testing/battle_input_fixture.h"
#include "tutorial/battles/tutorial_battle_fixture.h"
#include "tutorial/battles/tutorial_move_validator.h"
#include "tutorial/tutorial_manager.h"

namespace qm::tutorialtest {
namespace {

class FirstBattleScreenTest : public testing::BattleInputTest {
  protected:
    void SetUp() override {
        BattleTutorialHooks& hooks = BattleTutorialHooks::current();
        hooks.active = [] { return TutorialManager::active; };
        hooks.validateSummonMinion = TutorialMoveValidator::validateSummonMinion;
        TutorialManager::active = true;
    }
    void TearDown() override {
        TutorialManager::active = false;
        BattleTutorialHooks::restoreDefaults();
        BattleInputTest::TearDown();
    }

    // The Hoplite in hand slot 0 and the Bog Lizard in 1, on `turn` of a battle against `enemy`.
    void startFirstBattle(const std::string& enemy, int turn) {
        startBattle(Json::parse(R"({"a": {"champion": {"set": {"manaCurrent": 9}},
            "hand": {"0": {"card": "ally_imp", "id": "hoplite"},
                     "1": {"card": "ally_imp", "id": "lizard"}}}})"));
        renameCard(*board.slot("aH0")->card, "Hoplite");
        renameCard(*board.slot("aH1")->card, "Bog Lizard");
        renameCard(*board.b->champion(), enemy);
        board.battle->tutorial = true;
        board.battle->actualTurn = turn;
        storeBattleInfo(1001);
    }

    // Drags the hand card of `handSlot` onto the player's field slot; true once it is there.
    bool dropped(const std::string& handSlot, int fieldSlot) {
        BattleDraggable* card = draggable(handSlot);
        if (!card)
            return false;
        const std::string id = board.slot(handSlot)->card->id;
        drag(centre(*card), fieldPoint(true, fieldSlot));
        const auto& slot = board.slot("aF" + std::to_string(fieldSlot));
        settle([&slot] { return slot->card != nullptr; });
        return slot->card && slot->card->id == id;
    }
};

TEST_F(FirstBattleScreenTest, OnlyTheDropsTheScriptExpectsAreTaken) {
    struct Case {
        const char* name;
        const char* enemy;
        int turn;
        const char* card;
        int slot;
        bool taken;
    };
    const Case cases[] = {
        {"the lizard into 3 on turn 2", "Pixie Queen", 2, "aH1", 3, true},
        {"the lizard into 2 on turn 2", "Pixie Queen", 2, "aH1", 2, false},
        {"the hoplite into 2 on turn 2", "Pixie Queen", 2, "aH0", 2, false},
        {"the hoplite into 2 on turn 4", "Pixie Queen", 4, "aH0", 2, true},
        {"the hoplite into 2 on turn 2 against the Highwaymen", "Highwaymen", 2, "aH0", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFirstBattle(c.enemy, c.turn);
        engine::GameObject* handSlot = draggable(c.card)->gameObject().parent();
        const int sequence = screen->battleController->getCurrentMessageSequenceNumber();
        EXPECT_EQ(dropped(c.card, c.slot), c.taken);
        if (!c.taken) {
            // Back in its hand slot, and no move went out.
            ASSERT_NE(board.slot(c.card)->card, nullptr);
            EXPECT_EQ(draggable(c.card)->gameObject().parent(), handSlot);
            EXPECT_EQ(screen->battleController->getCurrentMessageSequenceNumber(), sequence);
        }
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

}  // namespace
}  // namespace qm::tutorialtest
