#pragma once
// Test support for the battle screen's effects: an engine on the manual clock, a battlefield
// object with a drag panel and the screen references, and the speed preference put back after
// each test.
#include <gtest/gtest.h>

#include "battle/flow/battle_settings.h"
#include "battle/view/battle_view_references.h"
#include "core/services/user_preferences.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::testing {

class EffectsWorldTest : public ::testing::Test {
  public:
    engine::testing::TestWorld world;
    engine::LogCapture log;
    engine::GameObject* field = world.engine.createObject("Battlefield");
    engine::GameObject* dragPanel = world.engine.createObject("DragPanel", field);
    BattleViewReferences* refs = field->addComponent<BattleViewReferences>();

    void SetUp() override { refs->DragPanel = dragPanel; }
    void TearDown() override {
        UserPreferences::SetAnimationSpeedPreference(1);
        BattleSettings::autotesting = [] { return false; };
    }
    void preference(int p) { UserPreferences::SetAnimationSpeedPreference(p); }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i)
            world.engine.step(dt);
    }
    engine::GameObject* object(const char* name, engine::Vector3 at = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.engine.createObject(name, parent ? parent : field);
        o->transform().setPosition(at);
        return o;
    }
};

}  // namespace qm::testing
