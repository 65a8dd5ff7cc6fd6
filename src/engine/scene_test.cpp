/*
 * Tests scene loading, deferred destruction, lookup, instantiation and sibling order against a
 * running engine. Each test works in a TestWorld of its own, and what it does outside step counts
 * as code running between frames. Probe components write their callbacks into w.journal, which is
 * compared in exact order, and a Ref turns false once its object is gone. A destroy is usually
 * asked for first and carried out by a later step or flushDestroyed; several tests look at the
 * state between the two.
 */
#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/ui/event_system.h"

namespace qm::engine {
namespace {

using namespace testing;

// Gives findObjectsOfType a type that only chosen objects carry, so the expected lists name just
// those.
struct Marker : Component {
    int value = 0;
};

std::vector<std::string> namesOf(const std::vector<Marker*>& ms) {
    std::vector<std::string> out;
    for (auto* m : ms)
        out.push_back(m->name());
    return out;
}

struct SceneTest : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        // The builder runs at loadScene, after this loop variable is gone, so it captures name by
        // copy. Each scene gets one root, such as MainRoot for Main.
        for (std::string name : {"Splash", "Main", "LoadMain"})
            w.engine.registerScene(name, [this, name](Scene& s) {
                GameObject* root = s.createObject(name + "Root");
                root->addComponent<Probe>(w.journal);
                root->addComponent<Marker>();
            });
    }
};

// Session is moved to the keep scene before the single load and so survives it. Refused hangs
// under SplashRoot, so its move is turned down and it goes with Splash.
TEST_F(SceneTest, SingleReplacesAdditiveAddsAndKeptObjectsSurvive) {
    ASSERT_TRUE(w.engine.loadScene("Splash"));
    GameObject* kept = w.engine.createObject("Session");
    kept->addComponent<Probe>(w.journal);
    kept->addComponent<Marker>();
    w.engine.dontDestroyOnLoad(*kept);
    Ref<GameObject> keptRef(kept);
    LogCapture log;
    // Attached after the move, yet it survives too: a kept root takes its subtree along.
    Ref<GameObject> keptChild(w.engine.createObject("Child", kept));
    Ref<GameObject> refusedChild(
        w.engine.createObject("Refused", w.engine.findObject("SplashRoot")));
    w.engine.dontDestroyOnLoad(*refusedChild);
    EXPECT_TRUE(log.contains("DontDestroyOnLoad only works for root GameObjects"));

    ASSERT_TRUE(w.engine.loadScene("Main", LoadSceneMode::Additive));
    EXPECT_EQ(w.engine.sceneCount(), 2u);
    EXPECT_EQ(w.engine.activeScene().name(), "Splash");
    // Child and Refused are alive but carry no Marker, so they are absent here.
    EXPECT_EQ(namesOf(w.engine.findObjectsOfType<Marker>()),
              (std::vector<std::string>{"SplashRoot", "Session", "MainRoot"}));

    w.journal.clear();
    // No frame is running, so the load happens at once and both loaded scenes go, in the order
    // they were loaded. Session's Probe adds no entry, which shows the kept object was neither
    // disabled nor destroyed.
    ASSERT_TRUE(w.engine.loadScene("LoadMain"));
    // The old scenes go before the new one wakes.
    EXPECT_EQ(w.journal,
              (Journal{"SplashRoot.onDisable", "SplashRoot.onDestroy", "MainRoot.onDisable",
                       "MainRoot.onDestroy", "LoadMainRoot.awake", "LoadMainRoot.onEnable"}));
    EXPECT_EQ(w.engine.sceneCount(), 1u);
    EXPECT_EQ(w.engine.activeScene().name(), "LoadMain");
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(refusedChild);
    EXPECT_EQ(&keptRef->scene(), &w.engine.keepScene());
    EXPECT_EQ(namesOf(w.engine.findObjectsOfType<Marker>()),
              (std::vector<std::string>{"Session", "LoadMainRoot"}));
}

