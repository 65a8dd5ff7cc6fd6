// The local server's friend requests over the lists of a --status file.
#include "server/friend_records.h"

#include <gtest/gtest.h>

namespace qm::testing {
namespace {

using nlohmann::json;

// The request id follows from the user id: person("3", "RECEIVED") gets "fr-3", the value the
// accept case by request id sends.
json person(const std::string& id, const std::string& type) {
    return {{"userId", id}, {"username", "U" + id}, {"friendRequestId", "fr-" + id}, {"type", type}};
}

// One person in each list, each with a different id, so an id in a result tells which list it came
// from.
json lists() {
    return {{"friendships", {person("1", "FRIEND")}},
            {"requestsSent", {person("2", "SENT")}},
            {"requestsReceived", {person("3", "RECEIVED")}},
            {"recentlyPlayed", {person("4", "RECENT_PLAYED")}}};
}

// Sends `request` with id 9 and gives back the single reply, parsed. The count is checked with
// EXPECT because gtest's ASSERT macros need a function returning void; hence the guard before
// out[0].
json answer(FriendRecords& records, const json& request) {
    json frame = request;
    frame["id"] = 9;
    const auto out = records.handle({frame, frame.dump(), ""});
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? json() : json::parse(out[0]);
}

// Keeps the list's order, so a comparison also checks where an entry was added.
std::vector<std::string> idsOf(const json& list) {
    std::vector<std::string> out;
    for (const auto& e : list)
        out.push_back(e.value("userId", ""));
    return out;
}

TEST(FriendRecords, ARequestGoesToSomeoneNotListedAndJoinsTheSentList) {
    struct Case {
        const char* name;
        json request;
        int code;
        std::vector<std::string> sent;  // the sent list after it
    };
    // Friends and open requests are refused with 106 and the sent list stays {"2"}; id 4 is listed
    // too, but only as recently played, and goes through. An address comes without a user id, and
    // its entry is expected under "mail-" plus the address.
    const Case cases[] = {
        {"a new id", {{"message", "sendFriendRequest"}, {"userId", "12345"}}, 0, {"2", "12345"}},
        {"a friend", {{"message", "sendFriendRequest"}, {"userId", "1"}}, 106, {"2"}},
        {"a sent request", {{"message", "sendFriendRequest"}, {"userId", "2"}}, 106, {"2"}},
        {"one who asked", {{"message", "sendFriendRequest"}, {"userId", "3"}}, 106, {"2"}},
        {"a recent opponent leaves that list", {{"message", "sendFriendRequest"}, {"userId", "4"}}, 0, {"2", "4"}},
        {"an address", {{"message", "sendFriendRequest"}, {"email", "bob@mail.com"}}, 0, {"2", "mail-bob@mail.com"}},
        {"nothing named", {{"message", "sendFriendRequest"}}, 106, {"2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh records for each case: with shared ones "12345" would still be in the sent list
        // when the next case is compared.
        FriendRecords records(lists());
        const json reply = answer(records, c.request);
        // The default -1 keeps a reply without a code from passing as success, which is 0.
        EXPECT_EQ(reply.value("resultCode", -1), c.code);
        EXPECT_EQ(reply.value("id", 0), 9);
        // `reply` is const, and [] with a missing key on a const json is undefined, so this field
        // is read only on success.
        if (c.code == 0) {
            EXPECT_EQ(reply["receiverRequest"]["type"], "SENT");
        }
        EXPECT_EQ(idsOf(records.lists()["requestsSent"]), c.sent);
    }
    FriendRecords records(lists());
    answer(records, {{"message", "sendFriendRequest"}, {"userId", "4"}});
    EXPECT_TRUE(records.lists()["recentlyPlayed"].empty());
}

TEST(FriendRecords, AnswersMoveOrRemoveTheEntry) {
    struct Case {
        const char* name;
        json request;
        int code;
        const char* list;
        std::vector<std::string> after;
    };
    // Each case inspects one list, so accepting id 3 takes two: the first sees friendships grow to
    // {"1", "3"}, the second sees requestsReceived become empty.
    const Case cases[] = {
        {"accepting makes a friend", {{"message", "acceptFriendRequest"}, {"userId", "3"}}, 0, "friendships", {"1", "3"}},
        {"by request id too", {{"message", "acceptFriendRequest"}, {"requestId", "fr-3"}}, 0, "requestsReceived", {}},
        {"an unknown request fails", {{"message", "acceptFriendRequest"}, {"userId", "9"}}, 104, "friendships", {"1"}},
        {"declining removes the request", {{"message", "rejectFriendRequest"}, {"userId", "3"}}, 0, "requestsReceived", {}},
        {"withdrawing removes the sent one", {{"message", "deleteFriendRequest"}, {"userId", "2"}}, 0, "requestsSent", {}},
        {"removing a friend", {{"message", "removeFriend"}, {"userId", "1"}}, 0, "friendships", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FriendRecords records(lists());
        const json reply = answer(records, c.request);
        EXPECT_EQ(reply.value("resultCode", -1), c.code);
        EXPECT_EQ(idsOf(records.lists()[c.list]), c.after);
    }
    FriendRecords records(lists());
    const json accepted = answer(records, {{"message", "acceptFriendRequest"}, {"userId", "3"}});
    EXPECT_EQ(accepted["acceptedFriend"]["type"], "FRIEND");
    EXPECT_EQ(accepted["acceptedFriend"]["userId"], "3");
}

TEST(FriendRecords, TheListsAskedForComeAsAStatusBeforeTheReply) {
    FriendRecords records(lists());
    // Accepting first makes the lists differ from those given at construction, so the status below
    // must show the current ones.
    answer(records, {{"message", "acceptFriendRequest"}, {"userId", "3"}});
    json frame = {{"message", "getUserFriends"}, {"id", 4}};
    const auto out = records.handle({frame, frame.dump(), ""});
    ASSERT_EQ(out.size(), 2u);
    const std::string marker = "#BODY_SEPARATOR#";
    const auto at = out[0].find(marker);
    ASSERT_NE(at, std::string::npos);
    // The status frame is not JSON as a whole; its body starts right after the marker.
    const json body = json::parse(out[0].substr(at + marker.size()));
    EXPECT_EQ(idsOf(body["userFriends"]["friendships"]), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(body["userFriends"]["requestsReceived"].empty());
    EXPECT_EQ(json::parse(out[1]).value("message", ""), "getUserFriendsResult");
}

TEST(FriendRecords, WithoutListsNobodyIsFound) {
    // A JSON string in place of the object of lists: accepting id 3 finds no request, while a
    // request to the same id succeeds.
    FriendRecords records(json("not lists"));
    EXPECT_EQ(answer(records, {{"message", "acceptFriendRequest"}, {"userId", "3"}}).value("resultCode", -1), 104);
    EXPECT_EQ(answer(records, {{"message", "sendFriendRequest"}, {"userId", "3"}}).value("resultCode", -1), 0);
    EXPECT_TRUE(records.handle({json{{"message", "other"}, {"id", 1}}, "", ""}).size() == 1u);
}

}  // namespace
}  // namespace qm::testing
