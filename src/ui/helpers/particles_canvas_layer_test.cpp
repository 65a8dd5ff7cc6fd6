// Particles kept just above their canvas, and whole trees put on one particle layer.
#include <gtest/gtest.h>

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/ui/canvas.h"
#include "ui/helpers/particles_canvas_layer.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

using engine::Canvas;
using engine::GameObject;
using engine::anim::ParticleRenderer;
using engine::anim::ParticleSystem;

// Builders for the two things the tests combine: a canvas with a given sorting, and an object that
// has both a particle system and a renderer.
class ParticlesOnCanvases : public testing::WidgetTest {
  protected:
    Canvas* canvas(const std::string& name, GameObject* parent, const char* layer, int order,
                   bool overrideSorting) {
        GameObject* o = object(name, parent);
        auto* c = o->addComponent<Canvas>();
        c->setSortingLayerName(layer);
        c->sortingOrder = order;
        c->overrideSorting = overrideSorting;
        return c;
    }
    ParticleRenderer* sparks(const std::string& name, GameObject* parent) {
        GameObject* o = object(name, parent);
        o->addComponent<ParticleSystem>()->main.playOnAwake = false;
        return o->addComponent<ParticleRenderer>();
    }
};

// Follows one effect through the first check, a move to another canvas and a change that alters
// nothing. Nested sits at 7 without overriding, so Views at 120 decides, and both renderers get
// 120 + 1 = 121.
TEST_F(ParticlesOnCanvases, ParticlesDrawJustAboveTheNearestSortingCanvas) {
    Canvas* views = canvas("Views", world.canvas, "Views", 120, true);
    Canvas* nested = canvas("Nested", &views->gameObject(), "Default", 7, false);
    GameObject* effect = object("Effect", &nested->gameObject());
    ParticleRenderer* own = effect->addComponent<ParticleRenderer>();
    effect->addComponent<ParticleSystem>()->main.playOnAwake = false;
    ParticleRenderer* below = sparks("Below", effect);
    auto* layer = effect->addComponent<ParticlesCanvasLayer>();
    frame(0.05);
    EXPECT_EQ(own->sortingOrder, 0) << "not before 0.1 s of frame time";
    // The two frames add up to 0.11 s, past the 0.1 s limit. _init is still false at this first
    // check, so it runs without the wait and its result shows in the same frame.
    frame(0.06);
    for (ParticleRenderer* r : {own, below}) {
        EXPECT_EQ(r->sortingLayerName, "Views") << "the nested canvas does not sort";
        EXPECT_EQ(r->sortingOrder, 121);
    }

    // Moved under a canvas at 300: seen at the next look, applied 0.01 s after it.
    Canvas* popups = canvas("Popups", world.canvas, "Messages Top", 300, true);
    // The new parent must raise the transform's changed flag, because update looks at nothing else
    // to notice a move.
    effect->setParent(&popups->gameObject());
    // Counted from the look at 0.11 s, 0.16 s is too early and 0.22 s is due. That look only
    // starts the task, and the 0.02 s frame after it outlasts the 0.01 s wait.
    frame(0.05);
    EXPECT_EQ(own->sortingOrder, 121) << "looked at no more than every 0.1 s";
    frame(0.06);
    EXPECT_EQ(own->sortingOrder, 121) << "the check waits 0.01 s after the first one";
    frame(0.02);
    EXPECT_EQ(own->sortingLayerName, "Messages Top");
    EXPECT_EQ(below->sortingOrder, 301);

    // The same layer and order: nothing is written.
    own->sortingOrder = 5;
    // Moving the effect raises the flag, so a check does run within these ten frames, 0.5 s in
    // all. The canvas still has Messages Top and 300, equal to the stored values, so updateLayer
    // is not reached; if it were, the 5 set by hand would turn into 301.
    effect->transform().setLocalPosition({3.f, 0.f, 0.f});
    for (int i = 0; i < 10; ++i)
        frame(0.05);
    EXPECT_EQ(own->sortingOrder, 5);
    // One entry each for Effect and Below.
    EXPECT_EQ(layer->renderers().size(), 2u);
}

// Nested has order 50 but no override, so the search climbs past it to the root canvas. Its order
// 4 plus the offset of 3 gives 7; taking Nested by mistake would give 53.
TEST_F(ParticlesOnCanvases, TheRootCanvasServesWhenNothingOverridesSorting) {
    world.canvas->getComponent<Canvas>()->setSortingLayerName("Views");
    world.canvas->getComponent<Canvas>()->sortingOrder = 4;
    Canvas* nested = canvas("Nested", world.canvas, "Default", 50, false);
    ParticleRenderer* r = sparks("Effect", &nested->gameObject());
    auto* layer = r->gameObject().addComponent<ParticlesCanvasLayer>();
    layer->_offsetSortingOrder = 3;
    // The look falls in the second frame, at 0.12 s, since 0.06 s is still under the limit.
    for (int i = 0; i < 3; ++i)
        frame(0.06);
    EXPECT_EQ(r->sortingLayerName, "Views");
    EXPECT_EQ(r->sortingOrder, 7);
}