TEST_F(SceneTest, UnloadAndUnknownNamesAndLoadsDuringAFrame) {
    LogCapture log;
    EXPECT_FALSE(w.engine.loadScene("Battle"));
    EXPECT_TRUE(log.contains("Scene 'Battle' couldn't be loaded"));

    w.engine.loadScene("Main");
    w.engine.loadScene("Splash", LoadSceneMode::Additive);
    EXPECT_TRUE(w.engine.unloadScene("Splash"));
    EXPECT_EQ(w.engine.sceneByName("Splash"), nullptr);
    EXPECT_FALSE(w.engine.unloadScene("Main"));  // the last one stays

    // Asks for a load from inside a frame. Its own scene is the one replaced, so loading at once
    // would destroy this component while its update runs.
    struct Loader : Component {
        void update() override {
            SceneManager::loadScene("LoadMain");
            loadedDuringUpdate = SceneManager::getSceneByName("LoadMain") != nullptr;
        }
        bool loadedDuringUpdate = true;
    };
    auto* loader = w.engine.createObject("Loader")->addComponent<Loader>();
    // The raw pointer must not be used after the step, so the check goes through a Ref.
    Ref<Loader> ref(loader);
    w.engine.step(0.1);
    EXPECT_FALSE(ref);  // it lived in "Main", replaced at the end of the frame
    EXPECT_NE(w.engine.sceneByName("LoadMain"), nullptr);
    EXPECT_EQ(w.engine.sceneByName("Main"), nullptr);
}

TEST_F(SceneTest, FindSkipsInactiveUnlessAskedAndNeverReturnsTheDestroyed) {
    w.engine.loadScene("Main");
    GameObject* a = w.engine.createObject("A");
    GameObject* b = w.engine.createObject("B");
    GameObject* c = w.engine.createObject("C");
    for (auto* g : {a, b, c})
        g->addComponent<Marker>();
    b->setActive(false);
    // No step follows, so C still awaits its destruction; lookups leave it out already, even the
    // one that includes inactive objects.
    Object::destroy(c);
    EXPECT_EQ(namesOf(w.engine.findObjectsOfType<Marker>()),
              (std::vector<std::string>{"MainRoot", "A"}));
    EXPECT_EQ(namesOf(w.engine.findObjectsOfType<Marker>(true)),
              (std::vector<std::string>{"MainRoot", "A", "B"}));
    EXPECT_EQ(w.engine.findObjectOfType<Marker>()->name(), "MainRoot");
}

TEST(Destroy, ADestroyedChildCountsUntilTheFrameEnds) {
    struct Killer : Component {
        std::size_t seenInUpdate = 0, seenInLate = 0;
        void update() override {
            if (Time::frameCount() != 1)
                return;
            // child(0) is D here. The count still reads 2 right after the destroy and again in
            // this frame's lateUpdate; it has fallen to 1 once the step is over.
            Object::destroy(gameObject().child(0));
            seenInUpdate = gameObject().childCount();
        }
        void lateUpdate() override {
            if (Time::frameCount() == 1)
                seenInLate = gameObject().childCount();
        }
    };
    TestWorld w;
    GameObject* parent = w.engine.createObject("P");
    GameObject* doomed = w.engine.createObject("D", parent);
    w.engine.createObject("Grandchild", doomed)->addComponent<Probe>(w.journal);
    w.engine.createObject("Keep", parent);
    auto* killer = parent->addComponent<Killer>();
    w.engine.step(0.1);
    EXPECT_EQ(killer->seenInUpdate, 2u);
    EXPECT_EQ(killer->seenInLate, 2u);
    EXPECT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(parent->child(0)->name(), "Keep");
    // The grandchild ran its update, then went with its parent.
    EXPECT_EQ(only(w.journal, "Grandchild.onD"),
              (Journal{"Grandchild.onDisable", "Grandchild.onDestroy"}));
}

TEST(Destroy, ComponentAloneAndDestroysFromDestroyCallbacks) {
    // Passes destruction on: it asks for next to go from inside its own onDestroy, while destroys
    // are being carried out.
    struct Chain : Component {
        GameObject* next = nullptr;
        void onDestroy() override { Object::destroy(next); }
    };
    TestWorld w;
    GameObject* a = w.engine.createObject("A");
    GameObject* b = w.engine.createObject("B");
    auto* p = a->addComponent<Probe>(w.journal);
    a->addComponent<Chain>()->next = b;
    // Destroys one component and leaves its object, so the one component counted afterwards is the
    // Chain. flushDestroyed carries this out without running a frame; p must not be used after it.
    Object::destroy(p);
    w.engine.flushDestroyed();
    EXPECT_EQ(a->componentCount(), 1u);
    EXPECT_EQ(w.journal, (Journal{"A.awake", "A.onEnable", "A.onDisable", "A.onDestroy"}));
    // A's onDestroy asks for B while the step is carrying out destroys. That request has to be
    // served in the same step, or one root would be left.
    Object::destroy(a);
    w.engine.step(0.1);
    EXPECT_EQ(w.engine.activeScene().rootCount(), 0u);  // B went in the same frame
}

