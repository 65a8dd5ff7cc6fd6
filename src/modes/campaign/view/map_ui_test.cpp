// The world map's parts: wheel zoom, effect culling, the ambient loop, the campaign button's
// highlight and badge.
#include "modes/campaign/view/map_ui.h"

#include <gtest/gtest.h>

#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/scroll_rect.h"
#include "modes/campaign/view/button_campaign.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "shell/audio_manager.h"
#include "shell/menus/pending_actions_manager.h"

namespace qm {
namespace {

using engine::anim::ParticleRenderer;
using engine::anim::ParticleSystem;

// The world, canvas, clips, story(), progress() and frame() used in the tests come from the
// campaign fixture; this class adds only a builder for map effects.
class WorldMapTest : public testing::CampaignViewTest {
  protected:
    // The system is already playing when the object is handed back, so a pause seen later comes
    // from the culling. With particles false the object gets neither a system nor a renderer.
    engine::GameObject* effect(const std::string& name, engine::Vector2 at, bool particles = true) {
        engine::GameObject* o = world.engine.createObject(name);
        o->transform().setLocalPosition({at.x, at.y, 0.f});
        if (particles) {
            o->addComponent<ParticleSystem>()->play();
            o->addComponent<ParticleRenderer>();
        }
        return o;
    }
};

// The expected scale is start + axis x 0.2, clamped to 1 .. 1.5, and the view moves by half of the
// change that is left after the clamp. At 1.5 nothing is left, so the view must stay where it is.
TEST_F(WorldMapTest, TheWheelScalesBetweenOneAndOneAndAHalfAndMovesTheViewByHalfTheChange) {
    struct Case {
        const char* name;
        float start, axis, scale, dv, dh;
    };
    // Without the dead zone of 0.01, the first case would give 1 + 0.005 x 0.2 = 1.001, which the
    // float comparison would notice.
    for (const Case& c : {
             Case{.name = "below the dead zone",
            .start = 1.f,
            .axis = 0.005f,
            .scale = 1.f,
            .dv = 0.f,
            .dh = 0.f},
             // (1.2 - 1.0) x 0.5 = 0.1
             Case{.name = "one step at speed 0.2",
             .start = 1.f,
             .axis = 1.f,
             .scale = 1.2f,
             .dv = -0.1f,
             .dh = 0.1f},
             Case{.name = "at the top",
             .start = 1.5f,
             .axis = 1.f,
             .scale = 1.5f,
             .dv = 0.f,
             .dh = 0.f},
             // Clamped to 1: (1.0 - 1.1) x 0.5 = -0.05
             Case{.name = "out below one",
             .start = 1.1f,
             .axis = -5.f,
             .scale = 1.f,
             .dv = 0.05f,
             .dh = -0.05f},
         }) {
        SCOPED_TRACE(c.name);
        engine::ScrollRect* scroll = engine::UiFactory::scrollView("Map", canvas, {400.f, 300.f});
        engine::GameObject* content = scroll->content.get();
        // The content is far larger than the 400 x 300 view, which leaves a scroll range on both
        // axes; a normalised position needs one to mean anything.
        content->rectTransform()->setSizeDelta({2000.f, 1500.f});
        content->transform().setLocalScale({c.start, c.start, c.start});
        frame();
        // From the centre, the largest expected move of 0.1 ends at 0.4 or 0.6, well clear of the
        // limits 0 and 1.
        scroll->setNormalizedPosition({0.5f, 0.5f});
        auto* zoom = scroll->gameObject().addComponent<MapZoom>();
        zoom->_content = content;
        zoom->_scrollRect = scroll;
        // Read back instead of assumed to be 0.5, since the checks below compare the change and
        // not the final position.
        const engine::Vector2 before = scroll->normalizedPosition();
        // Called directly, with no frame before the checks, so update() cannot add a second zoom.
        zoom->zoomBy(c.axis);
        EXPECT_FLOAT_EQ(content->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(content->transform().localScale().z, c.scale);
        EXPECT_NEAR(scroll->verticalNormalizedPosition() - before.y, c.dv, 1e-4);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition() - before.x, c.dh, 1e-4);
        // The next case builds its own view, so neither scale nor scroll position carries over
        // from this one.
        engine::Object::destroy(&scroll->gameObject());
        frame();
    }
}

// Goes through update() instead of zoomBy(): a wheel of 10 gives an axis of 1, and the default
// speed of 0.2 takes the scale from 1 to 1.2. Applying the wheel twice would give 1.4.
TEST_F(WorldMapTest, TheFramesWheelDrivesTheZoom) {
    engine::ScrollRect* scroll = engine::UiFactory::scrollView("Map", canvas, {400.f, 300.f});
    engine::GameObject* content = scroll->content.get();
    auto* zoom = scroll->gameObject().addComponent<MapZoom>();
    zoom->_content = content;
    zoom->_scrollRect = scroll;
    engine::Input::pointer().scroll(10.f);  // axis 10 x 0.1
    frame();
    EXPECT_FLOAT_EQ(content->transform().localScale().x, 1.2f);
}

// Each effect is checked twice: once where it was created, then at the centre. The second check
// shows that culling is undone by the same component, without creating the effect again.
TEST_F(WorldMapTest, AnEffectOnTheBorderIsOutsideAndSwitchesOffUntilItComesBack) {
    // Has to come before any MapParticle is created, because its rectangle is fixed at that
    // moment. With this size maxX is about 8.889.
    engine::Screen::setSize(1920, 1080);
    // No camera: half height 5, half width 1920 / 1080 x 5.
    const float maxX = 1920.f / 1080.f * 5.f;
    struct Case {
        const char* name;
        engine::Vector2 at;
        bool inside;
    };
    // The two border cases lie exactly on an edge, x = maxX and y = -5, and count as outside,
    // while an inset of 0.01 on both axes counts as inside.
    for (const Case& c : {Case{.name = "the centre", .at = {0.f, 0.f}, .inside = true},
                          Case{.name = "just inside", .at = {maxX - 0.01f, 4.99f}, .inside = true},
                          Case{.name = "on the right border", .at = {maxX, 0.f}, .inside = false},
                          Case{.name = "on the lower border", .at = {0.f, -5.f}, .inside = false},
                          Case{.name = "far away", .at = {-40.f, 30.f}, .inside = false}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = effect("Effect", c.at);
        auto* cull = o->addComponent<MapParticle>();
        // The culling happens in update(), so the particle state is only meaningful after a frame.
        frame();
        EXPECT_EQ(cull->isInsideScreen(), c.inside);
        EXPECT_EQ(cull->effectEnabled(), c.inside);
        // Paused and not stopped: the system has to be able to go on playing once the effect is
        // back in view.
        EXPECT_EQ(o->getComponent<ParticleSystem>()->isPaused(), !c.inside);
        EXPECT_EQ(o->getComponent<ParticleRenderer>()->enabled(), c.inside);
        // Moved into view, it plays and draws again.
        o->transform().setLocalPosition({0.f, 0.f, 0.f});
        // Only the position has changed, so this frame's update() must find the effect inside
        // again. For the cases that began inside, it checks that nothing was switched off.
        frame();
        EXPECT_TRUE(cull->effectEnabled());
        EXPECT_TRUE(o->getComponent<ParticleSystem>()->isPlaying());
        EXPECT_TRUE(o->getComponent<ParticleRenderer>()->enabled());
        engine::Object::destroy(o);
        frame();
    }
}

// The holder has no particle system or renderer, so the component must cope with missing ones and
// still reach the objects below it.
TEST_F(WorldMapTest, AnEffectWithoutParticlesOfItsOwnStillSwitchesItsDescendants) {
    engine::Screen::setSize(1920, 1080);
    // x = 50 is far beyond the right border at about 8.889.
    engine::GameObject* holder = effect("Holder", {50.f, 0.f}, false);
    engine::GameObject* child = effect("Child", {}, true);
    child->setParent(holder, false);
    // One level further down, to show that the switch reaches the whole subtree and not just
    // direct children.
    engine::GameObject* grandChild = effect("GrandChild", {}, true);
    grandChild->setParent(child, false);
    auto* cull = holder->addComponent<MapParticle>();
    // Set before the first frame, as the default is false and update() would then leave the
    // children alone.
    cull->_controlChildParticles = true;
    frame();
    EXPECT_FALSE(cull->effectEnabled());
    EXPECT_TRUE(child->getComponent<ParticleSystem>()->isPaused());
    EXPECT_FALSE(grandChild->getComponent<ParticleRenderer>()->enabled());
}

// Counts clip requests rather than listening for sound: a second start while the loop is playing
// must not ask for the clip again.
TEST_F(WorldMapTest, TheAmbientLoopStartsOnceUntilStopped) {
    AudioManager* audio = addAudioManager();
    ASSERT_NE(audio, nullptr);
    clips.add(MapUI::kAmbience);
    // Counts afresh at each call. The clip is requested under its name with "audio_" in front, so
    // the string to look for is "audio_ambience_world_map".
    const auto requests = [&] {
        return std::count(clips.requests.begin(), clips.requests.end(),
                          std::string("audio_") + MapUI::kAmbience);
    };
    engine::GameObject* o = world.engine.createObject("WorldMap");
    auto* map = o->addComponent<MapUI>();
    map->playBackgroundAudio();
    map->playBackgroundAudio();
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(map->playingAmbience);
    // Losing focus goes through stopBackgroundAudio(), which must clear the flag; otherwise the
    // next onFocus() would take the loop for already started.
    map->onOutOfFocus();
    EXPECT_FALSE(map->playingAmbience);
    map->onFocus();
    EXPECT_EQ(requests(), 2) << "started again after it was stopped";
}

// Covers two components: the highlight, decided when the button is activated, and the badge, which
// is followed frame by frame.
TEST_F(WorldMapTest, TheCampaignButtonsHighlightAndBadge) {
    // Mission 9 of the first story campaign, for the highlight's rule.
    auto nine = std::make_shared<Mission>();
    nine->id = 9;
    // Added before any button exists, so the mission is there when the highlight is decided.
    story()->missions.push_back(nine);
    struct Case {
        const char* name;
        std::map<std::string, int> progress;
        bool pendingDifficulty;
        bool highlight;
    };
    // The last two cases share the same progress, so only the waiting difficulty unlock can
    // account for the highlight in the third.
    for (const Case& c : {Case{.name = "mission 9 not won",
                         .progress = {{"9", 1}},
                         .pendingDifficulty = false,
                         .highlight = true},
                          Case{.name = "won on Normal",
                          .progress = {{"9", 2}},
                          .pendingDifficulty = false,
                          .highlight = false},
                          Case{.name = "a difficulty unlock waits",
                          .progress = {{"9", 2}},
                          .pendingDifficulty = true,
                          .highlight = true}}) {
        SCOPED_TRACE(c.name);
        progress(c.progress);
        if (c.pendingDifficulty)
            PendingActionsManager::setPendingText(PendingAction::UnlockCampaignDifficulty,
                                                  testing::kStory);
        engine::GameObject* button = engine::UiFactory::object("CampaignButton", canvas);
        engine::GameObject* highlight = engine::UiFactory::object("Highlight", button);
        // The button is inactive while the component is added and given its highlight, so that the
        // activation below finds _highlight already set.
        button->setActive(false);
        auto* ui = button->addComponent<ButtonCampaign>();
        ui->_highlight = highlight;
        button->setActive(true);
        // No frame runs between the activation and this check: the highlight must be right as soon
        // as the button is shown.
        EXPECT_EQ(highlight->activeSelf(), c.highlight);
        // Clears the action after every case, so a pending unlock cannot light up a later button.
        PendingActionsManager::donePendingAction(PendingAction::UnlockCampaignDifficulty);
        engine::Object::destroy(button);
        frame();
    }
    // The badge follows the "campaign" hint, whatever hint the button names.
    bool seen = false;
    // Answers true for "campaign" only. If the component asked about its own idHint "quest", the
    // badge would still be shown at the end and the last check would fail.
    UiHooks::current().isHintAlreadyViewed = [&](const std::string& hint) {
        return hint == "campaign" && seen;
    };
    engine::GameObject* button = engine::UiFactory::object("CampaignButton", canvas);
    engine::GameObject* badge = engine::UiFactory::object("Badge", button);
    auto* notification = button->addComponent<ButtonCampaignNotification>();
    notification->idHint = "quest";
    notification->container = badge;
    frame();
    EXPECT_TRUE(badge->activeSelf());
    // The hook reads this variable by reference, so the next frame gets the new answer without the
    // hook being set again.
    seen = true;
    frame();
    EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
}  // namespace qm
