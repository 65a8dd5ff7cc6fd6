#include "engine/reused_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qm::engine {
namespace {

struct Probe {
    static inline int live = 0;
    int value;
    std::string text;
    explicit Probe(int v) : value(v), text("probe number " + std::to_string(v)) { ++live; }
    ~Probe() { --live; }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
};

// Objects made while others live and after others were dropped: fewer dropped than are kept, as
// many, and more (the rest go back to the heap).
TEST(ReusedBlocks, HandsOutABlockOnlyOnceWhileItsObjectLivesAndReusesDroppedOnes) {
    struct Case {
        const char* name;
        int made;
        int dropped;  // every other from the start, then the rest in order
    };
    const Case cases[] = {
        {.name = "a few dropped", .made = 6, .dropped = 3},
        {.name = "as many as are kept",
         .made = 2 * int(ReusedBlocks<Probe>::KEPT),
         .dropped = int(ReusedBlocks<Probe>::KEPT)},
        {.name = "more than are kept", .made = 100, .dropped = 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<Probe>> all;
        for (int i = 0; i < c.made; ++i)
            all.push_back(makeReused<Probe>(i));
        std::vector<std::shared_ptr<Probe>> kept;
        std::set<const Probe*> freed;
        int dropped = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = pass; i < c.made; i += 2 - pass) {
                auto& p = all[static_cast<std::size_t>(i)];
                if (!p)
                    continue;
                if (dropped < c.dropped) {
                    freed.insert(p.get());
                    p.reset();
                    ++dropped;
                }
            }
        for (auto& p : all)
            if (p)
                kept.push_back(std::move(p));
        ASSERT_EQ(Probe::live, c.made - c.dropped);

        // New ones are distinct from the live ones and from each other; a dropped block comes
        // back first, as long as any was kept.
        std::set<const Probe*> seen;
        for (const auto& p : kept)
            seen.insert(p.get());
        std::vector<std::shared_ptr<Probe>> fresh;
        int reused = 0;
        for (int i = 0; i < c.dropped; ++i) {
            fresh.push_back(makeReused<Probe>(1000 + i));
            EXPECT_TRUE(seen.insert(fresh.back().get()).second) << "new #" << i;
            reused += freed.count(fresh.back().get()) != 0 ? 1 : 0;
        }
        EXPECT_GE(reused, std::min<int>(c.dropped, int(ReusedBlocks<Probe>::KEPT)));
        for (const auto& p : kept)
            EXPECT_EQ(p->text, "probe number " + std::to_string(p->value));
        for (int i = 0; i < c.dropped; ++i)
            EXPECT_EQ(fresh[static_cast<std::size_t>(i)]->value, 1000 + i);
        kept.clear();
        fresh.clear();
        EXPECT_EQ(Probe::live, 0);
    }
}

// Blocks by size class: distinct while held, a given-back block comes back for a request of its
// own class only, and a request past the largest class is the heap's. (Sizes no frame of these
// tests has, so the thread's stores of those classes hold only this test's blocks.)
TEST(SizedBlocks, AGivenBlockComesBackOnlyForARequestOfItsClass) {
    enum class Reuse { Expected, Never, HeapDecides };
    struct Case {
        const char* name;
        std::size_t given;  // the size of the blocks taken first
        std::size_t asked;  // the size asked after two of them went back
        Reuse reuse;
    };
    const Case cases[] = {
        {.name = "the same size", .given = 1800, .asked = 1800, .reuse = Reuse::Expected},
        {.name = "a smaller size of the class",
         .given = 1792,
         .asked = 1729,
         .reuse = Reuse::Expected},
        {.name = "a larger size of the class",
         .given = 1540,
         .asked = 1600,
         .reuse = Reuse::Expected},
        {.name = "one byte past the class", .given = 1792, .asked = 1793, .reuse = Reuse::Never},
        {.name = "a smaller class", .given = 2000, .asked = 1500, .reuse = Reuse::Never},
        {.name = "past the largest kept",
         .given = sized_blocks::kLargest + 1,
         .asked = sized_blocks::kLargest + 1,
         .reuse = Reuse::HeapDecides},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char*> held;
        for (int i = 0; i < 4; ++i) {
            held.push_back(static_cast<unsigned char*>(sized_blocks::take(c.given)));
            std::fill(held.back(), held.back() + c.given, static_cast<unsigned char>(i + 1));
        }
        EXPECT_EQ(std::set<unsigned char*>(held.begin(), held.end()).size(), held.size());
        const std::set<unsigned char*> givenBack{held[0], held[2]};
        sized_blocks::give(held[0], c.given);
        sized_blocks::give(held[2], c.given);

        std::vector<unsigned char*> asked;
        for (int i = 0; i < 2; ++i) {
            asked.push_back(static_cast<unsigned char*>(sized_blocks::take(c.asked)));
            std::fill(asked.back(), asked.back() + c.asked, static_cast<unsigned char>(0xA0 + i));
        }
        EXPECT_NE(asked[0], asked[1]);
        for (int i : {1, 3}) {
            const unsigned char* block = held[static_cast<std::size_t>(i)];
            EXPECT_EQ(std::count(block, block + c.given, static_cast<unsigned char>(i + 1)),
                      static_cast<std::ptrdiff_t>(c.given))
                << "held block #" << i;
            EXPECT_EQ(std::count(asked.begin(), asked.end(), block), 0) << "held block #" << i;
        }
        const auto reused = std::count_if(
            asked.begin(), asked.end(), [&](unsigned char* p) { return givenBack.count(p) != 0; });
        if (c.reuse == Reuse::Expected) {
            EXPECT_EQ(reused, 2);
        }
        if (c.reuse == Reuse::Never) {
            EXPECT_EQ(reused, 0);
        }

        for (unsigned char* p : asked)
            sized_blocks::give(p, c.asked);
        sized_blocks::give(held[1], c.given);
        sized_blocks::give(held[3], c.given);
    }
}

}  // namespace
}  // namespace qm::engine
