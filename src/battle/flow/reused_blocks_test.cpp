#include "battle/flow/reused_blocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qm {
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

}  // namespace
}  // namespace qm
