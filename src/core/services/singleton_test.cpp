/*
 * Exercises the find, create, forget and replace paths of Singleton against a real engine object,
 * with small component types standing in for game services. The fixture gives each test its own
 * engine, while the instance handles, counters and quitting flag are static and outlive a test.
 * The tests therefore reset the flag and counters themselves and rely on a handle reading as null
 * once its object is gone. engine_.frame() is the step that carries out pending destruction.
 */
#include "core/services/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/engine.h"

namespace qm {
namespace {

using engine::Engine;
using engine::GameObject;

class GameSession : public Singleton<GameSession> {
  public:
    void awake() override { ++awakeCalls; }
    // Static because the component is created inside Instance(), and a second creation has to show
    // up whichever object it lands on.
    static inline int awakeCalls = 0;
};

// A second T with nothing of its own, used to show that state is kept per type.
class BattleSettings : public Singleton<BattleSettings> {};

// Asks for its own instance while it is being created.
class TemplateFactory : public Singleton<TemplateFactory> {
  public:
    // Runs inside addComponent, before the outer Instance() has stored its result. The inner call
    // takes the same lock again on the same thread and has to find this component by searching the
    // scene.
    void awake() override { seenDuringAwake = Instance(); }
    static inline TemplateFactory* seenDuringAwake = nullptr;
};

class SingletonTest : public testing::Test {
  protected:
    void SetUp() override {
        // The quitting flag is static, so one left set by an earlier test would stop Instance()
        // from creating anything here.
        IsQuitingApp::reset();
        GameSession::awakeCalls = 0;
    }
    void TearDown() override { IsQuitingApp::reset(); }

    std::size_t rootCount() { return engine_.activeScene().rootCount(); }

    // Singleton takes no engine argument; it reaches this one through Engine::current().
    Engine engine_;
};

TEST_F(SingletonTest, CreatesOneNamedObjectWhenNoneExists) {
    EXPECT_FALSE(GameSession::Exists());
    GameSession* first = GameSession::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Singleton<GameSession>");
    EXPECT_EQ(GameSession::awakeCalls, 1);
    EXPECT_TRUE(GameSession::Exists());

    // Asked again both before and after a frame, so neither the stored handle nor a frame's
    // processing may lead to a second object.
    EXPECT_EQ(GameSession::Instance(), first);
    engine_.frame();
    EXPECT_EQ(GameSession::Instance(), first);
    EXPECT_EQ(engine_.findObjectsOfType<GameSession>().size(), 1u);
    EXPECT_EQ(rootCount(), 1u);
}

TEST_F(SingletonTest, KeepsTheFirstFoundAndDestroysTheOtherObjects) {
    GameObject* a = GameObject::create("A");
    GameSession* kept = a->addComponent<GameSession>();
    GameObject* b = GameObject::create("B");
    b->addComponent<GameSession>();
    GameObject* c = GameObject::create("C");
    c->addComponent<GameSession>();
    GameObject* bystander = GameObject::create("Bystander");
    // The child hangs below a duplicate, so it shows that the duplicate's whole object is
    // destroyed and not just its component.
    bystander->setParent(b);

    EXPECT_EQ(GameSession::Instance(), kept);
    // The duplicates are marked at once, although their callbacks wait for the frame.
    EXPECT_FALSE(a->isDestroyed());
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_TRUE(c->isDestroyed());

    engine_.frame();  // the duplicates' destroy callbacks run here
    // The duplicates' onDestroy has now run; it compares itself with the stored instance, so it
    // must not have cleared the kept one.
    EXPECT_TRUE(GameSession::Exists());
    EXPECT_EQ(GameSession::Instance(), kept);
    EXPECT_EQ(engine_.findObjectsOfType<GameSession>().size(), 1u);
    EXPECT_EQ(rootCount(), 1u);  // whole objects went, children included
}

TEST_F(SingletonTest, CreatesNothingWhileQuitting) {
    GameObject::create("Quit")->addComponent<IsQuitingApp>();
    GameSession* living = GameSession::Instance();
    const std::size_t before = rootCount();

    engine_.quit();
    EXPECT_TRUE(IsQuitingApp::QuittingApplication);
    EXPECT_EQ(GameSession::Instance(), living);  // a living instance is still handed out
    // This type had no instance before quitting, so there is nothing to hand out and none may be
    // created.
    EXPECT_EQ(BattleSettings::Instance(), nullptr);
    EXPECT_FALSE(BattleSettings::Exists());
    EXPECT_EQ(rootCount(), before);

    IsQuitingApp::reset();
    EXPECT_NE(BattleSettings::Instance(), nullptr);
}

TEST_F(SingletonTest, DestroyedInstanceIsForgottenAndReplaced) {
    GameSession* first = GameSession::Instance();
    // The id is read while the object is alive. Comparing ids is also more reliable than comparing
    // pointers, since a new object may reuse the old address.
    const auto firstId = first->instanceId();
    engine::Object::destroy(&first->gameObject());
    engine_.frame();

    EXPECT_FALSE(GameSession::Exists());
    GameSession* second = GameSession::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->instanceId(), firstId);
    EXPECT_EQ(second->gameObject().name(), "Singleton<GameSession>");
}

TEST_F(SingletonTest, ResetForgetsWithoutDestroyingAndTheSearchFindsItAgain) {
    GameSession* first = GameSession::Instance();
    GameSession::reesetInstance();
    EXPECT_FALSE(GameSession::Exists());
    EXPECT_FALSE(first->gameObject().isDestroyed());

    // The object is still in the scene, so the search picks it up again and the root count stays
    // at one.
    EXPECT_EQ(GameSession::Instance(), first);
    EXPECT_EQ(rootCount(), 1u);
}

TEST_F(SingletonTest, EachTypeHasItsOwnInstance) {
    GameSession* session = GameSession::Instance();
    EXPECT_FALSE(BattleSettings::Exists());
    BattleSettings* settings = BattleSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->gameObject().name(), "Singleton<BattleSettings>");
    EXPECT_NE(&settings->gameObject(), &session->gameObject());

    GameSession::reesetInstance();
    EXPECT_TRUE(BattleSettings::Exists());
}

TEST_F(SingletonTest, CreationCallbacksMayAskForTheInstance) {
    // The static keeps its value between runs in one process, so clear it before it is checked.
    TemplateFactory::seenDuringAwake = nullptr;
    TemplateFactory* factory = TemplateFactory::Instance();
    EXPECT_EQ(TemplateFactory::seenDuringAwake, factory);
    EXPECT_EQ(engine_.findObjectsOfType<TemplateFactory>().size(), 1u);
}

TEST_F(SingletonTest, ConcurrentAskersGetOneInstance) {
    constexpr int kThreads = 8;
    std::vector<GameSession*> seen(kThreads, nullptr);
    // Holds the threads back until all have been started, so that their first calls overlap as
    // much as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            // Each thread writes only its own slot of a vector that is never resized, so the slots
            // need no lock; the joins make them readable below.
            seen[static_cast<std::size_t>(i)] = GameSession::Instance();
        });
    go = true;
    for (auto& t : threads)
        t.join();

    for (GameSession* s : seen)
        EXPECT_EQ(s, seen.front());
    // Equal pointers alone would also hold if every thread got null; one found object and one
    // awake call rule that out.
    EXPECT_EQ(engine_.findObjectsOfType<GameSession>().size(), 1u);
    EXPECT_EQ(GameSession::awakeCalls, 1);
}

}  // namespace
}  // namespace qm
