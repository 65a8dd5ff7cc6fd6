#include "battle/flow/command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

// Lists of one callback (held apart from the others) and of more, so each rule holds for the
// first alone and for the first among the others.
class CallbackListSizes : public ::testing::TestWithParam<int> {};

TEST_P(CallbackListSizes, RaisesInOrderAndRemovesByIdWhateverTheSize) {
    const int count = GetParam();
    for (int gone = 0; gone < count; ++gone) {
        CallbackList<int> list;
        std::vector<std::string> heard;
        std::vector<std::uint64_t> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(list.add(
                [&heard, i](int value) { heard.push_back(std::to_string(i) + ":" + std::to_string(value)); }));
        list.remove(ids[gone]);
        list.remove(ids[gone]);  // twice: the second finds nothing
        list.remove(0);          // an id never given

        list.raise(7);
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i)
            if (i != gone)
                expected.push_back(std::to_string(i) + ":7");
        EXPECT_EQ(heard, expected) << count << " callbacks, #" << gone << " removed";
        EXPECT_EQ(list.size(), static_cast<std::size_t>(count - 1));
        EXPECT_EQ(list.empty(), count == 1);

        // One added after the removal comes last, with an id not given before.
        const auto late = list.add([&heard](int) { heard.push_back("late"); });
        for (const auto id : ids)
            EXPECT_NE(late, id);
        heard.clear();
        list.raise(1);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), "late");
        EXPECT_EQ(heard.size(), static_cast<std::size_t>(count));
    }
}

TEST_P(CallbackListSizes, ACallbackThatRemovesEveryOneStillLetsThisRaiseReachThemAll) {
    const int count = GetParam();
    CallbackList<> list;
    std::vector<std::uint64_t> ids;
    int calls = 0;
    for (int i = 0; i < count; ++i)
        ids.push_back(list.add([&] {
            ++calls;
            for (const auto id : ids)
                list.remove(id);
        }));
    list.raise();
    EXPECT_EQ(calls, count);
    EXPECT_TRUE(list.empty());
    list.raise();
    EXPECT_EQ(calls, count);
}

// A callback that copies itself counts: raising must move each one out and back, never copy it.
struct CopyCounter {
    int* copies;
    int* calls;
    std::string tail = std::string(40, 'x');  // too big to be held inside the std::function
    CopyCounter(int* copyCount, int* callCount) : copies(copyCount), calls(callCount) {}
    CopyCounter(const CopyCounter& other)
        : copies(other.copies), calls(other.calls), tail(other.tail) {
        ++*copies;
    }
    CopyCounter(CopyCounter&&) = default;
    void operator()() const { ++*calls; }
};

TEST_P(CallbackListSizes, RaisingCopiesNoCallbackAndKeepsEveryOneForTheNext) {
    const int count = GetParam();
    CallbackList<> list;
    int copies = 0;
    int calls = 0;
    for (int i = 0; i < count; ++i)
        list.add(CopyCounter(&copies, &calls));
    copies = 0;
    list.raise();
    list.raise();
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(calls, 2 * count);
    EXPECT_EQ(list.size(), static_cast<std::size_t>(count));
}

TEST_P(CallbackListSizes, ACallbackThatDestroysItsListStopsTheRaiseAndKeepsItsOwnState) {
    const int count = GetParam();
    for (int killer = 0; killer < count; ++killer) {
        auto list = std::make_unique<CallbackList<int>>();
        std::vector<std::string> heard;
        for (int i = 0; i < count; ++i) {
            // The name lives in the callback itself: it is read after the list is gone.
            const std::string name = "callback number " + std::to_string(i) + " of the list";
            if (i == killer)
                list->add([&list, &heard, name](int) {
                    list.reset();
                    heard.push_back(name);
                });
            else
                list->add([&heard, name](int) { heard.push_back(name); });
        }
        list->raise(1);
        EXPECT_EQ(list, nullptr);
        ASSERT_EQ(heard.size(), static_cast<std::size_t>(killer + 1)) << "killer #" << killer;
        EXPECT_EQ(heard.back(), "callback number " + std::to_string(killer) + " of the list");
    }
}

TEST_P(CallbackListSizes, CallbacksAddedWhileRaisingAreHeardFromTheNextRaise) {
    const int count = GetParam();
    CallbackList<> list;
    std::vector<std::string> heard;
    for (int i = 0; i < count; ++i)
        list.add([&list, &heard, i] {
            heard.push_back("old" + std::to_string(i));
            if (i == 0)
                list.add([&heard] { heard.push_back("new"); });
        });
    list.raise();
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(list.size(), static_cast<std::size_t>(count + 1));
    heard.clear();
    list.raise();
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(count + 1));
    EXPECT_EQ(heard.front(), "old0");
    EXPECT_EQ(heard.back(), "new");
}