TEST(Destroy, ReparentingOutOfADestroyedTreeStillDestroys) {
    TestWorld w;
    GameObject* doomed = w.engine.createObject("Doomed");
    Ref<GameObject> child(w.engine.createObject("Child", doomed));
    Ref<GameObject> joiner(w.engine.createObject("Joiner"));
    // Both moves come after this call. Child leaves too late to escape and Joiner enters in time
    // to be taken.
    Object::destroy(doomed);
    child->setParent(nullptr);
    joiner->setParent(doomed);
    w.engine.step(0.1);
    EXPECT_FALSE(child);
    EXPECT_FALSE(joiner);
}

// In its onDestroy, takes `lent` out to `home`, as a pool takes back what it lent.
struct TakeBack : Component {
    // Either object may be gone by the time the callback runs; its Ref is then false and nothing
    // is moved.
    Ref<GameObject> lent, home;
    void onDestroy() override {
        if (lent && home)
            lent->setParent(home.get(), false);
    }
};

// Each case nests Inner in Effect, Effect in Slot and Slot in Card, then destroys Card, whose
// onDestroy moves Effect to Pool. Unlike a move made before the destroys are carried out, this one
// can save Effect, and Inner with it, provided Effect was not destroyed in its own right and Pool
// lies outside the dying tree.
TEST(Destroy, ADyingTreesOwnCallbackSparesWhatItTakesOut) {
    struct Case {
        const char* name;
        bool lentDestroyedItself;
        bool homeDying;
        bool spared;
    };
    const Case cases[] = {
        {.name = "taken out to a live parent, it stays", .lentDestroyedItself = false, .homeDying = false, .spared = true},
        {.name = "destroyed itself, it goes anyway", .lentDestroyedItself = true, .homeDying = false, .spared = false},
        {.name = "moved within the dying tree, it goes", .lentDestroyedItself = false, .homeDying = true, .spared = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        GameObject* card = w.engine.createObject("Card");
        GameObject* slot = w.engine.createObject("Slot", card);
        GameObject* pool = c.homeDying ? w.engine.createObject("Pool", card) : w.engine.createObject("Pool");
        Ref<GameObject> effect(w.engine.createObject("Effect", slot));
        effect->addComponent<Probe>(w.journal, "Effect");
        Ref<GameObject> inner(w.engine.createObject("Inner", effect.get()));
        auto* back = card->addComponent<TakeBack>();
        back->lent = effect;
        back->home = pool;
        // Lets the objects live through a frame first, then empties the journal so that earlier
        // callbacks do not count.
        w.engine.step(0.1);
        w.journal.clear();
        // Gives Effect a destroy request of its own, which the later move to Pool does not cancel.
        if (c.lentDestroyedItself)
            Object::destroy(effect.get());
        Object::destroy(card);
        w.engine.step(0.1);
        EXPECT_EQ(bool(effect), c.spared);
        EXPECT_EQ(bool(inner), c.spared);
        if (c.spared) {
            EXPECT_FALSE(effect->isDestroyed());
            EXPECT_FALSE(inner->isDestroyed());
            EXPECT_EQ(effect->parent(), pool);
            // An empty journal also fixes the order: Card's onDestroy has to run before Effect's
            // onDisable, or that entry would be here.
            EXPECT_EQ(w.journal, Journal{}) << "no callback of the spared effect ran";
            w.engine.step(0.1);
            EXPECT_TRUE(effect) << "nor does it go a frame later";
        }
    }
}

TEST(Destroy, DelayedDestroyFollowsScaledTime) {
    TestWorld w;
    Ref<GameObject> toast(w.engine.createObject("Toast"));
    Object::destroy(toast.get(), 0.5);
    // This uses up 0.25 of the 0.5 seconds. The four frames at scale 0 add 1.0 unscaled second but
    // no scaled time, so the toast stays. The last step brings the total to exactly 0.5, and
    // reaching the delay is enough. Quarters are exact in binary, so rounding cannot blur the
    // limit.
    w.engine.step(0.25);
    w.engine.setTimeScale(0.0);
    w.engine.runFrames(4, 0.25);
    EXPECT_TRUE(toast);
    EXPECT_FALSE(toast->isDestroyed());
    w.engine.setTimeScale(1.0);
    w.engine.step(0.25);
    EXPECT_FALSE(toast);
}

TEST(Find, ObjectsByNameOrPathAmongActiveOnes) {
    TestWorld w;
    GameObject* canvas = w.engine.createObject("Canvas");
    GameObject* popup = w.engine.createObject("Popup", canvas);
    GameObject* button = w.engine.createObject("Button", popup);
    GameObject* hidden = w.engine.createObject("Hidden", canvas);
    hidden->setActive(false);
    EXPECT_EQ(w.engine.findObject("Canvas"), canvas);
    EXPECT_EQ(w.engine.findObject("Canvas/Popup/Button"), button);
    // A bare name matches at any depth, while a name with a slash is followed down from the top.
    EXPECT_EQ(w.engine.findObject("Button"), button);
    EXPECT_EQ(w.engine.findObject("Popup/Button"), nullptr);  // a path starts at a root
    // Canvas is active and only Hidden itself is switched off, yet neither its bare name nor its
    // full path finds it.
    EXPECT_EQ(w.engine.findObject("Hidden"), nullptr);
    EXPECT_EQ(w.engine.findObject("Canvas/Hidden"), nullptr);
}

TEST(Instantiate, TemplatesAndCopiesWakeAfterTheWholeBuild) {
    // The template adds the child after this component, so foundChild becomes true only if awake
    // waits until the whole builder has run.
    struct Needy : Component {
        bool foundChild = false;
        int value = 0;
        void awake() override { foundChild = gameObject().find("Child") != nullptr; }
    };
    TestWorld w;
    w.engine.registerTemplate("Card", [](GameObject& go) {
        go.addComponent<Needy>()->value = 7;
        GameObject* child = go.engine().createUIObject("Child", &go);
        child->rectTransform()->setSizeDelta({40.f, 60.f});
        // The child is inactive when awake looks for it, so the test also needs GameObject's find
        // to return inactive children, unlike the engine's findObject.
        child->setActive(false);
    });
    GameObject* parent = w.engine.createObject("Hand");
    GameObject* card = w.engine.instantiate("Card", parent);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Card(Clone)");
    EXPECT_EQ(card->parent(), parent);
    EXPECT_TRUE(card->getComponent<Needy>()->foundChild);

    card->transform().setLocalPosition({3.f, 4.f, 0.f});
    // Copies the live card, not the template: the position set above, the child's size and its
    // inactive state come along, but the parent does not. The suffix is added to a name that
    // already has one.
    GameObject* copy = w.engine.instantiate(*card);
    EXPECT_EQ(copy->name(), "Card(Clone)(Clone)");
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{3.f, 4.f, 0.f}));
    ASSERT_EQ(copy->childCount(), 1u);
    EXPECT_FALSE(copy->child(0)->activeSelf());
    EXPECT_EQ(copy->child(0)->rectTransform()->sizeDelta(), (Vector2{40.f, 60.f}));
    auto* needy = copy->getComponent<Needy>();
    EXPECT_EQ(needy->value, 7);
    EXPECT_TRUE(needy->foundChild);
    EXPECT_NE(needy, card->getComponent<Needy>());

    LogCapture log;
    EXPECT_EQ(w.engine.instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.contains("No template named 'Nope'"));
}

