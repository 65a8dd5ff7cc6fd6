/*
 * Checks that destroying a screen object takes its own callbacks off the bus and no others. The
 * fixture makes Instance() return its own bus_, screens write a word into the shared calls_ when
 * called, and the tests read both observer counts and calls_. With no existing-bus source set,
 * onDestroy also reaches bus_ through Instance().
 */
#include "core/services/notification_listener_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace qm {
namespace {

using engine::Engine;
using engine::GameObject;

class PackScreen : public engine::Behaviour {
  public:
    void onPack() { calls->push_back("pack"); }
    void onStore() { calls->push_back("store"); }
    std::vector<std::string>* calls = nullptr;
};

class NotificationListenerBehaviourTest : public testing::Test {
  protected:
    void SetUp() override {
        NotificationManager::setInstanceSource([this] { return &bus_; });
    }
    // Both sources are static, and the instance source hands out the address of bus_, which dies
    // with the fixture. Empty sources bring back the process-wide bus for whatever runs next.
    void TearDown() override {
        NotificationListenerBehaviour::setExistingBusSource({});
        NotificationManager::setInstanceSource({});
    }

    PackScreen& makeScreen(const char* name) {
        PackScreen* screen = GameObject::create(name)->addComponent<PackScreen>();
        // Must be set before anything is posted, because the callbacks dereference calls without a
        // check.
        screen->calls = &calls_;
        return *screen;
    }
    static NotificationListenerBehaviour& listen(PackScreen& screen) {
        return NotificationListenerBehaviour::addTo(screen)
            .addObserver(NotificationManager::PACK_OPENED,
                         NotificationCallback::bind<&PackScreen::onPack>(&screen))
            .addObserver(NotificationManager::CLOSED_STORE,
                         NotificationCallback::bind<&PackScreen::onStore>(&screen));
    }
    void postBoth() {
        bus_.postNotification(NotificationManager::PACK_OPENED);
        bus_.postNotification(NotificationManager::CLOSED_STORE);
    }

    Engine engine_;
    NotificationManager bus_;
    std::vector<std::string> calls_;
};

TEST_F(NotificationListenerBehaviourTest, DestroyingTheObjectRemovesEveryRegistration) {
    PackScreen& screen = makeScreen("PackScreen");
    NotificationListenerBehaviour& listener = listen(screen);
    // A function object is matched by its identity, which the recorded copy shares.
    listener.addObserver(NotificationManager::CLOSED_STORE,
                         [this](const std::any&) { calls_.push_back("lambda"); });
    ASSERT_EQ(listener.listeners().size(), 3u);
    EXPECT_EQ(listener.listeners()[0].eventName, "PACK_OPENED");
    EXPECT_EQ(&listener.gameObject(), &screen.gameObject());

    postBoth();
    // CLOSED_STORE has two callbacks, and the bound method comes before the lambda because it was
    // registered first.
    EXPECT_EQ(calls_, (std::vector<std::string>{"pack", "store", "lambda"}));

    engine::Object::destroy(&screen.gameObject());
    // A frame runs between the destroy call and the checks, so the test does not depend on
    // onDestroy running inside destroy itself.
    engine_.frame();
    EXPECT_EQ(bus_.observerCount(NotificationManager::PACK_OPENED), 0u);
    EXPECT_EQ(bus_.observerCount(NotificationManager::CLOSED_STORE), 0u);
    calls_.clear();
    postBoth();
    EXPECT_TRUE(calls_.empty());
}

TEST_F(NotificationListenerBehaviourTest, OnlyTheDestroyedObjectsRegistrationsGo) {
    PackScreen& first = makeScreen("First");
    PackScreen& second = makeScreen("Second");
    listen(first);
    listen(second);
    // This second component brings PACK_OPENED to three callbacks, one from first and two from
    // second; removing both of second's leaves one.
    NotificationListenerBehaviour::addTo(second).addObserver(
        NotificationManager::PACK_OPENED,
        NotificationCallback::bind<&PackScreen::onStore>(&second));
    EXPECT_EQ(second.gameObject().getComponents<NotificationListenerBehaviour>().size(), 2u);

    engine::Object::destroy(&second.gameObject());
    engine_.frame();
    EXPECT_EQ(bus_.observerCount(NotificationManager::PACK_OPENED), 1u);
    postBoth();
    // Both screens write to the same calls_, so a callback left over from second would show up as
    // an extra word.
    EXPECT_EQ(calls_, (std::vector<std::string>{"pack", "store"}));
}

TEST_F(NotificationListenerBehaviourTest, DestroyingACopyLeavesTheOriginalsRegistrations) {
    PackScreen& original = makeScreen("Original");
    listen(original);
    GameObject* copy = engine_.instantiate(original.gameObject());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getComponent<NotificationListenerBehaviour>(), nullptr);
    EXPECT_TRUE(copy->getComponent<NotificationListenerBehaviour>()->listeners().empty());

    // Had the copy inherited the recorded pairs, its onDestroy would remove the original's
    // callbacks and both counts would fall to 0.
    engine::Object::destroy(copy);
    engine_.frame();
    EXPECT_EQ(bus_.observerCount(NotificationManager::PACK_OPENED), 1u);
    EXPECT_EQ(bus_.observerCount(NotificationManager::CLOSED_STORE), 1u);
}

TEST_F(NotificationListenerBehaviourTest, WithoutASessionDestroyDoesNothingAndCreatesNothing) {
    PackScreen& screen = makeScreen("PackScreen");
    listen(screen);
    int busRequests = 0;
    // Installed after listen, because addObserver itself asks Instance() and would be counted.
    NotificationManager::setInstanceSource([&] {
        ++busRequests;  // in the client this would bring the session object back
        return &bus_;
    });
    NotificationListenerBehaviour::setExistingBusSource([] { return nullptr; });

    engine::Object::destroy(&screen.gameObject());
    engine_.frame();
    EXPECT_EQ(busRequests, 0);
    // The registration stays since onDestroy found no bus to remove it from, although bus_ itself
    // is still alive.
    EXPECT_EQ(bus_.observerCount(NotificationManager::PACK_OPENED), 1u);
}

TEST_F(NotificationListenerBehaviourTest, RecordsRegistrationsWhenThereIsNoBus) {
    // addObserver still records both pairs, but bus_ never receives them. On destruction the unset
    // existing-bus source falls back to Instance(), gets null again and returns early.
    NotificationManager::setInstanceSource([]() -> NotificationManager* { return nullptr; });
    PackScreen& screen = makeScreen("PackScreen");
    EXPECT_EQ(listen(screen).listeners().size(), 2u);
    engine::Object::destroy(&screen.gameObject());
    engine_.frame();  // no bus to remove from: nothing fails
    EXPECT_EQ(bus_.observerCount(NotificationManager::PACK_OPENED), 0u);
}

}  // namespace
}  // namespace qm
