/*
 * Checks how hooks remember being installed and how tables report them, using a table of two
 * hooks. That table is registered twice, once with a full listing and once with a short one, and
 * both read the same current() table. Since the tests share it, they put the defaults back before
 * they finish or start.
 */
#include "core/services/hook.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace qm {
namespace {

struct TwoHooks {
    Hook<int(int)> twice;
    Hook<void()> ping;
    void members(HookVisitor& v) {
        v.member("twice", twice);
        v.member("ping", ping);
    }
};

TwoHooks defaults() {
    // Must be alive before the first assignment below; otherwise the lambdas would count as
    // installed. Returning the table keeps the flags, because copying or moving a hook does not go
    // through the assignment of a function.
    HookDefaults asDefaults;
    TwoHooks h;
    h.twice = [](int x) { return 2 * x; };
    h.ping = [] {};
    h.ping.keep("nothing to ping in this test");
    return h;
}

TwoHooks& current() {
    static TwoHooks hooks = defaults();
    return hooks;
}

// Lists one member fewer than it holds, as a table whose listing was not kept up would.
void shortListing(HookVisitor& v) {
    v.member("twice", current().twice);
}

// The constant exists only so that its initialiser calls add before the tests run.
[[maybe_unused]] const bool kListed =
    HookTables::add("TestTwoHooks", [](HookVisitor& v) { current().members(v); },
                    sizeof(TwoHooks));
[[maybe_unused]] const bool kShort =
    HookTables::add("TestShortListing", shortListing, sizeof(TwoHooks));

std::vector<HookTables::Line> linesOf(const std::string& table) {
    std::vector<HookTables::Line> lines;
    for (const HookTables::Line& line : HookTables::report())
        if (line.table == table)
            lines.push_back(line);
    return lines;
}

TEST(Hook, DefaultsStayDefaultsUntilAnOwnerInstallsOne) {
    current() = defaults();
    EXPECT_FALSE(current().twice.installed());
    EXPECT_EQ(current().twice(4), 8);
    EXPECT_EQ(current().twice.reason(), nullptr);
    EXPECT_STREQ(current().ping.reason(), "nothing to ping in this test");

    current().twice = [](int x) { return 3 * x; };
    EXPECT_TRUE(current().twice.installed());
    EXPECT_EQ(current().twice(4), 12);

    // A copy keeps what it copies: a test that saves and puts back a hook puts back its state.
    const TwoHooks saved = current();
    current() = defaults();
    EXPECT_FALSE(current().twice.installed());
    // Plain copy assignment brings back the installed flag along with the function.
    current() = saved;
    EXPECT_TRUE(current().twice.installed());

    // Installing drops the reason a default carried.
    current().ping = [] {};
    EXPECT_TRUE(current().ping.installed());
    EXPECT_EQ(current().ping.reason(), nullptr);
    current() = defaults();
}

TEST(Hook, StandsWhereAFunctionIsAsked) {
    current() = defaults();
    const std::function<int(int)> asFunction = current().twice;
    // Copying into a std::function takes the callable and leaves the installed flag and the reason
    // behind.
    EXPECT_EQ(asFunction(5), 10);
    EXPECT_TRUE(static_cast<bool>(current().twice));
    Hook<void()> empty;
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_FALSE(empty.installed());
}

TEST(HookTables, ReportsEveryMemberAndATableThatListsTooFew) {
    current() = defaults();
    current().twice = [](int x) { return x; };
    const auto full = linesOf("TestTwoHooks");
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0].member, "twice");
    EXPECT_TRUE(full[0].installed);
    EXPECT_EQ(full[1].member, "ping");
    EXPECT_FALSE(full[1].installed);
    EXPECT_STREQ(full[1].reason, "nothing to ping in this test");

    // One hook is listed where the table has room for two, so the report adds a second line, named
    // "?".
    const auto shortOne = linesOf("TestShortListing");
    ASSERT_EQ(shortOne.size(), 2u);
    EXPECT_EQ(shortOne[1].member, "?");
    current() = defaults();
}

}  // namespace
}  // namespace qm
