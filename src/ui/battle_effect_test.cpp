/*
 * Drives particle effects through a test world whose clock moves only when a test calls step, so
 * delays and endings can be counted in frames. The fixture's factory hangs short, silent bursts
 * under a root object and puts the effect component under test on that root. A recorder in the UI
 * hooks collects the clip names played. Most tests run a table of cases and build a new effect for
 * each row, while the world lasts for the whole test. The hooks and the animation speed preference
 * outlive a single test, so the fixture puts them back.
 */
#include "ui/battle_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/flow/view/battle_view_layer.h"
#include "core/services/user_preferences.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/test_support.h"
#include "engine/transform.h"
#include "engine/ui/sprite.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// Holds the world that owns the objects a test creates and the list of clips played. The pointers
// the factory returns stay valid only while that world keeps their objects.
class ParticleEffectTest : public ::testing::Test {
  protected:
    engine::testing::TestWorld world;
    std::vector<std::string> sounds;

    void SetUp() override {
        // The defaults come back before the recorder goes in; the other way round the recorder
        // would be wiped. Only the clip name is kept, the second argument is ignored.
        UiHooks::restoreDefaults();
        UiHooks::current().playSfx = [this](const std::string& clip, const std::string&) {
            sounds.push_back(clip);
        };
    }
    void TearDown() override {
        // The recorder captures this fixture, so it must leave the hooks before the fixture is
        // destroyed.
        UiHooks::restoreDefaults();
        // Speed 1 leaves authored times as they are. Without this reset the scaling test would
        // hand its last preference, 4, to later tests and shorten their delays.
        UserPreferences::SetAnimationSpeedPreference(1);
    }

    // An effect with `systems` one-second bursts under it, none playing.
    template <class E = MultiParticleEffect>
    E* effect(int systems, const char* name = "fx") {
        // The systems are built first and the effect component is added last, when its children
        // are already in place.
        engine::GameObject* root = world.engine.createObject(name);
        for (int i = 0; i < systems; ++i) {
            auto* child = world.engine.createObject("ps" + std::to_string(i), root);
            auto* ps = child->addComponent<engine::anim::ParticleSystem>();
            ps->main.playOnAwake = false;
            ps->main.loop = false;
            ps->main.duration = 1;
            // Emission runs for 1 s and a particle lives 0.5 s, so the last one dies at about 1.5
            // s. The end test derives its frame count from these two numbers.
            ps->main.startLifetime = 0.5f;
            ps->emission.rateOverTime = 20;
            // Stopping and clearing leave the system idle and empty, so a later isPlaying can only
            // come from the effect.
            ps->stop();
            ps->clear();
            child->addComponent<engine::anim::ParticleRenderer>();
        }
        return root->addComponent<E>();
    }
    // One playing system is enough; an effect without systems gives false.
    bool anyPlaying(MultiParticleEffect& e) {
        for (auto* ps : e.gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true))
            if (ps->isPlaying())
                return true;
        return false;
    }
};

