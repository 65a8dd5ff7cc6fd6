/*
 * Runs NewsManager on entries built from JSON and placed in the session's data store, then checks
 * the lists it returns and the request frames it queues. The socket fixture supplies the
 * connector: sent() writes the queue out, and answerBackend plays the server's reply. The last
 * test swaps the in-memory preference store for a file-backed one to check what outlives a run.
 */
#include "modes/news/news_manager.h"

#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "core/content/popup_definition.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/user_prefs.h"
#include "modes/modes_test_fixture.h"
#include "platform/preference_store.h"
#include "shell/menus/menu_hooks.h"
#include "platform/test_data_folder.h"

namespace qm {
namespace {

using nlohmann::json;
using News = NewsManager::News;

// Comparing ids alone checks order and membership together and keeps failure output readable.
std::vector<std::string> idsOf(const News& news) {
    std::vector<std::string> out;
    for (const auto& n : news)
        out.push_back(n->idString);
    return out;
}

class NewsManagerTest : public testing::ModesSocketTest {
  protected:
    // The session's list from entries given as JSON objects (idString and what the case needs).
    void news(const json& entries) {
        auto list = std::make_shared<JsonList<PopupDefinition>>();
        // Each object goes through the record's own JSON reading, so a case names only the fields
        // it needs and the others keep their defaults.
        for (const auto& e : entries)
            list->push_back(std::make_shared<PopupDefinition>(fromJsonText<PopupDefinition>(e.dump())));
        DataStore::session().UpdateOrAddData(list);
    }
    // Writes out the queued frames and replaces their numeric ids, which depend on earlier
    // requests, with N. The real id stays in lastId for answerBackend. Later checks for exactly
    // one frame rely on a flush leaving nothing queued.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (const auto& text : flush())
            out.push_back(std::regex_replace(text, std::regex(R"("id":\d+)"), R"("id":N)"));
        return out;
    }
};

TEST_F(NewsManagerTest, OneEntryPerGroupThenTheUngrouped) {
    struct Case {
        const char* name;
        json entries;
        std::vector<std::string> grouped;
    } cases[] = {
        {.name = "no list", .entries = nullptr, .grouped = {}},
        {.name = "interleaved groups",
         .entries = json::array({{{"idString", "a1"}, {"group", "A"}},
                                 {{"idString", "u1"}},
                                 {{"idString", "b1"}, {"group", "B"}},
                                 {{"idString", "a2"}, {"group", "A"}},
                                 {{"idString", "u2"}}}),
         .grouped = {"a1", "b1", "u1", "u2"}},
        {.name = "a group all claimed that expires on collection",
         .entries = json::array({{{"idString", "a1"}, {"group", "A"}, {"claimed", true},
                                  {"expiresWhenCollected", true}},
                                 {{"idString", "a2"}, {"group", "A"}, {"claimed", true}},
                                 {{"idString", "a3"}, {"group", "A"}, {"claimed", true}},
                                 {{"idString", "u1"}}}),
         .grouped = {"u1"}},
        {.name = "one member unclaimed keeps the group",
         .entries = json::array({{{"idString", "a1"}, {"group", "A"}, {"claimed", true},
                                  {"expiresWhenCollected", true}},
                                 {{"idString", "a2"}, {"group", "A"}, {"claimed", true}},
                                 {{"idString", "a3"}, {"group", "A"}}}),
         .grouped = {"a1"}},
        {.name = "only the representative's flag counts",
         .entries = json::array({{{"idString", "a1"}, {"group", "A"}, {"claimed", true}},
                                 {{"idString", "a2"}, {"group", "A"}, {"claimed", true},
                                  {"expiresWhenCollected", true}}}),
         .grouped = {"a1"}},
    };
    // A null `entries` means no list in the session at all, which differs from an empty list. The
    // removal at the top of each round gives the first case that state and keeps one case's
    // entries out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataStore::session().RemoveData<JsonList<PopupDefinition>>();
        if (!c.entries.is_null())
            news(c.entries);
        EXPECT_EQ(idsOf(NewsManager::getNewsFilterByGroup()), c.grouped);
    }
    // Reads the entries left by the last case, so adding or reordering cases changes what is
    // expected here. Both members are claimed and still returned: unlike the group filter,
    // getNewsOfGroup does not look at the flags.
    EXPECT_EQ(idsOf(NewsManager::getNewsOfGroup("A")), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_TRUE(NewsManager::getNewsOfGroup("").empty());
}

TEST_F(NewsManagerTest, UnviewedFirstThenNewestFirstAndTheMarkFollows) {
    // G is represented by g-late, its first member, though g-member is newer and unviewed. Of the
    // five entries left, the unviewed come first by date (500, 500, 100), then the viewed (900,
    // 800). mid-unviewed and tie-a share a date and keep their order in the list.
    news(json::array({{{"idString", "old-unviewed"}, {"fromDate", 100}},
                      {{"idString", "new-viewed"}, {"fromDate", 900}, {"viewed", true}},
                      {{"idString", "mid-unviewed"}, {"fromDate", 500}},
                      {{"idString", "tie-a"}, {"fromDate", 500}},
                      {{"idString", "g-late"}, {"fromDate", 800}, {"group", "G"}, {"viewed", true}},
                      {{"idString", "g-member"}, {"fromDate", 999}, {"group", "G"}}}));
    EXPECT_EQ(idsOf(NewsManager::getNewsSortedAndFilterByGroup()),
              (std::vector<std::string>{"mid-unviewed", "tie-a", "old-unviewed", "new-viewed",
                                        "g-late"}));
    EXPECT_TRUE(NewsManager::hasNotViewedNews());
    EXPECT_TRUE(MenuHooks::current().hasUnviewedNews()) << "the header's mark";
    // No reply is given to these requests, so the checks below pass only because viewing an entry
    // sets its flag at once. Three entries are unviewed here, hence the three frames at the end.
    for (const auto& entry : NewsManager::getNewsFilterByGroup())
        if (!entry->viewed)
            NewsManager::viewNews(entry);
    EXPECT_FALSE(NewsManager::hasNotViewedNews())
        << "an unviewed member behind its group's representative does not count";
    EXPECT_FALSE(MenuHooks::current().hasUnviewedNews());
    EXPECT_EQ(sent().size(), 3u);
}

TEST_F(NewsManagerTest, OnlyWebBannersArePreloaded) {
    news(json::array({{{"idString", "1"}, {"image", "https://cdn.example/a.png"}},
                      {{"idString", "2"}, {"image", "HTTP://cdn.example/b.png"}},
                      {{"idString", "3"}, {"image", "banners/local.png"}},
                      {{"idString", "4"}, {"image", "file:///x?u=http://y"}},
                      {{"idString", "5"}}}));
    EXPECT_EQ(NewsManager::bannersToPreload(),
              (std::vector<std::string>{"https://cdn.example/a.png", "HTTP://cdn.example/b.png",
                                        std::string(PopupDefinition::DEFAULT_BANNER_HOST) +
                                            std::string(PopupDefinition::DEFAULT_BANNER_PATH)}));
}

TEST_F(NewsManagerTest, AVersusRewardClaimsItsPendingRewardOthersClaimTheNews) {
    news(json::array({{{"idString", "v1"}, {"key", "VERSUS_REWARD"}, {"rewardId", "rw-3"}},
                      {{"idString", "e1"}, {"expiresWhenCollected", true}},
                      {{"idString", "k1"}}}));
    // Holds its own references to the entries, so the indexes below stay valid after e1 has left
    // the session's list.
    const auto all = NewsManager::getNews();
    int done = 0;
    NewsManager::claimReward(all[0], [&] { ++done; });
    auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    // Matches the raw frame text, including the space after the comma, so a change in how the
    // request is written out fails here.
    EXPECT_NE(frames[0].find(R"("claim":{"rewardId":"rw-3", "rewardKey":"VERSUS_REWARD"})"),
              std::string::npos)
        << frames[0];
    EXPECT_EQ(frames[0].find("claimNews"), std::string::npos);

    NewsManager::claimReward(all[1], [&] { ++done; });
    // Claiming e1, which expires when collected, takes it out of the session's list as the request
    // is sent; v1 stays, since its claim went through the pending reward.
    EXPECT_EQ(idsOf(NewsManager::getNews()), (std::vector<std::string>{"v1", "k1"}))
        << "gone before the reply";
    frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NE(frames[0].find(R"("content":{"message":"claimNews", "newsId":"e1"})"),
              std::string::npos)
        << frames[0];
    // lastId was set by the sent() call above, so the frame has to be flushed before it can be
    // answered.
    answerBackend(lastId, "claimNewsResult");
    // The versus claim got no reply and its callback has not run, so the count of 1 comes from e1
    // alone.
    EXPECT_EQ(done, 1);

    // An empty callback is accepted. k1 does not expire when collected, so it stays listed and the
    // count remains two.
    NewsManager::claimReward(all[2], {});
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(NewsManager::getNews().size(), 2u) << "an entry that stays";
    EXPECT_FALSE(all[2]->claimed) << "the reward views set the flag";
}

TEST_F(NewsManagerTest, AnUnlockedClaimSurvivesARestart) {
    // Declared before the store that writes its file, so the folder is still there while that
    // store is in use.
    platform::TestDataFolder folder;
    auto previous = platform::PreferenceStore::setInstance(
        std::make_unique<platform::JsonPreferenceStore>());
    UserPrefs::init("");
    PopupDefinition entry;
    entry.idString = "n7";
    EXPECT_FALSE(NewsManager::isUnlockedClaim(entry));
    // Writes and saves the flag through the first file-backed store. The second store set below
    // starts without that one's memory, so a true answer must come from the file.
    NewsManager::unlockClaim(entry);
    // A new run reads the file.
    platform::PreferenceStore::setInstance(std::make_unique<platform::JsonPreferenceStore>());
    EXPECT_TRUE(NewsManager::isUnlockedClaim(entry));
    PopupDefinition other;
    // The entry's id is part of the key, so unlocking n7 leaves n8 locked.
    other.idString = "n8";
    EXPECT_FALSE(NewsManager::isUnlockedClaim(other));
    // Puts the fixture's in-memory store back before `folder` goes out of scope; otherwise the
    // file-backed store would stay in place until TearDown, after its folder object is gone.
    platform::PreferenceStore::setInstance(std::move(previous));
}

}  // namespace
}  // namespace qm