TEST(Hierarchy, SiblingOrderPathsAndReparenting) {
    TestWorld w;
    GameObject* root = w.engine.createObject("Root");
    GameObject* a = w.engine.createObject("A", root);
    GameObject* b = w.engine.createObject("B", root);
    GameObject* c = w.engine.createObject("C", root);
    w.engine.createObject("Leaf", b);
    // A, B, C becomes C, A, B. Index 99 is then past the end and is cut to the last place, which
    // gives A, B, C again with B at index 1.
    c->setAsFirstSibling();
    EXPECT_EQ(root->children(), (std::vector<GameObject*>{c, a, b}));
    c->setSiblingIndex(99);
    EXPECT_EQ(root->children(), (std::vector<GameObject*>{a, b, c}));
    EXPECT_EQ(b->siblingIndex(), 1);
    // The path starts below the object asked, so it does not name Root.
    EXPECT_EQ(root->find("B/Leaf")->parent(), b);
    EXPECT_EQ(root->find("B/Nope"), nullptr);

    // Root under its own child would form a cycle. The refused call leaves the parent null and
    // logs one message.
    LogCapture log;
    root->setParent(b);  // into its own subtree: refused
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(log.size(), 1u);
}

TEST(Selection, ForgetsADestroyedObject) {
    TestWorld w;
    GameObject* button = w.engine.createObject("Button");
    EventSystem::current().setSelectedGameObject(button);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), button);
    // The step below carries out the destroy; from then on the selection has to read null and not
    // the old pointer.
    Object::destroy(button);
    w.engine.step(0.1);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace qm::engine
