/*
 * Checks which objects each way of sending reaches, how arguments arrive and what a throwing
 * receiver does to the others. Recording receivers on a chain of three objects note the calls, and
 * the tests compare those notes with the returned counts.
 */
#include "engine/anim/message.h"

#include <gtest/gtest.h>

#include "engine/anim/recording_receiver.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::engine::anim {
namespace {

using testing::RecordingReceiver;

// Knows only "hit" and fails in it, so it stands for an operation that breaks halfway.
struct Thrower : Component, MessageReceiver {
    bool receiveMessage(std::string_view name, const MessageArg&) override {
        if (name != "hit")
            return false;
        throw std::runtime_error("no health bar");
    }
};

// The initialisers run in declaration order after the base class, so the engine exists first, each
// parent before its child, and the objects before their receivers. Reordering the members would
// use pointers not yet set.
struct Tree : engine::testing::TestWorld {
    GameObject* root = engine.createObject("Root");
    GameObject* mid = engine.createObject("Mid", root);
    GameObject* leaf = engine.createObject("Leaf", mid);
    RecordingReceiver* atRoot = root->addComponent<RecordingReceiver>();
    RecordingReceiver* atMid = mid->addComponent<RecordingReceiver>();
    RecordingReceiver* atLeaf = leaf->addComponent<RecordingReceiver>();
};

TEST(Message, EachFormReachesItsObjects) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        std::size_t (*send)(Tree&);
        std::size_t taken;
        bool root, mid, leaf;
    };
    const Case cases[] = {
        {.name = "one object",
         .send = [](Tree& t) { return sendMessage(*t.mid, "hit"); },
         .taken = 1,
         .root = false,
         .mid = true,
         .leaf = false},
        {.name = "upwards",
         .send = [](Tree& t) { return sendMessageUpwards(*t.mid, "hit"); },
         .taken = 2,
         .root = true,
         .mid = true,
         .leaf = false},
        {.name = "broadcast",
         .send = [](Tree& t) { return broadcastMessage(*t.root, "hit"); },
         .taken = 3,
         .root = true,
         .mid = true,
         .leaf = true},
        {.name = "broadcast skips inactive objects",
         .send =
             [](Tree& t) {
                 t.leaf->setActive(false);
                 return broadcastMessage(*t.root, "hit");
             },
         .taken = 2,
         .root = true,
         .mid = true,
         .leaf = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for each case: recorded calls add up, and one case switches the leaf off.
        Tree t;
        EXPECT_EQ(c.send(t), c.taken);
        EXPECT_EQ(t.atRoot->calls.size(), c.root ? 1u : 0u);
        EXPECT_EQ(t.atMid->calls.size(), c.mid ? 1u : 0u);
        EXPECT_EQ(t.atLeaf->calls.size(), c.leaf ? 1u : 0u);
    }
}

TEST(Message, ArgumentsArriveAndUnknownNamesAreNotTaken) {
    Tree t;
    t.atMid->takes = {"setValue"};
    EXPECT_EQ(sendMessage(*t.mid, "setValue", 0.25f), 1u);
    // The object has a receiver, but none takes this name, so the count is 0.
    EXPECT_EQ(sendMessage(*t.mid, "other", 1), 0u);
    EXPECT_EQ(t.atMid->floatsOf("setValue"), (std::vector<float>{0.25f}));
    EXPECT_FLOAT_EQ(messageFloat(3), 3.f);
    // A text is not parsed, even when it spells a number.
    EXPECT_FLOAT_EQ(messageFloat(std::string("3")), 0.f);
}

TEST(Message, AThrowingReceiverIsLoggedAndTheOthersStillHearIt) {
    Tree t;
    t.mid->addComponent<Thrower>();
    auto* after = t.mid->addComponent<RecordingReceiver>();
    // Must exist before the message is sent to catch its log line.
    LogCapture log;
    // Three takers: the tree's own recorder, the thrower, and the recorder added after it.
    EXPECT_EQ(sendMessage(*t.mid, "hit"), 3u);
    EXPECT_TRUE(log.contains("Exception in hit on 'Mid': no health bar"));
    EXPECT_EQ(after->calls.size(), 1u);
}

}  // namespace
}  // namespace qm::engine::anim
