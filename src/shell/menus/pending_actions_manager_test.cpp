/*
 * Checks which pending actions survive a process restart, using a JSON preference file and the
 * manager's static table. The fixture's restart() replaces the store and empties the table, so
 * whatever is read afterwards must have come from the file. An observer counts the update
 * notifications, and stored() looks at the raw text behind UserPrefs. The last two tests attach
 * the manager as a component to see that quitting and destruction save without an explicit call.
 */
#include "shell/menus/pending_actions_manager.h"

#include <nlohmann/json.hpp>

#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "shell/shell_test_fixture.h"

namespace qm::testing {
namespace {

// The real preference file in the test's data folder; restart() is a new process: a fresh
// store read from the file and an empty table.
class PendingActionsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Sets the key suffix that stored() spells out by hand; the two must agree.
        UserPrefs::init("LOCAL");
        restart();
        NotificationManager::Instance()->addObserver(
            NotificationManager::UPDATE_NOTIFICATION_ACTIONS, counter);
    }
    // The observer goes first, because its callback captures this fixture. The table is static, so
    // it is emptied here to keep entries out of the next test.
    void TearDown() override {
        NotificationManager::Instance()->removeObserver(
            NotificationManager::UPDATE_NOTIFICATION_ACTIONS, counter);
        PendingActionsManager::init();
        ShellTest::TearDown();
    }
    void restart() {
        // The fresh store comes before the emptied table. Anything set through the old store but
        // never saved is gone from here on.
        platform::PreferenceStore::setInstance(std::make_unique<platform::JsonPreferenceStore>());
        PendingActionsManager::init();
    }
    // Reads past UserPrefs, so the full key is built here, for example
    // "PREF_PENDING_NOTIFICATIONS_Store_LOCAL". The default "<missing>" tells a key never written
    // from one holding an empty text.
    std::string stored(PendingAction action) {
        return platform::PreferenceStore::instance().GetString(
            "PREF_PENDING_NOTIFICATIONS_" + std::string(pendingActionName(action)) + "_LOCAL",
            "<missing>");
    }

    int posts = 0;
    NotificationCallback counter{[this] { ++posts; }};
};

// A missing key reads as empty text, which load() takes as done, so donePendingAction() returns
// before it posts.
TEST_F(PendingActionsTest, NeverStoredIsDoneAndDoneAgainPostsNothing) {
    EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::Store));
    EXPECT_FALSE(PendingActionsManager::donePendingAction(PendingAction::Store));
    EXPECT_EQ(posts, 0);
}

// Each stored text is read both as text and as int, to show that a value of the wrong type gives
// the caller's default: 12 gives "d" as text and 12 as int.
TEST_F(PendingActionsTest, StoredTextsReadAfterRestart) {
    struct Case {
        const char* name;
        const char* text;
        bool pending;
        std::string asText;
        int asInt;
    };
    const Case cases[] = {
        {.name = "empty is done", .text = "", .pending = false, .asText = "d", .asInt = -1},
        {.name = "done", .text = "done", .pending = false, .asText = "d", .asInt = -1},
        {.name = "none is pending without data",
         .text = "none",
         .pending = true,
         .asText = "d",
         .asInt = -1},
        {.name = "a campaign id", .text = "\"c7\"", .pending = true, .asText = "c7", .asInt = -1},
        {.name = "a number read as text gives the default",
         .text = "12",
         .pending = true,
         .asText = "d",
         .asInt = 12},
        {.name = "no JSON: pending without data",
         .text = "c7",
         .pending = true,
         .asText = "d",
         .asInt = -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserPrefs::SetString("PREF_PENDING_NOTIFICATIONS_UnlockCampaignShowBoss", c.text);
        // Saved before restart(), which drops the store object and with it any unsaved value.
        UserPrefs::Save();
        restart();
        EXPECT_EQ(PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowBoss),
                  c.pending);
        EXPECT_EQ(PendingActionsManager::getActionData<std::string>(
                      PendingAction::UnlockCampaignShowBoss, "d"),
                  c.asText);
        EXPECT_EQ(
            PendingActionsManager::getActionData<int>(PendingAction::UnlockCampaignShowBoss, -1),
            c.asInt);
    }
    // Only the unquoted c7 is malformed; with its quotes it parses. That case is queried three
    // times but loaded once, hence a single warning.
    std::size_t noJson = 0;
    for (const auto& line : log.lines())
        noJson += line.find("is no JSON") != std::string::npos;
    EXPECT_EQ(noJson, 1u);
}

