/*
 * Drives the tutorial records directly, without a running server, and checks both the frames
 * returned and the record kept afterwards. Most tests walk a table of cases against one
 * TutorialRecords object, so each row starts from the state the previous row left and the row
 * order matters. Two helpers cut the JSON body out of a status frame so that the pushed state can
 * be compared with the stored one.
 */
#include "server/tutorial_records.h"

#include <gtest/gtest.h>

#include "server/backend_envelope.h"

namespace qm::testing {
namespace {
using json = nlohmann::json;

constexpr std::int64_t kAccount = 1001;

// The tutorial progression a status push carries; null for another frame.
json pushedProgression(const std::string& frame) {
    // The separator is 16 characters long, hence the offset of 16 to reach the JSON behind it. A
    // frame without it, such as a plain reply, yields null instead of a parse error.
    const auto at = frame.find("#BODY_SEPARATOR#");
    if (at == std::string::npos)
        return json();
    return json::parse(frame.substr(at + 16)).value("tutorialProgression", json());
}

TEST(TutorialRecords, HintsJoinTheListOnceAndAResetEmptiesIt) {
    TutorialRecords records(json{{"checkpoint", 7}, {"hints", {"quest"}}});
    struct Case {
        const char* name;
        json inner;
        std::size_t frames;
        json hints;
    };
    // The rows build on each other: "arena" joins the starting "quest", the repeated "quest" and
    // the missing hint leave both in place, and the reset empties the list. The last row shows
    // that an unrelated message leaves it empty and sends nothing.
    const Case cases[] = {
        {"a new hint", {{"message", "tutorialAddHint"}, {"hint", "arena"}}, 1, {"quest", "arena"}},
        {"a hint held already", {{"message", "tutorialAddHint"}, {"hint", "quest"}}, 0,
         {"quest", "arena"}},
        {"no hint", {{"message", "tutorialAddHint"}}, 0, {"quest", "arena"}},
        {"reset", {{"message", "tutorialResetHints"}}, 1, json::array()},
        {"another request", {{"message", "StartSolo"}}, 0, json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The envelope carries no id, so the frame counts in the table cover status pushes only.
        const auto frames = records.handle(envelope(c.inner, std::nullopt), kAccount);
        // ASSERT rather than EXPECT, because a wrong count must end the test before frames[0] is
        // read.
        ASSERT_EQ(frames.size(), c.frames);
        if (!frames.empty()) {
            EXPECT_EQ(pushedProgression(frames[0])["hints"], c.hints);
        }
        EXPECT_EQ(records.progressionOf(kAccount)["hints"], c.hints);
    }
    EXPECT_EQ(records.progressionOf(kAccount)["checkpoint"], 7);
    EXPECT_EQ(records.progressionOf(kAccount)["user"], kAccount);
}

TEST(TutorialRecords, SkipSetsTheCheckpointToSevenThenAnswersOk) {
    TutorialRecords records(json{{"checkpoint", 2}});
    // This first read creates the record for 2002, so the skip below changes an existing record
    // rather than a fresh one.
    EXPECT_EQ(records.progressionOf(2002)["checkpoint"], 2);
    const auto frames = records.handle(envelope({{"message", "tutorialSkip"}}, 9), 2002);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(pushedProgression(frames[0])["checkpoint"], 7) << "the status comes first";
    const json reply = json::parse(frames[1]);
    EXPECT_EQ(reply["id"], 9);
    EXPECT_EQ(reply["result"], "OK");
    // kAccount is first used here, after the skip. Its record still starts at 2, which shows that
    // the skip changed the record of 2002 and not the start value shared by new accounts.
    EXPECT_EQ(records.progressionOf(kAccount)["checkpoint"], 2) << "other accounts keep theirs";
}

TEST(TutorialRecords, AStartThatDoesNotReadIsANewPlayersProgression) {
    // Both fields are present but badly typed: the text checkpoint falls back to 0, while the hint
    // list is filtered entry by entry, so 1 is dropped and "deck" stays.
    TutorialRecords records(json{{"checkpoint", "seven"}, {"hints", {1, "deck"}}});
    EXPECT_EQ(records.progressionOf(kAccount)["checkpoint"], 0);
    EXPECT_EQ(records.progressionOf(kAccount)["hints"], json({"deck"}));
}

// Gives the whole body, since a won mission pushes campaign progress beside the tutorial
// progression.
json pushedBody(const std::string& frame) {
    const auto at = frame.find("#BODY_SEPARATOR#");
    return at == std::string::npos ? json() : json::parse(frame.substr(at + 16));
}

TEST(TutorialRecords, TheTutorialMissionsProgressFollowsTheCheckpoint) {
    struct Case {
        int checkpoint;
        json missions;
    };
    // The values sit on the edges of the rows: 0 and 1 share the first, 3 and 5 bound the middle
    // one, and 15 shows that anything above 7 counts as finished.
    const Case cases[] = {
        {0, {{"1001", 1}}},
        {1, {{"1001", 1}}},
        {2, {{"1001", 2}, {"1002", 1}}},
        {3, {{"1001", 2}, {"1002", 2}, {"1003", 1}}},
        {5, {{"1001", 2}, {"1002", 2}, {"1003", 1}}},
        {6, {{"1001", 2}, {"1002", 2}, {"1003", 2}, {"1004", 1}}},
        {7, {{"1001", 2}, {"1002", 2}, {"1003", 2}, {"1004", 2}}},
        {15, {{"1001", 2}, {"1002", 2}, {"1003", 2}, {"1004", 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TutorialRecords::missionProgress(c.checkpoint), c.missions) << c.checkpoint;
}

TEST(TutorialRecords, AWonTutorialMissionMovesTheNewPlayerOnNeverBack) {
    TutorialRecords records(json{{"checkpoint", 1}});
    struct Case {
        const char* name;
        std::uint64_t mission;
        int checkpoint;  // after the win; 0: no frame
    };
    // Order matters here. The repeated 1001 finds the checkpoint already at 2 and sends nothing,
    // mission 1 is not a tutorial mission, and 1003 jumps from 3 straight to 6.
    const Case cases[] = {
        {"the first battle", 1001, 2},
        {"the first battle again", 1001, 0},
        {"the second", 1002, 3},
        {"a campaign mission", 1, 0},
        {"the third", 1003, 6},
        {"the fourth", 1004, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = records.onTutorialWon(kAccount, c.mission);
        if (c.checkpoint == 0) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        ASSERT_EQ(frames.size(), 1u);
        const json body = pushedBody(frames[0]);
        EXPECT_EQ(body["tutorialProgression"]["checkpoint"], c.checkpoint);
        EXPECT_EQ(body["campaignProgression"]["missions"],
                  TutorialRecords::missionProgress(c.checkpoint));
        EXPECT_EQ(records.progressionOf(kAccount)["checkpoint"], c.checkpoint);
    }
}

TEST(TutorialRecords, TheFirstTimePackMovesTheNewPlayerOnWhenBoughtThenOpened) {
    TutorialRecords records(json{{"checkpoint", 3}});
    // The inventory starts with a different pack only, so the first-time pack has no entry and
    // counts as 0.
    json inventory = {{"packs", {{"4fe333af17ff31fea7cf6b88", 2}}}};
    // Builds the answer callback for one row: running it sets the pack count, as a real purchase
    // or opening would, and returns two frames. The count is captured by value because the
    // parameter is gone by the time the callback runs.
    const auto withFirstPacks = [&inventory](int count) {
        return [&inventory, count] {
            inventory["packs"][TutorialRecords::kFirstPack] = count;
            return std::vector<std::string>{"status of the request", "reply"};
        };
    };
    // Returns a copy of the inventory as it is at the time of the call, so the reads before and
    // after the answer can differ.
    const auto inventoryOf = [&inventory] { return inventory; };
    struct Case {
        const char* name;
        int packsAfter;
        int checkpoint;
        std::size_t frames;
    };
    // The counts run 0, 0, 1, 2, 1, 0. Only the rise from 0 to 1 at checkpoint 3 and the drop from
    // 2 to 1 at checkpoint 4 add a frame; the rise at 4 and the drop at 5 leave the checkpoint
    // alone.
    const Case cases[] = {
        {"another pack bought at 3", 0, 3, 2},
        {"the first-time pack bought at 3", 1, 4, 3},
        {"a second one bought at 4", 2, 4, 2},
        {"one opened at 4", 1, 5, 3},
        {"the other opened at 5", 0, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames =
            records.aroundPackRequest(kAccount, inventoryOf, withFirstPacks(c.packsAfter));
        ASSERT_EQ(frames.size(), c.frames);
        EXPECT_EQ(frames.back(), "reply") << "the reply comes last";
        // Three frames mean a status was added, and it must sit between the request's own status
        // and the reply.
        if (c.frames == 3) {
            EXPECT_EQ(frames[0], "status of the request");
            EXPECT_EQ(pushedProgression(frames[1])["checkpoint"], c.checkpoint);
        }
        EXPECT_EQ(records.progressionOf(kAccount)["checkpoint"], c.checkpoint);
    }
}

}  // namespace
}  // namespace qm::testing
