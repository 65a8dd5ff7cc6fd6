/*
 * Runs small worlds frame by frame and compares the callbacks that fired with an expected list.
 * Probe components write entries such as A.update into their world's journal, so a comparison
 * checks both which callbacks ran and in what order. Adding a component to an active object writes
 * at once, so several tests clear the journal after the set-up. The later tests also look at the
 * log, at component lookups and at references.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::engine {
namespace {

using namespace testing;

TEST(LifeCycle, RunsInOrderFromCreationToDestruction) {
    TestWorld w;
    GameObject* go = w.engine.createObject("A");
    go->addComponent<Probe>(w.journal);
    EXPECT_EQ(w.journal, (Journal{"A.awake", "A.onEnable"}));  // at once, on an active object

    w.engine.step(0.1);
    w.engine.step(0.1);
    Object::destroy(go);
    w.engine.step(0.1);  // destroyed objects still run nothing this frame
    EXPECT_EQ(w.journal, (Journal{"A.awake", "A.onEnable", "A.start", "A.update", "A.lateUpdate",
                                  "A.update", "A.lateUpdate", "A.onDisable", "A.onDestroy"}));
}

TEST(LifeCycle, ObjectsThatNeverWokeGetNoDestroyCallbacks) {
    TestWorld w;
    GameObject* go = w.engine.createObject("A");
    // The object is inactive before the probe is added, since adding it to an active one would
    // wake it. Without an awake there is neither an onDisable nor an onDestroy to pair with it.
    go->setActive(false);
    go->addComponent<Probe>(w.journal);
    w.engine.step(0.1);
    Object::destroy(go);
    w.engine.step(0.1);
    EXPECT_TRUE(w.journal.empty());
}

TEST(LifeCycle, StartWaitsUntilTheComponentIsFirstEnabled) {
    TestWorld w;
    auto* p = w.engine.createObject("A")->addComponent<Probe>(w.journal);
    // addComponent has already run awake and onEnable, but no start step has come yet, so
    // disabling here holds start back.
    p->setEnabled(false);
    w.engine.step(0.1);
    EXPECT_EQ(w.journal, (Journal{"A.awake", "A.onEnable", "A.onDisable"}));
    w.journal.clear();
    p->setEnabled(true);
    w.engine.step(0.1);
    EXPECT_EQ(w.journal, (Journal{"A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

TEST(LifeCycle, UpdatesRunInCreationOrderAndLateUpdatesAfterAll) {
    TestWorld w;
    GameObject* parent = w.engine.createObject("P");
    GameObject* child = w.engine.createObject("C", parent);
    child->addComponent<Probe>(w.journal);  // created first, though deeper in the tree
    parent->addComponent<Probe>(w.journal);
    w.engine.step(0.1);
    w.journal.clear();
    w.engine.step(0.1);
    EXPECT_EQ(w.journal, (Journal{"C.update", "P.update", "C.lateUpdate", "P.lateUpdate"}));
}

TEST(LifeCycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* j;
        explicit Spawner(Journal& jj) : j(&jj) {}
        void update() override {
            // Only the first frame spawns, so the second step shows the new object's start without
            // another one joining the journal.
            if (Time::frameCount() == 1)
                engine().createObject("New")->addComponent<Probe>(*j);
        }
        Engine& engine() const { return gameObject().engine(); }
    };
    TestWorld w;
    w.engine.createObject("S")->addComponent<Spawner>(w.journal);
    w.engine.step(0.1);
    // Created inside update, the probe wakes at once, but this frame's start step has passed, so
    // it gets no start, update or lateUpdate until the next step.
    EXPECT_EQ(w.journal, (Journal{"New.awake", "New.onEnable"}));
    w.engine.step(0.1);
    EXPECT_EQ(w.journal,
              (Journal{"New.awake", "New.onEnable", "New.start", "New.update", "New.lateUpdate"}));
}

TEST(Activation, PropagatesThroughTheHierarchyAndRespectsOwnFlags) {
    TestWorld w;
    GameObject* root = w.engine.createObject("R");
    GameObject* mid = w.engine.createObject("M", root);
    GameObject* leaf = w.engine.createObject("L", mid);
    GameObject* off = w.engine.createObject("Off", mid);
    // Switched off before its probe is added, so this object has not woken when the root is
    // toggled below.
    off->setActive(false);
    for (GameObject* g : {root, mid, leaf, off})
        g->addComponent<Probe>(w.journal);
    w.journal.clear();

    root->setActive(false);
    // Parents report before children. Off is missing because it was already inactive.
    EXPECT_EQ(w.journal, (Journal{"R.onDisable", "M.onDisable", "L.onDisable"}));
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());

    w.journal.clear();
    root->setActive(true);
    EXPECT_EQ(w.journal, (Journal{"R.onEnable", "M.onEnable", "L.onEnable"}));
    // Its own flag still holds it back, although its ancestors are active again.
    EXPECT_FALSE(off->activeInHierarchy());

    w.journal.clear();
    off->setActive(true);  // first activation wakes it
    EXPECT_EQ(w.journal, (Journal{"Off.awake", "Off.onEnable"}));
}

TEST(Activation, ReparentingUnderAnInactiveObjectDisables) {
    TestWorld w;
    GameObject* hidden = w.engine.createObject("H");
    hidden->setActive(false);
    GameObject* go = w.engine.createObject("G");
    go->addComponent<Probe>(w.journal);
    w.journal.clear();
    // The object's own flag is not touched: it goes inactive through its new parent alone, which
    // is why moving it back to the root enables it again.
    go->setParent(hidden);
    EXPECT_EQ(w.journal, (Journal{"G.onDisable"}));
    go->setParent(nullptr);
    EXPECT_EQ(w.journal, (Journal{"G.onDisable", "G.onEnable"}));
    EXPECT_EQ(go->scene().name(), hidden->scene().name());
}

TEST(ApplicationEvents, ReachEnabledActiveComponentsAndQuitSetsTheFlag) {
    TestWorld w;
    w.engine.createObject("A")->addComponent<Probe>(w.journal);
    w.engine.createObject("B")->addComponent<Probe>(w.journal)->setEnabled(false);
    w.journal.clear();
    w.engine.setApplicationFocus(false);
    w.engine.setApplicationPause(true);
    EXPECT_FALSE(Application::isQuitting());
    w.engine.quit();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(w.journal, (Journal{"A.unfocus", "A.pause", "A.quit"}));
    w.engine.reset();
    EXPECT_FALSE(Application::isQuitting());
}

TEST(ApplicationEvents, AQuitRequestAsksEveryCheckAndTheFirstRefusalKeepsTheAppRunning) {
    struct Case {
        const char* name;
        std::vector<int> answers;  // 1 consents, 0 refuses, -1 throws
        bool quits;
        std::size_t asked;  // checks asked before the answer
    };
    const Case cases[] = {
        {.name = "no check quits at once", .answers = {}, .quits = true, .asked = 0},
        {.name = "all consenting quit", .answers = {1, 1}, .quits = true, .asked = 2},
        {.name = "the first refusal stops the asking", .answers = {1, 0, 1}, .quits = false,
         .asked = 2},
        {.name = "a throwing check consents", .answers = {-1, 1}, .quits = true, .asked = 2},
    };
    // With answers 1, 0, 1 the second check refuses, so asked stops at 2, the third is not called
    // and no quit callback runs. With -1, 1 the throw counts as consent and the second check is
    // still asked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        LogCapture log;
        w.engine.createObject("A")->addComponent<Probe>(w.journal);
        std::size_t asked = 0;
        for (int answer : c.answers)
            w.engine.addQuitCheck([&asked, answer] {
                // Counted before the throw, so a throwing check is included.
                ++asked;
                if (answer < 0)
                    throw std::runtime_error("bad check");
                return answer == 1;
            });
        EXPECT_EQ(w.engine.requestQuit(), c.quits);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(Application::isQuitting(), c.quits);
        EXPECT_EQ(only(w.journal, "A.quit").size(), c.quits ? 1u : 0u);
    }
}

TEST(ApplicationEvents, ARemovedCheckIsNotAskedAndAResetForgetsThemAll) {
    TestWorld w;
    const int refusing = w.engine.addQuitCheck([] { return false; });
    EXPECT_FALSE(w.engine.requestQuit());
    w.engine.removeQuitCheck(refusing + 100);  // unknown: ignored
    EXPECT_FALSE(w.engine.requestQuit());
    w.engine.removeQuitCheck(refusing);
    EXPECT_TRUE(w.engine.requestQuit());
    // The accepted request has set the quitting state, which this reset clears before the second
    // half adds a check for the next reset to forget.
    w.engine.reset();
    w.engine.addQuitCheck([] { return false; });
    w.engine.reset();
    EXPECT_EQ(w.engine.quitCheckCount(), 0u);
    EXPECT_TRUE(w.engine.requestQuit());
}

TEST(Faults, ThrowingCallbacksAreLoggedAndTheFrameGoesOn) {
    // Throws a standard exception from one callback and a plain int from another: the first is
    // logged with its message, the second as an unknown exception.
    struct Faulty : Component {
        void update() override { throw std::runtime_error("boom"); }
        void onEnable() override { throw 42; }
    };
    TestWorld w;
    LogCapture log;
    // The throw from onEnable happens inside addComponent and must not escape it; the component
    // stays and still gets its update in the step below.
    w.engine.createObject("Bad")->addComponent<Faulty>();
    // Created after the faulty one, so its update comes later in the same frame and shows that the
    // loop went on.
    w.engine.createObject("Good")->addComponent<Probe>(w.journal);
    w.engine.step(0.1);
    EXPECT_EQ(only(w.journal, "Good.update"), (Journal{"Good.update"}));
    EXPECT_TRUE(log.contains("Exception in Faulty.update on 'Bad': boom"));
    EXPECT_TRUE(log.contains("Exception in Faulty.onEnable on 'Bad': unknown exception"));
    for (const auto& e : log.entries())
        EXPECT_EQ(e.severity, LogSeverity::Error);
}

TEST(Components, AreFoundOnSelfParentsAndChildren) {
    struct Marker : Component {};
    struct Other : Component {};
    TestWorld w;
    GameObject* root = w.engine.createObject("R");
    GameObject* a = w.engine.createObject("A", root);
    GameObject* b = w.engine.createObject("B", a);
    GameObject* c = w.engine.createObject("C", root);
    auto* ra = root->addComponent<Marker>();
    auto* mb = b->addComponent<Marker>();
    auto* mc = c->addComponent<Marker>();
    c->setActive(false);

    // The search starts at the object itself and climbs: b finds its own marker, while a has none
    // and gets the root's.
    EXPECT_EQ(b->getComponentInParent<Marker>(), mb);
    EXPECT_EQ(a->getComponentInParent<Marker>(), ra);
    EXPECT_EQ(a->getComponent<Marker>(), nullptr);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(), (std::vector<Marker*>{ra, mb}));
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true), (std::vector<Marker*>{ra, mb, mc}));
    EXPECT_EQ(a->getComponentInChildren<Marker>(), mb);
    EXPECT_EQ(b->getComponentInParent<Other>(), nullptr);

    auto* o = b->getOrAddComponent<Other>();
    EXPECT_EQ(b->getOrAddComponent<Other>(), o);
    // These are Marker and Other; the Transform is not counted, although getComponent finds it
    // below.
    EXPECT_EQ(b->componentCount(), 2u);
    EXPECT_EQ(o->typeName(), "Other");
    EXPECT_EQ(b->getComponent<Transform>(), &b->transform());
}

TEST(Components, RefsReadNullOnceTheObjectIsGone) {
    TestWorld w;
    GameObject* go = w.engine.createObject("A");
    auto* p = go->addComponent<Probe>(w.journal);
    Ref<GameObject> obj(go);
    Ref<Probe> comp(p);
    Ref<Component> base = comp;
    Object::destroy(go);
    EXPECT_TRUE(obj);  // still there until the frame ends
    EXPECT_TRUE(obj->isDestroyed());
    w.engine.step(0.1);
    EXPECT_FALSE(obj);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_EQ(base, nullptr);
    // Going through the dead reference throws instead of dereferencing null.
    EXPECT_THROW(comp->note("x"), MissingReferenceError);
}

}  // namespace
}  // namespace qm::engine
