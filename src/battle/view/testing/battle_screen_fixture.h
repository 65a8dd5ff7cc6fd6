#pragma once
// Test support for the battle screen: a UI world on the manual clock, the sample battle (side "a"
// signed in, the challenger), and the "Battlefield View" template instantiated on the canvas and
// created over that battle. Computer players make no move unless a test installs them.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "battle/flow/controller_fixture.h"
#include "battle/flow/opponent.h"
#include "battle/flow/rules_fixture.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_view_user_references.h"
#include "core/user/user.h"
#include "engine/log_capture.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_test_world.h"
#include "ui/card_battle_refs.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class BattleScreenTest : public ::testing::Test {
  protected:
    engine::testing::UiWorld world;
    engine::LogCapture log;
    fixture::Board board;
    BattleScreen* screen = nullptr;

    void TearDown() override {
        // Tests that rebuild the screen call this more than once.
        if (screen)
            world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
        Opponent::computerPlayerFactory = nullptr;
        User::currentUserId = -1;
        UiHooks::restoreDefaults();
    }

    // The screen over the board of `spec` (rules_fixture's form), created but before its first
    // frame.
    void build(const Json& spec = Json::object(), bool create = true) {
        UiHooks::restoreDefaults();
        board = fixture::makeBoard(spec);
        User::currentUserId = board.a->userId();
        registerBattleScreenTemplate();
        engine::GameObject* root = world.engine.instantiate(BattleScreen::TEMPLATE, world.canvas);
        ASSERT_NE(root, nullptr);
        screen = root->getComponent<BattleScreen>();
        ASSERT_NE(screen, nullptr);
        if (create)
            screen->create(board.battle);
    }

    // Computer players that only note each turn they are asked to play into `moves`.
    std::vector<std::string> moves;
    void idleOpponents() {
        Opponent::computerPlayerFactory = [this](BattleController& c) -> OpponentPtr {
            return std::make_unique<flowtest::RecordingOpponent>(c, moves);
        };
    }

    // First and last place in this frame's draw list of the graphics under `root`; -1 for none.
    std::pair<int, int> drawSpan(const engine::GameObject& root) {
        const auto under = [&root](const engine::GameObject* object) {
            for (; object; object = object->parent())
                if (object == &root)
                    return true;
            return false;
        };
        const auto& list = world.engine.canvases().drawList();
        int first = -1, last = -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (under(list[i].object)) {
                if (first < 0)
                    first = static_cast<int>(i);
                last = static_cast<int>(i);
            }
        return {first, last};
    }

    BattleViewReferences& refs() const { return *screen->refs; }
    BattleViewCards& cards() const { return *screen->cards; }
    BattleViewUserReferences& side(bool isPlayer) const { return *refs().getUserRefs(isPlayer); }
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            world.engine.step(dt);
    }
};

}  // namespace qm::testing