// The renderer's order shows whether the component ran: 120 + 1 = 121 when it follows the canvas,
// and the untouched 0 when start has disabled it.
TEST_F(ParticlesOnCanvases, TheCollectionCheckpointsSwitchItOff) {
    struct Case {
        const char* name;
        int checkpoint;
        bool follows;
    };
    // 11 and 14 lie on either side of the pair 12 and 13, so a condition that reached one too far
    // in either direction would fail here.
    const Case cases[] = {
        {.name = "collection", .checkpoint = 12, .follows = false},
        {.name = "collection deck", .checkpoint = 13, .follows = false},
        {.name = "before them", .checkpoint = 11, .follows = true},
        {.name = "after them", .checkpoint = 14, .follows = true},
        {.name = "checkpoint 0 reads as completed", .checkpoint = 0, .follows = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto progress = std::make_shared<UserTutorialProgression>();
        progress->checkpoint = c.checkpoint;
        // Stored before the component is added, because start reads the checkpoint once and update
        // does not look at it again.
        DataStore::session().UpdateOrAddData(progress);
        Canvas* views = canvas("Views", world.canvas, "Views", 120, true);
        ParticleRenderer* r = sparks("Effect", &views->gameObject());
        auto* layer = r->gameObject().addComponent<ParticlesCanvasLayer>();
        for (int i = 0; i < 3; ++i)
            frame(0.06);
        EXPECT_EQ(layer->enabled(), c.follows);
        EXPECT_EQ(r->sortingOrder, c.follows ? 121 : 0);
        // Takes the case's canvas away with the effect below it, so that the next case builds its
        // own pair from scratch.
        engine::Object::destroy(&views->gameObject());
        frame();
    }
}

// The dialog has a system and a renderer of its own, so the Default left on it shows that the walk
// begins with the children. Deep hangs two levels down and proves the recursion.
TEST_F(ParticlesOnCanvases, SetChildLayerChangesEveryDescendantButNotTheObject) {
    GameObject* dialog = object("Dialog");
    dialog->addComponent<ParticleSystem>()->main.playOnAwake = false;
    ParticleRenderer* own = dialog->addComponent<ParticleRenderer>();
    ParticleRenderer* child = sparks("Child", dialog);
    ParticleRenderer* deep = sparks("Deep", &child->gameObject());
    // Has no particle system, yet its layer changes as well, since setChildLayer tests for
    // canvases separately.
    Canvas* inner = canvas("Inner", dialog, "Views", 3, true);
    GameObject* plain = object("Plain", dialog);
    ParticleRenderer* withoutSystem = plain->addComponent<ParticleRenderer>();
    dialog->addComponent<ParticlesOnDialog>()->setOverPopup();
    EXPECT_EQ(own->sortingLayerName, "Default");
    EXPECT_EQ(child->sortingLayerName, "Particles Over Popups");
    EXPECT_EQ(deep->sortingLayerName, "Particles Over Popups");
    EXPECT_EQ(inner->sortingLayerName(), "Particles Over Popups");
    EXPECT_EQ(withoutSystem->sortingLayerName, "Default") << "a renderer without a system";
    // A second call replaces the layer set by the first, so a dialog can be switched between the
    // two.
    dialog->getComponent<ParticlesOnDialog>()->setOverView();
    EXPECT_EQ(deep->sortingLayerName, "Particles Over Views");
}

// UnderOff lies below an object that is already inactive, so the walk must not stop there. The
// test reads activeSelf, the object's own flag, since being inactive through a parent would not
// prove that hideAllParticles had reached it.
TEST_F(ParticlesOnCanvases, HideAllParticlesReachesBelowInactiveObjects) {
    GameObject* screen = object("Screen");
    GameObject* off = object("Off", screen);
    off->setActive(false);
    ParticleRenderer* under = sparks("UnderOff", off);
    ParticleRenderer* top = sparks("Top", screen);
    GameObject* plain = object("Plain", screen);
    ParticlesOnDialog::hideAllParticles(screen);
    EXPECT_FALSE(under->gameObject().activeSelf());
    EXPECT_FALSE(top->gameObject().activeSelf());
    // Plain and Screen have no particle system, so both stay active although the walk visits them.
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
}

// Uses the member setParticlesSimSpace, which passes the helper's own list to the static overload,
// and then gives the same list to playAll.
TEST_F(ParticlesOnCanvases, HelperPlaysAndCarriesItsSystems) {
    auto* helper = object("Helper")->addComponent<ParticlesHelper>();
    GameObject* carrier = object("Missile");
    for (const char* name : {"A", "B"}) {
        auto* ps = object(name)->addComponent<ParticleSystem>();
        // Off, so that isPlaying below can be true only through playAll.
        ps->main.playOnAwake = false;
        helper->particles.emplace_back(ps);
    }
    helper->setParticlesSimSpace(carrier);
    ParticlesHelper::playAll(helper->particles);
    for (const auto& p : helper->particles) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_EQ(p->main.space, engine::anim::SimulationSpace::Custom);
        EXPECT_EQ(p->main.customSimulationSpace.get(), carrier);
    }
}

}  // namespace
}  // namespace qm
