#include "core/content/copy_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qm {
namespace {

using List = std::vector<std::string, CopyListAllocator<std::string>>;

List sample() {
    return List{"aF0", "a name longer than the short string buffer", "bH2"};
}

// An arena opened on this thread, as a battle copy opens one; close() ends the copy.
CopyArena* openArena() {
    auto* arena = new CopyArena;
    arena->open();
    return arena;
}

TEST(CopyListAllocatorTest, AListCopiedWhileACopyRunsTakesThatCopysArena) {
    const List source = sample();
    EXPECT_EQ(List(source).get_allocator().arena(), nullptr);

    CopyArena* arena = openArena();
    List first(source);
    List second(source);
    arena->close();
    const List afterwards(source);

    for (const List* copy : {&first, &second}) {
        EXPECT_EQ(*copy, source);
        EXPECT_EQ(copy->get_allocator().arena(), arena);
        EXPECT_TRUE(arena->holds(copy->data()));
    }
    EXPECT_NE(first.data(), second.data());
    EXPECT_FALSE(arena->holds(source.data()));
    EXPECT_EQ(afterwards.get_allocator().arena(), nullptr);
    first[0] = "changed";
    EXPECT_EQ(second[0], "aF0");
    EXPECT_EQ(source[0], "aF0");
}

// What a battle does later with a list that a copy made: each change keeps the values and leaves
// the list on memory it may free (the heap once the copy is closed).
TEST(CopyListAllocatorTest, AListFromAnArenaChangesFreelyAfterTheCopy) {
    struct Case {
        std::string name;
        std::function<void(List& copied, List& onHeap)> change;
        List expected;
    };
    const std::vector<Case> cases = {
        {.name = "grown past its capacity",
         .change =
             [](List& copied, List&) {
                 for (int i = 0; i < 40; ++i)
                     copied.push_back("x" + std::to_string(i));
                 copied.resize(4);
             },
         .expected = {"aF0", "a name longer than the short string buffer", "bH2", "x0"}},
        {.name = "shrunk to fit",
         .change =
             [](List& copied, List&) {
                 copied.pop_back();
                 copied.shrink_to_fit();
             },
         .expected = {"aF0", "a name longer than the short string buffer"}},
        {.name = "given a heap list's values",
         .change = [](List& copied, List& onHeap) { copied = onHeap; },
         .expected = {"h1", "h2", "h3", "h4", "h5"}},
        {.name = "moved into a heap list",
         .change =
             [](List& copied, List& onHeap) {
                 onHeap = std::move(copied);
                 copied.clear();
             },
         .expected = {}},
        {.name = "swapped with a heap list",
         .change = [](List& copied, List& onHeap) { copied.swap(onHeap); },
         .expected = {"h1", "h2", "h3", "h4", "h5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const List source = sample();
        List onHeap{"h1", "h2", "h3", "h4", "h5"};
        CopyArena* arena = openArena();
        auto copied = std::make_unique<List>(source);
        arena->close();
        c.change(*copied, onHeap);
        EXPECT_EQ(*copied, c.expected);
        copied->push_back("last");
        EXPECT_EQ(copied->back(), "last");
        // Once the copy is closed no storage comes from its arena.
        if (const CopyArena* holder = copied->get_allocator().arena()) {
            EXPECT_FALSE(holder->holds(copied->data()));
        }
        onHeap.push_back("last");
        EXPECT_EQ(onHeap.back(), "last");
        // Either list may hold the arena now, and goes last or first.
        copied.reset();
        onHeap.clear();
        onHeap.shrink_to_fit();
    }
}

TEST(CopyListAllocatorTest, ACopyWithinACopyNamesItsOwnArenaUntilItCloses) {
    const List source = sample();
    EXPECT_EQ(CopyArena::openHere(), nullptr);
    CopyArena* outer = openArena();
    List outerList(source);
    CopyArena* inner = openArena();
    EXPECT_EQ(CopyArena::openHere(), inner);
    List innerList(source);
    inner->close();
    EXPECT_EQ(CopyArena::openHere(), outer);
    List outerAgain(source);
    outer->close();
    EXPECT_EQ(CopyArena::openHere(), nullptr);
    EXPECT_EQ(outerList.get_allocator().arena(), outer);
    EXPECT_EQ(innerList.get_allocator().arena(), inner);
    EXPECT_EQ(outerAgain.get_allocator().arena(), outer);
    EXPECT_TRUE(outer->holds(outerAgain.data()));
}

// A record's copy constructor copies its lists of shared pointers within PointersLeftOut, and
// its fix pass copies each pointee again: only those lists, only then, hold empty pointers.
TEST(CopyListAllocatorTest, ListsCopiedWhilePointersAreLeftOutHoldEmptyPointers) {
    using Pointers = std::vector<std::shared_ptr<int>, CopyListAllocator<std::shared_ptr<int>>>;
    const Pointers pointers{std::make_shared<int>(1), nullptr, std::make_shared<int>(3)};
    const List strings = sample();
    CopyArena* arena = openArena();
    Pointers before(pointers);
    std::optional<Pointers> leftOut;
    std::optional<List> stringsLeftIn;
    Pointers grown(Pointers::allocator_type::ofOpenCopy());
    {
        const CopyArena::PointersLeftOut outer(*arena);
        { const CopyArena::PointersLeftOut inner(*arena); }
        EXPECT_TRUE(arena->leavesPointersOut());
        leftOut.emplace(pointers);
        stringsLeftIn.emplace(strings);
        // Only copies leave pointers out: a list that gains them by a move keeps them.
        for (auto pointer : pointers)
            grown.push_back(std::move(pointer));
    }
    EXPECT_FALSE(arena->leavesPointersOut());
    Pointers after(pointers);
    arena->close();

    ASSERT_EQ(leftOut->size(), pointers.size());
    EXPECT_TRUE(std::all_of(leftOut->begin(), leftOut->end(), [](const auto& p) { return !p; }));
    EXPECT_EQ(*stringsLeftIn, strings);
    for (const Pointers* kept : {&before, &after, &grown})
        EXPECT_EQ(*kept, pointers);
    EXPECT_EQ(pointers.front().use_count(), 4);
}

TEST(CopyListAllocatorTest, ListsFromAnArenaGoOnAnotherThread) {
    const List source = sample();
    CopyArena* arena = openArena();
    std::vector<List> copies(8, List());
    for (auto& copy : copies)
        copy = List(source);
    List kept(source);
    // The other thread runs no copy of its own: its copies take the heap.
    CopyArena* seenThere = arena;
    std::thread([&copies, &seenThere, &source] {
        seenThere = CopyArena::openHere();
        EXPECT_EQ(List(source).get_allocator().arena(), nullptr);
        copies.clear();
    }).join();
    EXPECT_EQ(seenThere, nullptr);
    arena->close();
    EXPECT_TRUE(arena->holds(kept.data()));
    EXPECT_EQ(kept, source);
    std::thread([list = std::move(kept)]() mutable { list.push_back("there"); }).join();
}

}  // namespace
}  // namespace qm
