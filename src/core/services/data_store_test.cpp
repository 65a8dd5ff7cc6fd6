/*
 * Checks the one-record-per-type rule on local stores, first step by step and then with threads
 * racing to fill the same entry. No test touches the session store, so they share no state.
 */
#include "core/services/data_store.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace qm {
namespace {

struct Status {
    int value = 0;
};
struct Other {};

TEST(DataStore, HoldsAtMostOneRecordPerType) {
    DataStore store;
    EXPECT_EQ(store.GetData<Status>(), nullptr);
    EXPECT_FALSE(store.AddData<Status>(nullptr));
    EXPECT_TRUE(store.AddData(std::make_shared<Status>(Status{1})));
    EXPECT_FALSE(store.AddData(std::make_shared<Status>(Status{2})));
    EXPECT_EQ(store.GetData<Status>()->value, 1);

    // A null update must leave the held record in place, not erase it.
    store.UpdateOrAddData<Status>(nullptr);
    EXPECT_EQ(store.GetData<Status>()->value, 1);
    store.UpdateOrAddData(std::make_shared<Status>(Status{3}));
    EXPECT_EQ(store.GetData<Status>()->value, 3);

    store.AddData(std::make_shared<Other>());
    store.RemoveData<Status>();
    EXPECT_FALSE(store.ExistData<Status>());
    EXPECT_TRUE(store.ExistData<Other>());
    store.clear();
    EXPECT_FALSE(store.ExistData<Other>());
}

TEST(DataStore, RacingAddersAllGetTheFirstRecord) {
    DataStore store;
    // Sized before the threads start, so each writes its own slot without a lock or a
    // reallocation.
    std::vector<std::shared_ptr<Status>> got(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back(
            [&, i] { got[i] = store.AddOrGetData(std::make_shared<Status>(Status{i})); });
    for (auto& t : threads)
        t.join();
    // Compares pointers: whichever thread won, all eight must share its record.
    for (const auto& g : got)
        EXPECT_EQ(g, store.GetData<Status>());
}

}  // namespace
}  // namespace qm
