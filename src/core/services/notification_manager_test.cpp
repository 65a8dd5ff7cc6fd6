/*
 * Drives the string-keyed event bus through its public calls and judges it by what small recorder
 * objects append to a vector local to each test. The order of the entries shows who was called, in
 * which order and with which argument. Registrations hold bare pointers to the recorders, so those
 * are locals that live as long as the posts that reach them. The one piece of shared state is the
 * static instance source, which its test clears again before it ends.
 */
#include "core/services/notification_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qm {
namespace {

struct Screen {
    std::vector<std::string>* calls;
    std::string name;
    void onEvent(const std::any& arg) {
        // The cast throws unless the posted argument holds exactly a std::string, so a bare
        // literal, stored as a const char*, would not do.
        calls->push_back(name + (arg.has_value() ? ":" + std::any_cast<std::string>(arg) : ""));
    }
    void onOther() { calls->push_back(name + "-other"); }
    // Makes a new callback on each call; they compare equal because owner and bound method are the
    // same.
    NotificationCallback cb() { return NotificationCallback::bind<&Screen::onEvent>(this); }
};

TEST(NotificationManager, EventValuesAreTheTextsPosted) {
    const std::pair<std::string_view, std::string_view> renamed[] = {
        {NotificationManager::QUESTS_CHANGED_NOTIFICATION, "QUESTS_CHANGED"},
        {NotificationManager::QUEST_CLAIMED_NOTIFICATION, "QUEST_CLAIMED"},
        {NotificationManager::NEWS_CHANGED_NOTIFICATION, "NEWS_CHANGED"},
        {NotificationManager::UPDATE_BUY_BUTTONS, "UPDATE_MARKET_ITEMS"},
        {NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA, "UPDATE_COSMETIC_BOOK"},
        {NotificationManager::CREATEAD_CHALLANGE, "CREATEAD_CHALLANGE"},
        {NotificationManager::DISALBE_UPDATE_HEADER_VALUES, "DISALBE_UPDATE_HEADER_VALUES"},
    };
    for (const auto& [constant, text] : renamed)
        EXPECT_EQ(constant, text);

    NotificationManager bus;
    std::vector<std::string> calls;
    Screen a{&calls, "A"};
    bus.addObserver(NotificationManager::QUESTS_CHANGED_NOTIFICATION, a.cb());
    bus.addObserver(NotificationManager::PACK_OPENED, a.cb());
    bus.postNotification("QUESTS_CHANGED");
    // Neither the constant's own identifier nor a lower-case spelling nor an empty name reaches A,
    // so one entry is expected from four posts.
    bus.postNotification("QUESTS_CHANGED_NOTIFICATION");
    bus.postNotification("pack_opened");
    bus.postNotification("");
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST(NotificationManager, OrderAndRemovalByFreshCallback) {
    NotificationManager bus;
    std::vector<std::string> calls;
    Screen a{&calls, "A"}, b{&calls, "B"}, c{&calls, "C"};
    // A is registered twice, which gives A, B, C, A and, with the next line, B-other.
    for (Screen* s : {&a, &b, &c, &a})
        bus.addObserver("E", s->cb());
    bus.addObserver("E", NotificationCallback::bind<&Screen::onOther>(&b));

    // Same owner, other method: a different callback; the last occurrence of A goes.
    bus.removeObserver("E", NotificationCallback::bind<&Screen::onOther>(&a));
    // Leaves A, B, C, B-other. Had the first A gone instead, the post below would give C before A.
    bus.removeObserver("E", a.cb());
    bus.removeObserver("E", b.cb());
    // An event without observers is accepted and leaves the list of "E" alone.
    bus.removeObserver("NEVER", a.cb());
    bus.postNotification("E", std::string("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"A:x", "C:x", "B-other"}));

    for (Screen* s : {&a, &c})
        bus.removeObserver("E", s->cb());
    bus.removeObserver("E", NotificationCallback::bind<&Screen::onOther>(&b));
    calls.clear();
    bus.postNotification("E");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus.observerCount("E"), 0u);
}

TEST(NotificationManager, FunctionCallbacksMatchOnlyTheirCopies) {
    NotificationManager bus;
    int calls = 0;
    NotificationCallback f = [&] { ++calls; };
    bus.addObserver("E", f);
    // The same body in a separate function object has its own address as owner, so this removes
    // nothing and the next post still counts.
    bus.removeObserver("E", NotificationCallback([&](const std::any&) { ++calls; }));
    bus.postNotification("E");
    bus.removeObserver("E", f);
    bus.postNotification("E");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationManager, PostCallsTheListAsItWasWhenItBegan) {
    NotificationManager bus;
    std::vector<std::string> calls;
    Screen late{&calls, "late"}, last{&calls, "last"};
    // Declared before the lambda is assigned because the lambda captures it by reference: by the
    // time it runs, the name holds the registered callback, and removal matches it.
    NotificationCallback self;
    self = [&](const std::any&) {
        calls.push_back("self");
        bus.removeObserver("E", self);
        // Both removals and the addition happen in the middle of the post, yet "last" is still
        // called and "late" has to wait for the second post.
        bus.removeObserver("E", last.cb());
        bus.addObserver("E", late.cb());
    };
    bus.addObserver("E", self);
    bus.addObserver("E", last.cb());
    bus.postNotification("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    bus.postNotification("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(NotificationManager, ThrowingCallbackStopsThePostAndReachesThePoster) {
    NotificationManager bus;
    std::vector<std::string> calls;
    Screen after{&calls, "after"};
    bus.addObserver(
        "E", NotificationCallback([](const std::any&) { throw std::runtime_error("boom"); }));
    bus.addObserver("E", after.cb());
    EXPECT_THROW(bus.postNotification("E"), std::runtime_error);
    // The observer after the throwing one was not reached.
    EXPECT_TRUE(calls.empty());
}

TEST(NotificationManager, StaticPostGoesToTheInstalledBusAndNowhereWhenNone) {
    NotificationManager session;
    std::vector<std::string> calls;
    Screen a{&calls, "A"};
    session.addObserver("E", a.cb());
    NotificationManager* current = &session;
    // The source reads the local pointer at each call, so assigning to it below redirects the
    // static post without installing a new source.
    NotificationManager::setInstanceSource([&] { return current; });
    NotificationManager::post("E");
    current = nullptr;
    NotificationManager::post("E");
    // Drops the lambda before the local it refers to goes out of scope; a later static post would
    // otherwise read a dead variable.
    NotificationManager::setInstanceSource({});
    NotificationManager::post("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    EXPECT_NE(NotificationManager::Instance(), nullptr);
}

// Records addresses rather than contents, which shows that the very record passed in arrives, not
// a copy.
struct ResourceWatcher {
    std::vector<const void*> seen;
    void onChanged(const UserResources& r) { seen.push_back(&r); }
};

TEST(NotificationManager, UserResourcesChannel) {
    NotificationManager bus;
    ResourceWatcher w1, w2;
    const int storage = 0;
    const auto& record = *static_cast<const UserResources*>(static_cast<const void*>(&storage));

    // Nobody listens yet, so this call leaves no entry: w1 ends with one and w2 with two.
    bus.notifyUserResourcesChanged(record);
    bus.listenToUserResourcesChanges(UserResourcesChanged::bind<&ResourceWatcher::onChanged>(&w1));
    bus.listenToUserResourcesChanges(UserResourcesChanged::bind<&ResourceWatcher::onChanged>(&w2));
    bus.notifyUserResourcesChanged(record);
    bus.stopListeningToUserResourcesChanges(
        UserResourcesChanged::bind<&ResourceWatcher::onChanged>(&w1));
    bus.notifyUserResourcesChanged(record);
    EXPECT_EQ(w1.seen, (std::vector<const void*>{&storage}));
    EXPECT_EQ(w2.seen, (std::vector<const void*>{&storage, &storage}));
}

}  // namespace
}  // namespace qm