TEST_P(CallbackListSizes, ARemovalWhileRaisingShowsInTheSizeAtOnceAndInTheNextRaise) {
    const int count = GetParam();
    CallbackList<> list;
    std::vector<std::uint64_t> ids;
    std::vector<int> heard;
    std::vector<std::size_t> sizes;
    // The first removes every later one, then itself.
    for (int i = 0; i < count; ++i)
        ids.push_back(list.add([&, i] {
            heard.push_back(i);
            if (i == 0) {
                for (std::size_t k = 1; k < ids.size(); ++k)
                    list.remove(ids[k]);
                sizes.push_back(list.size());
                list.remove(ids[0]);
                list.remove(ids[0]);
                sizes.push_back(list.size());
            }
        }));
    list.raise();
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 0}));
    EXPECT_TRUE(list.empty());
    heard.clear();
    const auto late = list.add([&heard] { heard.push_back(99); });
    list.raise();
    EXPECT_EQ(heard, std::vector<int>{99});
    list.remove(late);
    EXPECT_TRUE(list.empty());
}

TEST_P(CallbackListSizes, ARaiseInsideACallbackSkipsWhatWasRemovedBeforeIt) {
    const int count = GetParam();
    CallbackList<> list;
    std::vector<std::uint64_t> ids;
    std::vector<std::string> heard;
    bool inner = false;
    for (int i = 0; i < count; ++i)
        ids.push_back(list.add([&, i] {
            heard.push_back((inner ? "inner" : "outer") + std::to_string(i));
            if (i == 0 && !inner) {
                for (std::size_t k = 1; k < ids.size(); ++k)
                    list.remove(ids[k]);
                inner = true;
                list.raise();
                inner = false;
            }
        }));
    list.raise();
    // The inner raise hears no one (the first is running, the rest removed); the outer all.
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i)
        expected.push_back("outer" + std::to_string(i));
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(list.size(), 1u);
}

TEST_P(CallbackListSizes, ARaiseFromInsideACallbackReachesTheOthersButNotItself) {
    const int count = GetParam();
    CallbackList<> list;
    std::vector<int> heard;
    for (int i = 0; i < count; ++i)
        list.add([&, i] {
            heard.push_back(i);
            if (i == 0 && heard.size() == 1)
                list.raise();
        });
    list.raise();
    // 0, then the inner raise's 1..n-1, then the outer's 1..n-1.
    std::vector<int> expected{0};
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i < count; ++i)
            expected.push_back(i);
    EXPECT_EQ(heard, expected);
    heard.clear();
    list.raise();  // every callback is back in place
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(2 * count - 1));
}

// Plain callbacks (a function and its context) among std::function ones, every other one plain:
// they keep the order of their adds, are removed by id, are copied with the list, and one raised
// again from inside its own call is not heard twice.
struct PlainHeard {
    std::vector<std::string>* heard;
    CallbackList<int>* list;
    int index;
    bool raiseAgain = false;
};

TEST_P(CallbackListSizes, PlainCallbacksKeepTheRulesOfTheOthers) {
    const int count = GetParam();
    CallbackList<int> list;
    std::vector<std::string> heard;
    std::vector<std::unique_ptr<PlainHeard>> contexts;
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            contexts.push_back(std::make_unique<PlainHeard>(PlainHeard{&heard, &list, i}));
            ids.push_back(list.add(
                [](void* context, int value) {
                    auto& c = *static_cast<PlainHeard*>(context);
                    c.heard->push_back("p" + std::to_string(c.index) + ":" + std::to_string(value));
                    if (c.raiseAgain) {
                        c.raiseAgain = false;
                        c.list->raise(value + 1);
                    }
                },
                contexts.back().get()));
        } else {
            ids.push_back(list.add([&heard, i](int value) {
                heard.push_back("f" + std::to_string(i) + ":" + std::to_string(value));
            }));
        }
    }
    // What the callbacks from `from` on say when raised with `value`, appended to `to`.
    const auto heardFrom = [count](int from, int value, std::vector<std::string> to = {}) {
        for (int i = from; i < count; ++i)
            to.push_back(std::string(i % 2 == 0 ? "p" : "f") + std::to_string(i) + ":" +
                         std::to_string(value));
        return to;
    };

    list.raise(1);
    EXPECT_EQ(heard, heardFrom(0, 1));

    // The first (plain) raises again inside its call: the inner raise hears the others only.
    heard.clear();
    contexts[0]->raiseAgain = true;
    list.raise(5);
    EXPECT_EQ(heard, heardFrom(1, 5, heardFrom(1, 6, {"p0:5"})));

    // A copy holds them all; removing the first plain one from the original leaves the copy whole.
    CallbackList<int> copy = list;
    list.remove(ids[0]);
    EXPECT_EQ(list.size(), static_cast<std::size_t>(count - 1));
    heard.clear();
    list.raise(2);
    EXPECT_EQ(heard, heardFrom(1, 2));
    heard.clear();
    copy.raise(3);
    EXPECT_EQ(heard, heardFrom(0, 3));
}

