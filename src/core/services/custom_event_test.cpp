/*
 * Checks that listeners run in the order they were added with the event's own parameters, and that
 * changes to the list take effect from the next invoke.
 */
#include "core/services/custom_event.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(CustomEventTest, ListenersGetTheParametersInOrder) {
    CustomEvent event;
    // The stored types must match the casts below exactly; a bare literal would be held as const
    // char* and make the std::string cast throw.
    event.mParameters = {std::string("open"), 3};
    std::vector<std::string> calls;
    event.addListener([&](const std::vector<std::any>& p) {
        calls.push_back("a:" + std::any_cast<std::string>(p.at(0)));
        event.addListener([&](const std::vector<std::any>&) { calls.push_back("late"); });
    });
    event.addListener([&](const std::vector<std::any>& p) {
        calls.push_back("b:" + std::to_string(std::any_cast<int>(p.at(1))));
    });

    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:open", "b:3"}));  // one added meanwhile waits
    calls.clear();
    event.removeAllListeners();
    event.invoke();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace qm
