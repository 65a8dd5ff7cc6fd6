/*
 * Drives the market's visual effects through simulated time and checks what they leave behind:
 * recorded sounds, log lines, callback counts and the state of the objects. Each test builds its
 * objects under the world's canvas, starts the effect, then steps the engine to just before and
 * just after the expected moment. Callback counters are checked again later to show that an end is
 * reported once. The hooks are restored around each test and the recorder is cleared before it,
 * since both are shared beyond the fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/recorder.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_test_world.h"
#include "market/effects/forge_upgrade_particles_reference.h"
#include "market/effects/pack_explosion.h"
#include "market/effects/pack_reward_animation.h"
#include "market/effects/projectile_particle_effect.h"
#include "net/game_session.h"
#include "ui/multi_particle_effect.h"
#include "ui/ui_hooks.h"
#include "ui/value_lerp.h"

namespace qm {
namespace {

namespace anim = engine::anim;

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UiHooks::restoreDefaults();
        engine::Recorder::current().clear();
    }
    void TearDown() override { UiHooks::restoreDefaults(); }

    // Advances in fixed ticks of 0.05 s, so moments are only resolved to one tick. The small
    // margin stops rounding in the running sum from adding a tick: step(0.15) makes three, at t =
    // 0, 0.05 and 0.10.
    void step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
            world.engine.step(0.05);
    }
    // A payload is the sound name, a colon and a second part that may be empty, as in
    // "Open_Godpack:"; the order of playing is kept.
    static std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().events())
            if (e.name == "sfx")
                out.push_back(e.payload);
        return out;
    }
    // Counts matching lines, not matches: a line holding the text twice adds one.
    static std::size_t countLines(const engine::LogCapture& log, const std::string& text) {
        std::size_t n = 0;
        for (const auto& line : log.lines())
            n += line.find(text) != std::string::npos;
        return n;
    }
    // A particle effect that plays once for `seconds` (particles live 0.1 s).
    MultiParticleEffect* effect(const std::string& name, double seconds) {
        auto* go = engine::GameObject::create(name, world.canvas);
        auto* ps = go->addComponent<anim::ParticleSystem>();
        ps->main.duration = seconds;
        ps->main.loop = false;
        // Together with the inactive object this keeps the effect still until the code under test
        // starts it. The object is a child of the canvas, so it counts in the canvas's number of
        // children.
        ps->main.playOnAwake = false;
        ps->main.startLifetime = anim::MinMax{0.1f};
        auto* fx = go->addComponent<MultiParticleEffect>();
        go->setActive(false);
        return fx;
    }

    engine::testing::UiWorld world;
};

TEST_F(EffectsTest, APackRewardSoundsExplodesAndGoesByItsAnimation) {
    auto controller = std::make_shared<anim::AnimatorController>();
    controller->parameters.push_back({.name = "explode"});
    anim::AnimatorLayerData layer;
    // Idle loops so that the animator waits there until the explode parameter is set; the events
    // that drive the reward sit in the second state alone.
    layer.states.push_back({.name = "Idle", .loop = true});
    layer.states.push_back({.name = "Explode",
                            .length = 0.5,
                            .events = {{.time = 0.1, .function = "onAnimatorPlaySound"},
                                       {.time = 0.2, .function = "onAnimatorExplode"},
                                       {.time = 0.5, .function = "onAnimatorFinish"}}});
    layer.transitions.push_back({.to = "Explode", .conditions = {{.parameter = "explode"}}});
    controller->layers.push_back(layer);
    // Both kinds run the same animation and get the same sound event; only the god pack is
    // expected to turn it into a sound.
    struct Case {
        const char* name;
        bool god;
        std::vector<std::string> sounds;
    } cases[] = {
        {.name = "the plain pack is silent", .god = false, .sounds = {}},
        {.name = "the god pack", .god = true, .sounds = {"Open_Godpack:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case recorded, so the sounds compared below belong to this case.
        engine::Recorder::current().clear();
        auto* go = engine::GameObject::create("Reward", world.canvas);
        PackRewardAnimation* reward = c.god ? go->addComponent<GodpackRewardAnimation>()
                                            : go->addComponent<PackRewardAnimation>();
        reward->animator = go->addComponent<anim::Animator>(controller);
        // The reference reads as null once the object is destroyed, which lets the last check look
        // at it without touching a dead pointer.
        engine::Ref<engine::GameObject> alive(go);
        int exploded = 0;
        reward->show([&exploded] { ++exploded; });
        // The checks fall between the events: 0.15 s is past the sound at 0.1 but before the
        // explosion at 0.2, 0.25 s is past the explosion, and 0.65 s is past the finish at 0.5.
        step(0.15);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(exploded, 0);
        step(0.1);
        EXPECT_EQ(exploded, 1);
        step(0.4);
        EXPECT_EQ(alive.get(), nullptr) << "its end removes it";
    }
}

TEST_F(EffectsTest, APackExplosionEndsAfterTenSecondsLoggingEachStep) {
    // The counter is a static shared by the whole program. A value other than zero shows that the
    // log lines really carry it, and it is set back at the end for the tests that follow.
    GameSession::frameCounter = 42;
    auto* go = engine::GameObject::create("Explosion", world.canvas);
    auto* explosion = go->addComponent<PackExplosion>();
    auto* mesh = go->addComponent<engine::SkinnedMeshRenderer>();
    explosion->skinnedMeshRenderer = mesh;
    // Capturing starts before setTexture because that call already writes a line that is counted
    // below.
    engine::LogCapture log;
    auto texture = std::make_shared<engine::Texture>(engine::Texture{"burst", 8, 8});
    explosion->setTexture(texture);
    EXPECT_EQ(mesh->material()->mainTexture(), texture);
    int finished = 0;
    explosion->execute([&finished] { ++finished; });
    EXPECT_EQ(countLines(log, "PackExplosion.setTexture 42"), 1u);
    EXPECT_EQ(countLines(log, "PackExplosion.execute 42"), 1u);
    // Brackets the ten seconds: 9.9 s is still short of the end and 10.1 s is past it.
    step(9.9);
    EXPECT_EQ(finished, 0);
    step(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(countLines(log, "PackExplosion.animationFinished"), 1u);
    step(1.0);
    EXPECT_EQ(finished, 1) << "the timer went with its end";
    engine::Object::destroy(go);
    // One tick runs after destroy before the log is read for the OnDestroy line.
    step(0.05);
    EXPECT_EQ(countLines(log, "PackExplosion.OnDestroy"), 1u);
    GameSession::frameCounter = 0;
}

TEST_F(EffectsTest, TheExplosionStateFadesTheGodPackModel) {
    auto controller = std::make_shared<anim::AnimatorController>();
    anim::AnimatorLayerData layer;
    layer.states.push_back({.name = "Idle", .loop = true});
    layer.states.push_back({.name = "Explode",
                            .length = 1.0,
                            .behaviours = {[] { return std::make_unique<ExplosionEffect>(); }}});
    controller->layers.push_back(layer);
    auto* go = engine::GameObject::create("Godpack", world.canvas);
    auto* explosionChild = engine::GameObject::create("Explosion", go);
    // Starts hidden, so that finding it active later can only come from entering the state.
    explosionChild->setActive(false);
    auto* model = engine::GameObject::create("mars_godpack", go);
    auto* mesh =
        engine::GameObject::create("Mesh", model)->addComponent<engine::SkinnedMeshRenderer>();
    // The test keeps its own pointer to the material and reads the fade through it, so the effect
    // has to change this shared object and not a copy. The three colour parts differ, and green is
    // checked to show that only alpha moves.
    auto material = std::make_shared<engine::Material>("godpack");
    material->setColor("_TintColor", {1.f, 0.5f, 0.25f, 1.f});
    mesh->setMaterial(material);
    auto* animator = go->addComponent<anim::Animator>(controller);
    step(0.05);
    animator->play("Explode");
    // No step lies between play and this check: entering the state, and with it showing the child,
    // happens within the call.
    EXPECT_TRUE(explosionChild->activeSelf());
    step(0.05);
    // One tick into a state of 1 s leaves alpha at 1 - 0.05 = 0.95; the tolerance is well under
    // one tick's change.
    EXPECT_NEAR(material->getColor("_TintColor").a, 0.95f, 0.011f) << "1 at the start";
    EXPECT_EQ(material->getColor("_TintColor").g, 0.5f) << "the colour stays";
    // Brings the total to 1.05 s, past the state's length, where alpha must be exactly zero and
    // not merely close.
    step(1.0);
    EXPECT_EQ(material->getColor("_TintColor").a, 0.f) << "0 at the end";
}

TEST_F(EffectsTest, AProjectileReachesItsTargetOnceWhicheverEndsFirst) {
    // The projectile can arrive through the end of its effect or the end of its flight, and the
    // cases let each come first. An effect of 0.2 s plus the 0.1 s its particles live plus one
    // tick gives 0.35; a flight of 0.5 s plus one tick gives 0.55.
    struct Case {
        const char* name;
        double effectSeconds;
        float flightSeconds;
        bool withEnds;
        double reachedAt;
    } cases[] = {
        {.name = "the effect ends before the flight",
         .effectSeconds = 0.2,
         .flightSeconds = 1.f,
         .withEnds = true,
         .reachedAt = 0.35},
        {.name = "the flight ends first",
         .effectSeconds = 3.0,
         .flightSeconds = 0.5f,
         .withEnds = true,
         .reachedAt = 0.55},
        {.name = "no source or target effect",
         .effectSeconds = 3.0,
         .flightSeconds = 0.5f,
         .withEnds = false,
         .reachedAt = 0.55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Recorder::current().clear();
        auto* go = engine::GameObject::create("Projectile", world.canvas);
        auto* projectile = go->addComponent<ProjectileParticleEffect>();
        projectile->projectileEffect = effect("Trail", c.effectSeconds);
        // In the last case both pointers stay unset, so the projectile must work without them and
        // add no copies to the canvas.
        if (c.withEnds) {
            projectile->sourceEffect = effect("Source", 0.1);
            projectile->targetEffect = effect("Target", 0.1);
        }
        auto* lerp = go->addComponent<PositionLerp>();
        projectile->positionLerp = lerp;
        projectile->duration = c.flightSeconds;
        int reached = 0;
        // Taken after the effects are created, as they are canvas children too. Effects left from
        // earlier cases are included, so each case compares with its own count.
        const auto before = world.canvas->children().size();
        projectile->show({0.f, 0.f, 0.f}, {300.f, 200.f, 0.f}, [&reached] { ++reached; });
        EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_store_single_core_pack_pt1:UI_GAME"}));
        EXPECT_EQ(world.canvas->children().size(), before + (c.withEnds ? 1 : 0))
            << "the source copy";
        // The arrival is checked within a window, not at an exact tick: for 0.35 it must not have
        // come by 0.20 and must have come by 0.40.
        step(c.reachedAt - 0.15);
        EXPECT_EQ(reached, 0);
        step(0.2);
        EXPECT_EQ(reached, 1);
        // The trail is hidden on arrival, also when the flight ends while its effect would still
        // play for seconds.
        EXPECT_FALSE(projectile->projectileEffect->gameObject().activeSelf());
        // Runs to at least 3.9 s, beyond the slower end in each case: the 1 s flight in the first,
        // the 3 s effect in the others. A second arrival would raise the count or repeat the pt2
        // sound.
        step(3.5);
        EXPECT_EQ(reached, 1) << "the later end does nothing";
        EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_store_single_core_pack_pt1:UI_GAME",
                                                      "ui_store_single_core_pack_pt2:UI_GAME"}));
        EXPECT_EQ(world.canvas->children().size(), before) << "the end copies have gone";
        // Removes the projectile while the counter its callback refers to still exists; that
        // counter belongs to this pass of the loop.
        engine::Object::destroy(go);
        step(0.05);
    }
}

TEST_F(EffectsTest, TheForgeHolderLoadsItsTwelveParticlesInPlaceAndHidden) {
    // The templates must be registered before the step below, in which the holder looks them up by
    // this prefix and name.
    for (auto name : ForgeUpgradeParticlesReference::kNames)
        world.engine.registerTemplate(
            "ForgeParticles/" + std::string(name),
            [](engine::GameObject& g) { g.addComponent<anim::ParticleSystem>(); });
    auto* go = engine::GameObject::create("Forge", world.canvas);
    auto* forge = go->addComponent<ForgeUpgradeParticlesReference>();
    auto fields = forge->fields();
    // Entry i of the fields pairs with entry i of kNames. Each placeholder gets its own x, 30 for
    // i = 3, so a particle put in the wrong place shows up, and a scale other than 1 shows that
    // scale is carried over too.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* placeholder = engine::GameObject::create("Placeholder " + std::to_string(i), go);
        placeholder->transform().setLocalPosition({10.f * static_cast<float>(i), 5.f, 0.f});
        placeholder->transform().setLocalScale({2.f, 2.f, 1.f});
        *fields[i] = placeholder->addComponent<anim::ParticleSystem>();
    }
    step(0.05);
    std::vector<std::string> names;
    for (auto* child : go->children())
        names.push_back(child->name());
    // Twelve children mean that each placeholder was replaced; had they stayed beside the new
    // particles there would be 24. The assertion also keeps names[i] below in range.
    ASSERT_EQ(names.size(), 12u) << "the placeholders went";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(ForgeUpgradeParticlesReference::kNames[i]);
        auto* ps = fields[i]->get();
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(
            ps->gameObject().name(),
            "ForgeParticles/" + std::string(ForgeUpgradeParticlesReference::kNames[i]) + "(Clone)");
        EXPECT_EQ(names[i], ps->gameObject().name()) << "created in the fields' order";
        EXPECT_FALSE(ps->gameObject().activeSelf());
        EXPECT_EQ(ps->transform().localPosition().x, 10.f * static_cast<float>(i));
        EXPECT_EQ(ps->transform().localScale().x, 2.f);
    }
    // The loop relies on the pairing of names and fields; these two checks go by the member
    // itself, so a field listed under the wrong name would be caught.
    EXPECT_EQ(forge->orderLightningParticle->gameObject().name(),
              "ForgeParticles/order_lightning_particle(Clone)");
    EXPECT_EQ(forge->shadowSelectedParticle->gameObject().name(),
              "ForgeParticles/shadow_selected_particle(Clone)");
    // Loaded particles start hidden, so both are switched on first; then hiding the selected ones
    // must turn off one and leave the lightning particle on.
    forge->mythSelectedParticle->gameObject().setActive(true);
    forge->orderLightningParticle->gameObject().setActive(true);
    forge->hideAllSelectedParticles();
    EXPECT_FALSE(forge->mythSelectedParticle->gameObject().activeSelf());
    EXPECT_TRUE(forge->orderLightningParticle->gameObject().activeSelf());
}

// No template is registered here, so each of the twelve lookups fails and logs its own line, also
// for the eleven fields that have no placeholder. The one placeholder must stay in its field,
// because it is given up only for a loaded particle.
TEST_F(EffectsTest, AMissingForgeTemplateKeepsItsPlaceholderAndIsLogged) {
    auto* go = engine::GameObject::create("Forge", world.canvas);
    auto* forge = go->addComponent<ForgeUpgradeParticlesReference>();
    forge->lightLightningParticle =
        engine::GameObject::create("Placeholder", go)->addComponent<anim::ParticleSystem>();
    // Capturing begins before the step because the lookups, and so their messages, happen during
    // it.
    engine::LogCapture log;
    step(0.05);
    EXPECT_EQ(countLines(log, "No built-in resource ForgeParticles/"), 12u);
    EXPECT_EQ(forge->lightLightningParticle->gameObject().name(), "Placeholder");
}

}  // namespace
}  // namespace qm