TEST_F(PendingActionsTest, PersistedSurvivesRestartUnpersistedIsLost) {
    PendingActionsManager::setPendingText(PendingAction::UnlockCampaignShowBoss, "c7", true);
    PendingActionsManager::setPendingAction(PendingAction::Collection, nullptr, true);
    PendingActionsManager::setPendingAction(PendingAction::ElixirUnlock, nullptr, false);
    // The unpersisted set posts as well: persist decides about storage, not about notification.
    EXPECT_EQ(posts, 3);
    EXPECT_TRUE(PendingActionsManager::hasPendingAction(PendingAction::ElixirUnlock));
    PendingActionsManager::saveAll();
    EXPECT_EQ(stored(PendingAction::UnlockCampaignShowBoss), "\"c7\"");
    EXPECT_EQ(stored(PendingAction::Collection), "none");
    // The entry is Idle, so saveAll() skipped it and its key was never created.
    EXPECT_EQ(stored(PendingAction::ElixirUnlock), "<missing>");

    restart();
    EXPECT_TRUE(PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowBoss));
    EXPECT_EQ(PendingActionsManager::getActionData<std::string>(
                  PendingAction::UnlockCampaignShowBoss, ""),
              "c7");
    EXPECT_TRUE(PendingActionsManager::hasPendingAction(PendingAction::Collection));
    EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::ElixirUnlock));
    const PendingAction listed[] = {PendingAction::ElixirUnlock, PendingAction::Collection};
    // The first listed action is done and the second pending; one pending action is enough.
    EXPECT_TRUE(PendingActionsManager::hasPendingActions(listed));
}

TEST_F(PendingActionsTest, DoneTwiceAndEverySaveWritesAgain) {
    PendingActionsManager::setPendingAction(PendingAction::Collection, nullptr, false);
    // Drops the post made by the set above, so that only those of the two done calls are counted.
    posts = 0;
    EXPECT_TRUE(PendingActionsManager::donePendingAction(PendingAction::Collection));
    EXPECT_FALSE(PendingActionsManager::donePendingAction(PendingAction::Collection));
    EXPECT_EQ(posts, 1);
    PendingActionsManager::saveAll();
    // The action was set without persist, yet finishing it marked it for saving.
    EXPECT_EQ(stored(PendingAction::Collection), "done");
    EXPECT_EQ(PendingActionsManager::getActionDataInternal(PendingAction::Collection).state,
              PendingActionsManager::ActionData::State::ToSave);
    // Something else overwrites the key: the next save writes the entry again.
    UserPrefs::SetString("PREF_PENDING_NOTIFICATIONS_Collection", "none");
    PendingActionsManager::saveAll();
    EXPECT_EQ(stored(PendingAction::Collection), "done");
}

// Nothing here calls saveAll(): the stored text has to come from onApplicationQuit(). It carries
// JSON quotes, as text data does.
TEST_F(PendingActionsTest, TheComponentSavesAtQuit) {
    world.engine.createObject("Session")->addComponent<PendingActionsManager>();
    PendingActionsManager::setPendingText(PendingAction::Store, "s1", true);
    world.engine.quit();
    EXPECT_EQ(stored(PendingAction::Store), "\"s1\"");
}

TEST_F(PendingActionsTest, TheComponentSavesWhenDestroyed) {
    auto& object = *world.engine.createObject("Session");
    object.addComponent<PendingActionsManager>();
    PendingActionsManager::setPendingText(PendingAction::UnlockCampaignDifficulty, "c2", true);
    engine::Object::destroy(&object);
    // The object's onDestroy() has to have saved by the end of this frame, because restart() then
    // leaves only what is in the file.
    frame();
    restart();
    EXPECT_EQ(PendingActionsManager::getActionData<std::string>(
                  PendingAction::UnlockCampaignDifficulty, ""),
              "c2");
}

}  // namespace
}  // namespace qm::testing