// A callback that counts its own live copies (every instance, moved-from ones included), and may
// act on the raise it is heard in.
struct Counted {
    int* live;
    std::function<void()> act;
    Counted(int* liveCount, std::function<void()> action = {})
        : live(liveCount), act(std::move(action)) {
        ++*live;
    }
    Counted(const Counted& other) : live(other.live), act(other.act) { ++*live; }
    Counted(Counted&& other) noexcept : live(other.live), act(std::move(other.act)) { ++*live; }
    ~Counted() { --*live; }
    Counted& operator=(const Counted&) = delete;
    void operator()() const {
        if (act)
            act();
    }
};

// What a list holds of its std::function callbacks is freed once: at a removal, at the end of the
// raise that removed it, or with the list, even one destroyed from inside its own raise.
TEST_P(CallbackListSizes, EveryHeldCallbackIsFreedOnceWhateverEndsIt) {
    const int count = GetParam();
    int live = 0;
    {
        auto list = std::make_unique<CallbackList<>>();
        std::vector<std::uint64_t> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(list->add(Counted(&live)));
        EXPECT_EQ(live, count) << "added";

        auto copy = std::make_unique<CallbackList<>>(*list);
        EXPECT_EQ(live, 2 * count) << "copied";

        list->remove(ids[0]);
        EXPECT_EQ(live, 2 * count - 1) << "removed outside a raise";

        // One added that removes itself and the last of the old ones while raised.
        const std::uint64_t last = ids.back();
        std::uint64_t self = 0;
        self = list->add(Counted(&live, [&] {
            list->remove(self);
            list->remove(last);
        }));
        list->raise();
        EXPECT_EQ(list->size(), static_cast<std::size_t>(count == 1 ? 0 : count - 2));
        EXPECT_EQ(live, 2 * count - 1 - (count == 1 ? 0 : 1)) << "removed inside a raise";

        list.reset();
        EXPECT_EQ(live, count) << "the list gone";

        // The copy's last callback destroys the copy while it runs.
        copy->add(Counted(&live, [&] { copy.reset(); }));
        copy->raise();
        EXPECT_EQ(copy, nullptr);
        EXPECT_EQ(live, 0) << "the copy gone from inside its raise";
    }
    EXPECT_EQ(live, 0);
}

// Long random runs of adds (plain and std::function), removals and raises, with callbacks that
// remove others or add more while raised, against a plain vector in the order of the adds: the
// first callback held apart keeps its place among the others however often it is freed and taken.
struct Scripted {
    struct Held {
        std::uint64_t id;
        int name;
    };
    CallbackList<int> list;
    std::vector<Held> model;  // the live callbacks in the order of their adds
    std::vector<int> heard;
    // What each callback does when next raised: a removal by id (0 for none), an add.
    struct Plan {
        std::uint64_t removes = 0;
        bool adds = false;
    };
    std::vector<Plan> plans;
    std::deque<std::pair<Scripted*, int>> plainContexts;
    int names = 0;
    std::mt19937 random{12345};

    void heardFrom(int name) {
        heard.push_back(name);
        const Plan plan = std::exchange(plans[static_cast<std::size_t>(name)], Plan{});
        if (plan.removes != 0)
            removeBoth(plan.removes);
        if (plan.adds)
            addOne();
    }
    void addOne() {
        const int name = names++;
        plans.emplace_back();
        std::uint64_t id = 0;
        if (random() % 2 == 0) {
            plainContexts.emplace_back(this, name);
            id = list.add(
                [](void* context, int) {
                    auto* c = static_cast<std::pair<Scripted*, int>*>(context);
                    c->first->heardFrom(c->second);
                },
                &plainContexts.back());
        } else {
            id = list.add([this, name](int) { heardFrom(name); });
        }
        model.push_back({id, name});
    }
    void removeBoth(std::uint64_t id) {
        list.remove(id);
        std::erase_if(model, [id](const Held& h) { return h.id == id; });
    }
    std::uint64_t anyId() {
        if (model.empty() || random() % 8 == 0)
            return random() % 4;  // an id never given, or one long gone
        return model[random() % model.size()].id;
    }
};

TEST(CallbackList, KeepsTheOrderOfTheAddsThroughRandomAddsRemovalsAndRaises) {
    Scripted s;
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const unsigned op = s.random() % 10;
        if (op < 4) {
            s.addOne();
        } else if (op < 7) {
            s.removeBoth(s.anyId());
        } else {
            for (const auto& h : s.model) {
                auto& plan = s.plans[static_cast<std::size_t>(h.name)];
                plan.removes = s.random() % 3 == 0 ? s.anyId() : 0;
                plan.adds = s.random() % 4 == 0;
            }
            std::vector<int> expected;
            for (const auto& h : s.model)
                expected.push_back(h.name);
            s.heard.clear();
            s.list.raise(step);
            ASSERT_EQ(s.heard, expected);
        }
        ASSERT_EQ(s.list.size(), s.model.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Command, CallbackListSizes, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace qm
