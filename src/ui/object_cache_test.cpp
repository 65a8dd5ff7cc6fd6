/*
 * Exercises the pool against a test world with one registered template, a parent to lend copies to
 * and a separate parking object. Tests take copies with get() or pull(), give them back, and check
 * parents, order, active state and the pool's counts. The last test replaces the template loading
 * hook to decide for itself when a load answers.
 */
#include "ui/object_cache.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/transform.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// Marker is on every copy of the template and Absent on none, so pull() can be made to succeed or
// fail.
class Marker : public engine::Component {};
class Absent : public engine::Component {};

class ObjectCacheTest : public ::testing::Test {
  protected:
    ObjectCacheTest() {
        world.engine.registerTemplate("Effect", [](engine::GameObject& o) {
            o.addComponent<Marker>();
            // Position and scale differ from the pool's reset values, so a copy left as the
            // template made it would fail the first test.
            o.transform().setLocalPosition({5.f, 6.f, 7.f});
            o.transform().setLocalScale({2.f, 2.f, 2.f});
        });
        pool.templateName = "Effect";
        parent = engine::GameObject::create("Parent");
        park = engine::GameObject::create("Park");
        pool.cacheParent = park;
    }
    // One test installs a hook that captures its local variables by reference; it must not outlive
    // that test.
    ~ObjectCacheTest() override { UiHooks::restoreDefaults(); }
    engine::GameObject* child(const char* name) { return engine::GameObject::create(name, parent); }

    // Declared before the world, so it is built first and destroyed last, and the pool goes before
    // the world does.
    engine::LogCapture log;
    engine::testing::TestWorld world;
    ObjectCache pool;
    engine::GameObject* parent = nullptr;
    engine::GameObject* park = nullptr;
};

TEST_F(ObjectCacheTest, ANewCopyStandsAtTheParentsOriginAtScaleOne) {
    Marker* m = pool.pull<Marker>(parent);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().parent(), parent);
    EXPECT_EQ(m->gameObject().transform().localPosition(), (engine::Vector3{0.f, 0.f, 0.f}));
    EXPECT_EQ(m->gameObject().transform().localScale(), (engine::Vector3{1.f, 1.f, 1.f}));
    EXPECT_TRUE(m->gameObject().activeSelf());
    EXPECT_EQ(pool.visibleCount(), 1u);
    EXPECT_EQ(pool.createdCount(), 1u);
}

TEST_F(ObjectCacheTest, TheCopyHiddenFirstComesBackFirstAfterTheActiveSiblings) {
    engine::GameObject* first = pool.get(parent);
    engine::GameObject* second = pool.get(parent);
    pool.cache(first);
    pool.cache(second);
    // Both copies now sit under the parking object, so the parent is empty when the children below
    // are added.
    EXPECT_EQ(first->parent(), park);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.hiddenCount(), 2u);

    child("a");
    child("b");
    child("c");
    engine::GameObject* hiddenSibling = child("hidden");
    hiddenSibling->setActive(false);
    // The copy joins behind a, b, c and the inactive child, at index 4, and is then moved to 3.
    engine::GameObject* again = pool.get(parent);
    EXPECT_EQ(again, first) << "first hidden, first out";
    EXPECT_TRUE(again->activeSelf());
    // Active children a, b, c and itself: index 3, after the three others.
    EXPECT_EQ(again->siblingIndex(), 3);
    EXPECT_EQ(parent->child(4), hiddenSibling) << "the inactive child now follows it";
    EXPECT_EQ(pool.createdCount(), 2u) << "nothing new was made";
    EXPECT_EQ(pool.get(parent), second);
}

TEST_F(ObjectCacheTest, ACopyWithoutTheAskedComponentIsDestroyedAndGivesNone) {
    EXPECT_EQ(pool.pull<Absent>(parent), nullptr);
    // The pool forgets the copy at once, while its removal from the parent is checked only after a
    // step.
    EXPECT_EQ(pool.visibleCount(), 0u);
    EXPECT_EQ(pool.hiddenCount(), 0u);
    world.engine.step(1.0 / 60);
    EXPECT_EQ(parent->childCount(), 0u) << "the copy was destroyed";
    // Must come before the empty pool below, whose failed get() logs a line of its own.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("has no Absent"), std::string::npos);

    // With neither a template nor a reference, get() gives null and pull() stops before asking for
    // a component.
    ObjectCache empty;
    EXPECT_EQ(empty.pull<Marker>(parent), nullptr);
}

TEST_F(ObjectCacheTest, CacheAllParksEveryVisibleCopyWhereItIs) {
    engine::GameObject* a = pool.get(parent);
    engine::GameObject* b = pool.get(parent);
    pool.cacheAll();
    EXPECT_EQ(pool.visibleCount(), 0u);
    EXPECT_EQ(pool.hiddenCount(), 2u);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The fixture sets a parking object, yet cacheAll() does not move copies there as cache()
    // does.
    EXPECT_EQ(a->parent(), parent) << "copies keep their parents";
}

TEST_F(ObjectCacheTest, APoolWithOnlyAReferenceLoadsItsTemplateOnce) {
    std::vector<std::string> asked;
    std::function<void(const std::string&)> answer;
    UiHooks::current().loadTemplate = [&](const std::string& key, const std::string&,
                                          std::function<void(const std::string&)> onLoaded) {
        asked.push_back(key);
        // Kept instead of called, so the load stays pending until the test answers it.
        answer = std::move(onLoaded);
    };
    ObjectCache byReference;
    byReference.assetReference = "effect_key";
    byReference.checkLoadReference();
    // The first request is still unanswered, and the pool must not ask again.
    byReference.checkLoadReference();
    EXPECT_EQ(asked, (std::vector<std::string>{"effect_key"}));
    EXPECT_EQ(byReference.get(parent), nullptr) << "nothing before the template arrives";
    // Only fills the slot; the pull() below adopts the name and makes the copy. The failed get()
    // before it did not spoil the pool.
    answer("Effect");
    EXPECT_NE(byReference.pull<Marker>(parent), nullptr);

    ObjectCache withTemplate("Effect");
    withTemplate.assetReference = "effect_key";
    withTemplate.checkLoadReference();
    EXPECT_EQ(asked.size(), 1u) << "a pool with a template loads nothing";
}

}  // namespace
}  // namespace qm