// The delay is random, so each row checks bounds over 20 draws. Rows whose bounds are equal pin
// the exact value: a minimum of 0.5 with a maximum of 0.2 must give 0.2, and a maximum of 0 gives
// 0 even with a minimum of 0.3.
TEST_F(ParticleEffectTest, TheStartDelayComesFromTheRange) {
    struct Case {
        const char* name;
        float min, max;
        float low, high;
    };
    const Case cases[] = {
        {.name = "no maximum gives none", .min = 0.3f, .max = 0, .low = 0, .high = 0},
        {.name = "a maximum below the minimum wins", .min = 0.5f, .max = 0.2f, .low = 0.2f, .high = 0.2f},
        {.name = "equal ends", .min = 0.4f, .max = 0.4f, .low = 0.4f, .high = 0.4f},
        {.name = "a range draws inside it", .min = 0.1f, .max = 0.3f, .low = 0.1f, .high = 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* e = effect(1);
        e->randomDelayMin = c.min;
        e->randomDelayMax = c.max;
        for (int i = 0; i < 20; ++i) {
            const float d = e->calculateDelay();
            EXPECT_GE(d, c.low);
            EXPECT_LE(d, c.high);
        }
    }
}

// Equal ends make the delay exactly 0.25 s. After two steps 0.2 s have passed and nothing may play
// or sound; the third reaches 0.3 s and starts both. The waiting flag is set by show itself,
// before a frame runs.
TEST_F(ParticleEffectTest, AShowPlaysAfterItsDelayWithItsSound) {
    auto* e = effect(2);
    e->sound = "spark";
    e->randomDelayMin = e->randomDelayMax = 0.25f;
    e->show();
    EXPECT_TRUE(e->waitingToPlay);
    EXPECT_TRUE(e->isAlive()) << "waiting counts as alive";
    world.engine.step(0.1);
    world.engine.step(0.1);
    EXPECT_FALSE(anyPlaying(*e));
    EXPECT_TRUE(sounds.empty());
    world.engine.step(0.1);
    EXPECT_TRUE(anyPlaying(*e));
    EXPECT_EQ(sounds, std::vector<std::string>{"spark"});
}

// Even with no delay set, show does not start the systems within its own call. The next step does,
// however short it is.
TEST_F(ParticleEffectTest, WithoutADelayThePlayStartsOnTheNextFrame) {
    auto* e = effect(1);
    e->show();
    EXPECT_FALSE(anyPlaying(*e));
    world.engine.step(0.02);
    EXPECT_TRUE(anyPlaying(*e));
}

// Counts the end callbacks over 40 frames of 0.1 s, which is 4 s against the 1.5 s a burst lasts,
// so a second report would be seen as well as a missing one.
TEST_F(ParticleEffectTest, TheEndIsReportedOncePerShowing) {
    struct Case {
        const char* name;
        int systems;
        bool persistent;
        bool hideEarly;
        // Compared with a tolerance of one frame. For a burst, 1.5 s make 15 frames, and starting
        // and noticing the end bring it to about 17, so 16 to 18 pass.
        int framesToEnd;  // -1: it does not end by itself
        bool particlesStart;
    };
    const Case cases[] = {
        {.name = "no systems: ends the frame after it starts", .systems = 0, .persistent = false, .hideEarly = false, .framesToEnd = 2, .particlesStart = false},
        // 1 s emission + 0.5 s lifetime, 0.1 s frames
        {.name = "a burst ends when its particles die", .systems = 1, .persistent = false, .hideEarly = false, .framesToEnd = 17, .particlesStart = true},
        {.name = "a persistent one plays on", .systems = 1, .persistent = true, .hideEarly = false, .framesToEnd = -1, .particlesStart = true},
        {.name = "hidden while waiting", .systems = 1, .persistent = false, .hideEarly = true, .framesToEnd = 0, .particlesStart = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        auto* e = effect(c.systems);
        e->persistent = c.persistent;
        e->sound = "whoosh";
        int ends = 0;
        int endedAt = -1;
        // The 1 s delay makes sure the early hide meets an effect that is still waiting.
        e->randomDelayMin = e->randomDelayMax = c.hideEarly ? 1.f : 0.f;
        // The callback refers to this row's counter, which lives only until the end of the
        // iteration.
        e->show([&](MultiParticleEffect&) { ++ends; });
        if (c.hideEarly)
            e->hide();
        bool started = false;
        for (int frame = 1; frame <= 40; ++frame) {
            world.engine.step(0.1);
            // Remembers playback seen in any frame, since a burst is over again by the last one.
            started = started || anyPlaying(*e);
            if (ends == 1 && endedAt < 0)
                endedAt = frame;
        }
        // An early hide is reported outside the frame loop's count, so the loop's own figure is
        // replaced by 0 and the frame check below is skipped.
        if (c.hideEarly)
            endedAt = 0;
        // A negative frame count means no end is expected; the other rows expect exactly one, the
        // hidden one included.
        EXPECT_EQ(ends, c.framesToEnd < 0 ? 0 : 1);
        if (c.framesToEnd > 0) {
            EXPECT_NEAR(endedAt, c.framesToEnd, 1);
        }
        EXPECT_EQ(started, c.particlesStart);
        // The sound belongs to the start of play, not to the particles: the row without systems
        // still sounds, the one hidden while waiting stays silent.
        EXPECT_EQ(sounds.empty(), c.hideEarly);
        // The persistent effect has not ended by itself, so it is removed here rather than left to
        // run beside the next row.
        world.engine.destroy(&e->gameObject());
    }
}

// The angle is that of the line from the first point to the second, measured from the positive x
// axis: {1, 1} gives 45 degrees. Level to the left is expected as -180, not 180.
TEST_F(ParticleEffectTest, PointingTurnsTowardsTheTarget) {
    struct Case {
        const char* name;
        engine::Vector3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {.name = "up", .from = {0, 0, 0}, .to = {0, 1, 0}, .degrees = 90},
        {.name = "down", .from = {0, 1, 0}, .to = {0, 0, 0}, .degrees = -90},
        {.name = "left, level", .from = {0, 0, 0}, .to = {-1, 0, 0}, .degrees = -180},
        {.name = "up and right", .from = {0, 0, 0}, .to = {1, 1, 0}, .degrees = 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* e = effect(0);
        // Pointing keeps x and y and sets z to 0, so {3, 4, 5} becomes {3, 4, 0}.
        e->transform().setLocalPosition({3, 4, 5});
        e->pointTowards(c.from, c.to);
        EXPECT_NEAR(e->transform().localRotationZ(), c.degrees, 1e-3);
        EXPECT_EQ(e->transform().localPosition(), (engine::Vector3{3, 4, 0}));
    }
}

// Both renderers start on one shared material. Tinting by start colour must leave them on it;
// tinting by material must give them another one that carries the tint, since writing to the
// shared one would colour other users of it too.
TEST_F(ParticleEffectTest, TintGoesThroughTheStartColourOrTheRenderersOwnMaterial) {
    const engine::Color shadow{0.58f, 0.2f, 0.76f, 1};
    for (bool startColor : {true, false}) {
        SCOPED_TRACE(startColor ? "start colour" : "material");
        auto* e = effect(2);
        auto shared = std::make_shared<engine::Material>("Additive");
        for (auto* r : e->gameObject().getComponentsInChildren<engine::anim::ParticleRenderer>(true))
            r->material = shared;
        e->tintUsingStartColor = startColor;
        e->tint(shadow);
        for (auto* ps : e->gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true))
            EXPECT_EQ(ps->main.startColor == shadow, startColor);
        for (auto* r : e->gameObject().getComponentsInChildren<engine::anim::ParticleRenderer>(true)) {
            EXPECT_EQ(r->material != shared, !startColor) << "a tint never changes the template's";
            EXPECT_EQ(r->material->hasColor("_TintColor"), !startColor);
        }
        EXPECT_FALSE(shared->hasColor("_TintColor"));
    }
}

// On the field the kinds must stack as below 102, below icon 106, icon 107, above 108. Two rows
// show a kind overruling the layer passed in: ABOVE_DRAG_PANEL gives 218 although FIELD is asked
// for, and BELOW on the ability layer gives 102, the same as on the field.
TEST_F(ParticleEffectTest, BattleLayersAddTheKindsOffset) {
    struct Case {
        const char* name;
        BattleEffectLayer kind;
        int viewLayer;
        int order;
    };
    const Case cases[] = {
        {.name = "above a field card", .kind = BattleEffectLayer::ABOVE, .viewLayer = BattleViewLayer::FIELD, .order = 108},
        {.name = "below a field card", .kind = BattleEffectLayer::BELOW, .viewLayer = BattleViewLayer::FIELD, .order = 102},
        {.name = "icon of a field card", .kind = BattleEffectLayer::ICON, .viewLayer = BattleViewLayer::FIELD, .order = 107},
        {.name = "below icon", .kind = BattleEffectLayer::BELOW_ICON, .viewLayer = BattleViewLayer::FIELD, .order = 106},
        {.name = "middle of the drag panel", .kind = BattleEffectLayer::MIDDLE, .viewLayer = BattleViewLayer::DRAG_PANEL, .order = 214},
        {.name = "above the drag panel from anywhere", .kind = BattleEffectLayer::ABOVE_DRAG_PANEL, .viewLayer = BattleViewLayer::FIELD, .order = 218},
        {.name = "below on the ability layer goes under the field", .kind = BattleEffectLayer::BELOW, .viewLayer = BattleViewLayer::ABILITY_VFX, .order = 102},
        {.name = "above on the ability layer stays on it", .kind = BattleEffectLayer::ABOVE, .viewLayer = BattleViewLayer::ABILITY_VFX, .order = 209},
        {.name = "same on the ability layer", .kind = BattleEffectLayer::SAME, .viewLayer = BattleViewLayer::ABILITY_VFX, .order = 209},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* e = effect<BattleEffect>(2);
        e->effectLayer = c.kind;
        e->setupForBattleViewLayer(c.viewLayer);
        for (auto* r : e->gameObject().getComponentsInChildren<engine::anim::ParticleRenderer>(true))
            EXPECT_EQ(r->sortingOrder, c.order);
    }
}

// The systems must be gathered first, because the kinds are set on the gathered entries and read
// when the layer is applied. One call then yields two orders, 102 and 107.
TEST_F(ParticleEffectTest, ACombinedEffectLayersEachSystemByItsOwnKind) {
    auto* e = effect<BattleEffect>(2);
    e->effectLayer = BattleEffectLayer::COMBINED;
    e->initParticles();
    ASSERT_EQ(e->battleEffectParticles.size(), 2u);
    e->battleEffectParticles[0]->effectLayer = BattleEffectLayer::BELOW;
    e->battleEffectParticles[1]->effectLayer = BattleEffectLayer::ICON;
    e->setupForBattleViewLayer(BattleViewLayer::FIELD);
    EXPECT_EQ(e->battleEffectParticles[0]->particleRenderer->sortingOrder, 102);
    EXPECT_EQ(e->battleEffectParticles[1]->particleRenderer->sortingOrder, 107);
}

// Gathering fills the lists once and later calls keep them, so code that adds or removes systems
// has to reload. The reload also gives a newly found system the per-system component that this
// test never adds itself.
TEST_F(ParticleEffectTest, ReloadingGathersTheSystemsAsTheyStandNow) {
    auto* e = effect<BattleEffect>(2);
    e->initParticles();
    ASSERT_EQ(e->particles.size(), 2u);
    ASSERT_EQ(e->battleEffectParticles.size(), 2u);
    // A third system joins after the first gathering: only a reload sees it.
    auto* child = world.engine.createObject("ps2", &e->gameObject());
    child->addComponent<engine::anim::ParticleSystem>();
    child->addComponent<engine::anim::ParticleRenderer>();
    e->initParticles();
    EXPECT_EQ(e->particles.size(), 2u) << "a gathered list is kept";
    e->reloadParticles();
    EXPECT_EQ(e->particles.size(), 3u);
    EXPECT_EQ(e->renderers.size(), 3u);
    ASSERT_EQ(e->battleEffectParticles.size(), 3u);
    EXPECT_NE(child->getComponent<BattleEffectParticleSystem>(), nullptr);
    // One leaves: the reload forgets it.
    world.engine.destroy(child);
    // A step of zero length lets the removal take effect without moving time on.
    world.engine.step(0.0);
    e->reloadParticles();
    EXPECT_EQ(e->particles.size(), 2u);
    EXPECT_EQ(e->battleEffectParticles.size(), 2u);
}

// A false first argument turns the effect, a true one turns it back. With a true second argument
// the position is set outright, to {1, -13, 0} or to zero; with a false one the shift is added, so
// {5, 5, 0} becomes {6, -8, 0}.
TEST_F(ParticleEffectTest, TurningForTheOpponentShiftsAndTurns) {
    engine::GameObject* card = world.engine.createObject("card");
    auto* e = effect<BattleEffect>(1);
    e->gameObject().setParent(card, false);
    e->setRotated(false, true);
    EXPECT_TRUE(e->isRotated);
    EXPECT_EQ(e->transform().localPosition(), (engine::Vector3{1, -13, 0}));
    EXPECT_FLOAT_EQ(e->transform().rotationZ(), 180);
    e->setRotated(true, true);
    EXPECT_FALSE(e->isRotated);
    EXPECT_EQ(e->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(e->transform().rotationZ(), 0);
    // outside a card the shift adds to where it stands
    e->transform().setLocalPosition({5, 5, 0});
    e->setRotated(false, false);
    EXPECT_EQ(e->transform().localPosition(), (engine::Vector3{6, -8, 0}));
}

TEST_F(ParticleEffectTest, ThePreferenceScalesDelayAndPlaybackWithoutCompounding) {
    struct Case {
        int preference;
        float delay;  // of an authored 0.4 s
        float speed;  // of an authored 1.5
    };
    const Case cases[] = {{.preference = 1, .delay = 0.4f, .speed = 1.5f},
                          {.preference = 2, .delay = 0.2f, .speed = 3.f},
                          {.preference = 4, .delay = 0.1f, .speed = 6.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        UserPreferences::SetAnimationSpeedPreference(c.preference);
        auto* e = effect<BattleEffect>(1);
        e->gameObject().getComponentInChildren<engine::anim::ParticleSystem>()->main.simulationSpeed = 1.5f;
        e->randomDelayMin = e->randomDelayMax = 0.4f;
        EXPECT_FLOAT_EQ(e->calculateDelay(), c.delay);
        e->setupPlaybackSpeed();
        // The second call must start again from the authored 1.5. At preference 4 a compounding
        // version would reach 24 instead of 6.
        e->setupPlaybackSpeed();
        EXPECT_FLOAT_EQ(
            e->gameObject().getComponentInChildren<engine::anim::ParticleSystem>()->main.simulationSpeed,
            c.speed);
    }
}

// Whatever follows the last slash is lower-cased behind a fixed prefix. Without a slash the whole
// name counts; with a slash at the end only the prefix remains.
TEST_F(ParticleEffectTest, TemplateKeysUseTheLowerCasedLastPart) {
    EXPECT_EQ(BattleEffect::getPathForBundles("Abilities/Fire_Player"), "battlevfx_fire_player");
    EXPECT_EQ(BattleEffect::getPathForBundles("CardResize_FX"), "battlevfx_cardresize_fx");
    EXPECT_EQ(BattleEffect::getPathForBundles("a/b/"), "battlevfx_");
}

}  // namespace
}  // namespace qm
