/*
 * Checks the small effect components on an engine that moves only when a test steps it. Each test
 * builds its objects under the battlefield, sets the public fields as a prefab would, and steps
 * the world where start() or update() has to run. The tests without a step cover plain lookups
 * that need no frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/view/effects/effect_tinter.h"
#include "battle/view/effects/effects_canvas.h"
#include "battle/view/effects/effects_test_world.h"
#include "battle/view/effects/projectile_battle_effect.h"
#include "battle/view/effects/reach_attack_battle_effect.h"
#include "battle/view/effects/vanish_animator.h"
#include "battle/view/effects/vfx_visible_location.h"
#include "engine/anim/camera_component.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/sprite.h"

namespace qm {
namespace {

class EffectComponentsTest : public testing::EffectsWorldTest {};

TEST_F(EffectComponentsTest, AReachAttackNamesAPartPerSlot) {
    auto* reach = object("reach")->addComponent<ReachAttackBattleEffect>();
    reach->mainTargetEffect = "Main";
    reach->rightTargetEffect = "Right";
    // The left name stays unset, so the list leaves it out, while a lookup for a slot on that side
    // still answers with an empty string.
    EXPECT_EQ(reach->getChildrenEffects(), (std::vector<std::string>{"Main", "Right"}));
    struct Case {
        int slot;
        const char* part;
    };
    for (const Case& c : {Case{1, ""}, Case{2, "Main"}, Case{3, "Right"}}) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(reach->effectForSlot(c.slot, 2), c.part);
    }
    auto* bolt = object("bolt")->addComponent<ProjectileBattleEffect>();
    bolt->impactEffect = "Impact";
    EXPECT_EQ(bolt->getChildrenEffects(), std::vector<std::string>{"Impact"});
    bolt->sourceEffect = "Source";
    // The source is assigned after the impact yet listed first: the order is fixed by the getter,
    // not by the assignments.
    EXPECT_EQ(bolt->getChildrenEffects(), (std::vector<std::string>{"Source", "Impact"}));
}

TEST_F(EffectComponentsTest, TheVanishFieldsDriveTheMaterial) {
    auto* vanish = object("vanish")->addComponent<VanishAnimator>();
    vanish->setLerpControl(0.25f);
    EXPECT_FLOAT_EQ(vanish->LerpControl(), 0.25f) << "without a material the field answers";
    // Nothing has set the clip value yet, so this reads the field's default.
    EXPECT_FLOAT_EQ(vanish->ClipControl(), 1);
    vanish->VanishMaterial = std::make_shared<engine::Material>("Vanish");
    vanish->setClipControl(0.5f);
    EXPECT_FLOAT_EQ(vanish->VanishMaterial->getFloat("_ClipControl"), 0.5f);
    // Writing the field goes round the setter, so the material keeps its old value until update()
    // copies it in the next step.
    vanish->Lerp = 0.75f;  // as an animation would
    world.engine.step(0.02);
    EXPECT_FLOAT_EQ(vanish->VanishMaterial->getFloat("_LerpControl"), 0.75f);
    EXPECT_FLOAT_EQ(vanish->LerpControl(), 0.75f);
}

TEST_F(EffectComponentsTest, AnEffectAboveItsHeightSwitchesOff) {
    struct Case {
        float y;
        bool stays;
    };
    // The middle case sits exactly on the default maxY of 2.6. The comparison is strict, so the
    // object stays on there and goes off only above it.
    for (const Case& c : {Case{2.5f, true}, Case{2.6f, true}, Case{2.7f, false}}) {
        SCOPED_TRACE(c.y);
        auto* fx = object("fx", {0, c.y, 0})->addComponent<VFXVisibleLocation>();
        world.engine.step(0.02);
        EXPECT_EQ(fx->gameObject().activeSelf(), c.stays);
    }
}

TEST_F(EffectComponentsTest, TheEffectsCameraDrawsAboveTheOthers) {
    struct Case {
        const char* name;
        std::vector<float> others;
        float depth;
    };
    // The search starts from 0 and ignores the canvas's own camera: alone it gives 0 + 1 = 1, and
    // with 0, 3 and -1 it gives 3 + 1 = 4.
    const Case cases[] = {{.name = "alone", .others = {}, .depth = 1},
                          {.name = "above the deepest", .others = {0, 3, -1}, .depth = 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> made;
        for (float d : c.others) {
            made.push_back(object("camera"));
            made.back()->addComponent<engine::anim::CameraComponent>()->depth = d;
        }
        engine::GameObject* o = object("EffectsCanvas");
        auto* canvas = o->addComponent<EffectsCanvas>();
        // The camera has to be assigned before the step, because start() leaves without one and
        // sets no depth.
        canvas->cam = o->addComponent<engine::anim::CameraComponent>();
        world.engine.step(0.02);
        EXPECT_FLOAT_EQ(canvas->getEffectsCamera()->depth, c.depth);
        made.push_back(o);
        // start() looks at all cameras, so those of one case would otherwise raise the depth
        // expected in the next.
        for (auto* m : made)
            world.engine.destroy(m);
        world.engine.step(0.02);
    }
}

TEST_F(EffectComponentsTest, ATinterShowsItsEffectAndKeepsItTinted) {
    engine::GameObject* o = object("tinted");
    auto* ps = world.engine.createObject("ps", o)->addComponent<engine::anim::ParticleSystem>();
    // With this off, the particle system does not start by itself, and what plays comes from the
    // tinter's show().
    ps->main.playOnAwake = false;
    auto* effect = o->addComponent<MultiParticleEffect>();
    effect->tintUsingStartColor = true;
    // The tinter's effect reference is left empty on purpose of the check: start() has to find the
    // component on the same object.
    auto* tinter = o->addComponent<EffectTinter>();
    tinter->tintColor = {0.2f, 0.4f, 0.6f, 1};
    world.engine.step(0.02);
    EXPECT_EQ(effect->shownCount(), 1);
    world.engine.step(0.02);
    EXPECT_EQ(ps->main.startColor, tinter->tintColor);
}

}  // namespace
}  // namespace qm
