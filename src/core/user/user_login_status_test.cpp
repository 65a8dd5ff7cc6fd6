/*
 * Checks the status push from its text to the session: clock difference, filing order, what full
 * and partial pushes keep, a change of account, damaged parts, escaped bodies and the level climb,
 * along with name and account queries on the user. Tests of whole pushes feed JSON to
 * processStatusBody and then inspect the session, the static user values and ManagerCallLog, which
 * records service calls in order. LogCapture shows which messages were written. Static values and
 * hooks outlive a single push, so tests set or clear them where an earlier step would blur the
 * result.
 */
#include "core/user/user_login_status.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/services/text_utils.h"
#include "core/services/user_prefs.h"
#include "core/user/user_test_support.h"
#include "engine/log_capture.h"
#include "platform/preference_store.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Names travel as Base64 in a push, so the tests encode the plain name that they expect to read
// after decoding.
std::string b64(std::string_view text) {
    return TextUtils::Base64Encode(text);
}

// Runs each test on a preference store kept in memory, so stored logins can be seeded and cleared
// without touching the store that was installed before.
class LoginStatusTest : public testing::UserRecordsTest {
  protected:
    void SetUp() override {
        UserRecordsTest::SetUp();
        // The unique_ptr passed to setInstance takes ownership. This plain pointer is only a view
        // and must not be used after TearDown swaps the store out.
        store = new platform::MemoryPreferenceStore;
        previous = platform::PreferenceStore::setInstance(
            std::unique_ptr<platform::PreferenceStore>(store));
        // Comes after the swap, so the preferences start up on the memory store.
        UserPrefs::init("");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the earlier store returns before the base class
        // tears down.
        platform::PreferenceStore::setInstance(std::move(previous));
        UserRecordsTest::TearDown();
    }

    platform::MemoryPreferenceStore* store = nullptr;
    std::unique_ptr<platform::PreferenceStore> previous;
};

// Writes a date the way a push carries it: 14 November 2023, 22:13:20 becomes "20231114221320".
std::string dateText(const DateTime& d) {
    return formatValue(FormatArg(d), "yyyyMMddHHmmss");
}

TEST_F(LoginStatusTest, ServerDateSetsTheTimeDifference) {
    // With the clock fixed, each localNow call gives the same moment, so the difference is exactly
    // ten seconds.
    setClock(1'700'000'000'000);
    const DateTime ahead = DateUtils::add(DateUtils::localNow(), TimeSpan::of(0, 0, 0, 10));
    UserLoginStatus status;
    status.date = dateText(ahead);
    status.setValues();
    EXPECT_EQ(UserLoginStatus::clientServerTimeDifference, TimeSpan::of(0, 0, 0, 10));
    EXPECT_EQ(UserLoginStatus::getServerTime(), ahead);
    // A client date is 1970 minus the difference plus the milliseconds.
    EXPECT_EQ(UserLoginStatus::clientDate(20'000), (DateTime{1970, 1, 1, 0, 0, 10, 0}));

    // The first text has 16 characters and the last 13, so both fail on length; the middle one has
    // 14 digits but month 13. After each failure the earlier ten seconds must still stand.
    for (const char* bad : {"2023-11-14 22:13", "20231399000000", "2023111422131"}) {
        // A new capture for each text keeps one round's message from satisfying the next round.
        engine::LogCapture log;
        status.date = bad;
        status.setValues();
        EXPECT_TRUE(
            log.contains("Exception when calculating time difference between client and server: "))
            << bad;
        EXPECT_EQ(UserLoginStatus::clientServerTimeDifference, TimeSpan::of(0, 0, 0, 10)) << bad;
    }
}

TEST_F(LoginStatusTest, FullStatusFilesEveryPartInOrder) {
    // The recorder is created before the push because it has to be listening when the
    // notifications go out.
    testing::BusRecorder bus({"UPDATE_INVENTORY", "QUESTS_CHANGED"});
    const std::string body = R"({
        "user": {"id": 77, "level": 4, "nickname": ")" +
                             b64("Rowan") + R"("},
        "inventory": {"packs": {"pk_core": 2}},
        "userResources": {"resources": {"Gold": 120}},
        "userQuests": [{"idString": "q1", "questId": "daily_1"}],
        "tutorialProgression": {"checkpoint": 12},
        "collection": {"cards": [{"id": "a1", "amount": 2}, {"id": "a2", "amount": 0}]},
        "decks": [{"idString": "d1", "name": ")" +
                             b64("Night") + R"(", "championId": "c1"}],
        "newDeck": {"idString": "d2", "name": ")" +
                             b64("Dawn") + R"("},
        "serverFlags": {"arena": true, "chat": false},
        "gloryPath": {"pathId": "season_3"}})";
    ASSERT_TRUE(UserLoginStatus::processStatusBody(body, true));

    // Follows the order of the blocks in addToGameSession: inventory, resources, quests. Moving a
    // block there changes this list.
    EXPECT_EQ(bus.events, (Strings{"UPDATE_INVENTORY", "resources", "QUESTS_CHANGED"}));
    // Card a2 is sent with amount 0 and is not counted, so two cards sent are logged as one. The
    // deck list is logged before the single new deck, which shows that addDeck runs second.
    EXPECT_EQ(
        ManagerCallLog::calls(),
        (Strings{"QuestManager.updateQuests(1 quests)",
                 "NotificationActionLoader.addNotifications(checkpoint 12)",
                 "CardsManager.updateCollection(1 cards)", "DecksManager.updateDecks(1 decks)",
                 "DecksManager.addDeck(d2)", "FeaturesActivator.serverFlags(2 flags)"}));

    auto& session = DataStore::session();
    const auto status = session.GetData<UserLoginStatus>();
    ASSERT_NE(status, nullptr);
    // Compares pointers: the session's user and the one inside the status record are the same
    // object, so a change through either is seen by both.
    EXPECT_EQ(session.GetData<User>(), status->user);
    EXPECT_EQ(status->user->getNickName(), "Rowan");
    EXPECT_EQ(User::currentUserId, 77);
    EXPECT_EQ(User::currentUserLevel, 4);
    EXPECT_EQ(session.GetData<UserResources>()->getGold(), 120);
    EXPECT_EQ(session.GetData<UserInventory>()->getAmountOfPacksOwned("pk_core"), 2);
    EXPECT_EQ(session.GetData<UserGloryPath>()->pathId, "season_3");
    const auto decks = session.GetData<JsonList<UserDeck>>();
    // Night came in the deck list and Dawn as the new deck. Both must be in one list, with the
    // added deck last.
    ASSERT_EQ(decks->size(), 2u);
    EXPECT_EQ((*decks)[0]->name, "Night");
    EXPECT_EQ((*decks)[1]->name, "Dawn");
    EXPECT_EQ(AccountHooks::serverFlags.at("arena"), true);
    // A full status without news leaves an empty list.
    ASSERT_NE(session.GetData<JsonList<PopupDefinition>>(), nullptr);
    EXPECT_TRUE(session.GetData<JsonList<PopupDefinition>>()->empty());
}

TEST_F(LoginStatusTest, PartialStatusKeepsWhatItDoesNotCarryAndAFullOneDropsIt) {
    // Seeds the removable parts first, so that a null found after the last push proves removal and
    // not that the part was never there.
    ASSERT_TRUE(UserLoginStatus::processStatusBody(R"({
        "user": {"id": 5}, "inventory": {}, "userResources": {}, "userFriends": {}, "openPackData": {"cards": []},
        "gloryPath": {"pathId": "p1"}, "versusSeason": {"season": 2}, "questHistory": {}, "monetizationPacks": [],
        "recruitmentData": {"lastMilestone": "m1"}, "userSoloProgression": {}, "tutorialProgression": {},
        "news": [{"idString": "n1"}], "decks": [], "collection": {"cards": []}})",
                                                   true));
    auto& session = DataStore::session();
    // Drops the calls of the seeding push, so that the checks below see only what the later pushes
    // cause.
    ManagerCallLog::clear();

    ASSERT_TRUE(UserLoginStatus::processStatusBody(
        R"({"userResources": {"resources": {"Gold": 1}}})", false));
    EXPECT_NE(session.GetData<UserGloryPath>(), nullptr);
    EXPECT_EQ(session.GetData<JsonList<PopupDefinition>>()->size(), 1u);
    EXPECT_NE(session.GetData<JsonList<UserDeck>>(), nullptr);
    // Resources go to the session and the bus only, so a partial push carrying nothing else makes
    // none of the logged service calls.
    EXPECT_EQ(ManagerCallLog::calls(), Strings{});

    // The same kind of small body, now as a full push: the missing parts count as gone.
    ASSERT_TRUE(UserLoginStatus::processStatusBody(R"({"userResources": {}})", true));
    EXPECT_EQ(session.GetData<UserGloryPath>(), nullptr);
    EXPECT_EQ(session.GetData<VersusSeason>(), nullptr);
    EXPECT_EQ(session.GetData<UserQuestHistory>(), nullptr);
    EXPECT_EQ(session.GetData<JsonList<UserMonetizationPack>>(), nullptr);
    EXPECT_EQ(session.GetData<RecruitmentData>(), nullptr);
    EXPECT_EQ(session.GetData<UserSoloProgression>(), nullptr);
    EXPECT_EQ(session.GetData<UserTutorialProgression>(), nullptr);
    EXPECT_EQ(session.GetData<JsonList<UserDeck>>(), nullptr);
    EXPECT_EQ(session.GetData<UserCollection>(), nullptr);
    EXPECT_TRUE(session.GetData<JsonList<PopupDefinition>>()->empty());
    EXPECT_TRUE(session.GetData<JsonList<UserQuest>>()->empty());
    // Never dropped.
    EXPECT_NE(session.GetData<User>(), nullptr);
    EXPECT_NE(session.GetData<UserInventory>(), nullptr);
    EXPECT_NE(session.GetData<UserFriends>(), nullptr);
    // Open pack data has no removal branch in addToGameSession, although its neighbours there do.
    EXPECT_NE(session.GetData<OpenPackData>(), nullptr);
    // Quests are still handed over, as an empty list, while the collection and the decks get
    // removal calls of their own.
    EXPECT_EQ(ManagerCallLog::calls(),
              (Strings{"QuestManager.updateQuests(0 quests)", "CardsManager.removeCollection()",
                       "DecksManager.removeDecks()"}));
}

TEST_F(LoginStatusTest, AnotherAccountClearsTheStoredLoginFirst) {
    // Names a second preference entry that has to be cleared along with "token".
    AccountHooks::tokenKey = "token_s";
    // A full push, because only that leaves a status record in the session for the next push to be
    // compared with.
    ASSERT_TRUE(UserLoginStatus::processStatusBody(R"({"user": {"id": 1}})", true));
    const auto seed = [] {
        UserPrefs::SetString("token", "t1");
        UserPrefs::SetString("token_s", "t2");
        UserPrefs::SetString("lastUserName", "Ann");
        UserPrefs::SetString("uid", "1");
    };
    seed();
    // The id is the same and only the level differs, so the stored login must survive.
    ASSERT_TRUE(UserLoginStatus::processStatusBody(R"({"user": {"id": 1, "level": 2}})", false));
    EXPECT_TRUE(UserPrefs::HasKey("token"));

    // The id goes from 1 to 2, which triggers the clearing even though this is a partial push.
    ASSERT_TRUE(UserLoginStatus::processStatusBody(R"({"user": {"id": 2}})", false));
    EXPECT_FALSE(UserPrefs::HasKey("token"));
    EXPECT_FALSE(UserPrefs::HasKey("token_s"));
    EXPECT_FALSE(UserPrefs::HasKey("lastUserName"));
    // The clearing removes chosen keys and does not empty the whole store.
    EXPECT_TRUE(UserPrefs::HasKey("uid"));
    EXPECT_EQ(User::currentUserId, 2);
    // The hook is static and outlives this test, so its key is changed again for the tests that
    // follow.
    AccountHooks::tokenKey = "token-p";
}

TEST_F(LoginStatusTest, BadPartsAreLoggedAndSkipped) {
    ASSERT_TRUE(UserLoginStatus::processStatusBody(
        R"({"user": {"id": 3, "token": "keep-me"}, "userResources": {"resources": {"Gold": 40}}, "inventory": {}})",
        true));
    auto& session = DataStore::session();
    // Kept as pointers so that the comparison below shows the session entries were not replaced,
    // which equal values alone would not prove.
    const auto heldUser = session.GetData<User>();
    const auto heldResources = session.GetData<UserResources>();

    engine::LogCapture log;
    // Three kinds of damage: an unknown enumeration value, text where a nested number belongs, and
    // a number in place of an object. The call still succeeds because the body as a whole is a
    // readable object, and the glory path must get through.
    ASSERT_TRUE(UserLoginStatus::processStatusBody(R"({
        "user": {"id": 3, "socialNetwork": "MYSPACE", "token": "s3cr3t"},
        "userResources": {"resources": {"Gold": "lots"}},
        "inventory": 5,
        "gloryPath": {"pathId": "p9"}})",
                                                   false));
    EXPECT_EQ(session.GetData<User>(), heldUser);
    EXPECT_EQ(session.GetData<UserResources>(), heldResources);
    // The failed read was filling a new record, so the amount held before is untouched.
    EXPECT_EQ(heldResources->getGold(), 40);
    EXPECT_EQ(session.GetData<UserGloryPath>()->pathId, "p9");
    EXPECT_TRUE(log.contains("Skipped the status part user"));
    EXPECT_TRUE(log.contains("Skipped the status part userResources"));
    EXPECT_TRUE(log.contains("Skipped the status part inventory"));

    // Removes the earlier messages, so that the checks on the token below cover only the failed
    // body.
    log.clear();
    // This text breaks off inside the object. Unlike a single bad part, that fails the whole push.
    EXPECT_FALSE(
        UserLoginStatus::processStatusBody(R"({"user": {"id": 3, "token": "s3cr3t"}, )", false));
    // The failed body is written to the log with the token masked.
    EXPECT_TRUE(log.contains(
        "Failed to get UserLoginStatus from rseponse '{\"user\": {\"id\": 3, \"token\": \"***\"}"));
    EXPECT_FALSE(log.contains("s3cr3t"));
    EXPECT_EQ(UserLoginStatus::parseUserLoginStatus(""), nullptr);
}

TEST_F(LoginStatusTest, EscapedBodiesAreUnescapedBeforeReading) {
    // In the escaped body the date has four backslashes: unescaping leaves two, and reading the
    // JSON leaves one.
    const auto status = UserLoginStatus::parseUserLoginStatus(
        R"({\"status\": \"GUEST_IMPORTED\", \"date\": \"a\\\\b\"})");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isImportedGuest());
    EXPECT_EQ(*status->date, "a\\b");
}

TEST_F(LoginStatusTest, PlainBodiesAreReadAsTheyAreAndOnlyEscapedOnesUnescaped) {
    // The first two bodies would be damaged by a needless unescape: once its backslashes are gone,
    // the quote before "best" ends the string early. The other two cannot be read until they are
    // unescaped.
    struct Case {
        const char* name;
        const char* body;
        const char* date;
    } cases[] = {
        {.name = "a plain body with a quote inside a string",
         .body = R"({"status": "GUEST_IMPORTED", "date": "the \"best\" day"})",
         .date = "the \"best\" day"},
        {.name = "a plain body with a backslash inside a string",
         .body = R"({"status": "GUEST_IMPORTED", "date": "a\\b"})",
         .date = "a\\b"},
        {.name = "an escaped body",
         .body = R"({\"status\": \"GUEST_IMPORTED\", \"date\": \"plain\"})",
         .date = "plain"},
        {.name = "an escaped body with a quote inside a string",
         .body = R"({\"status\": \"GUEST_IMPORTED\", \"date\": \"x\\\"y\"})",
         .date = "x\"y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto status = UserLoginStatus::parseUserLoginStatus(c.body);
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->isImportedGuest());
        // Has to stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(status->date.has_value());
        EXPECT_EQ(*status->date, c.date);
    }
}

TEST_F(LoginStatusTest, LevelRisesThroughEveryThresholdPassedUpToSixty) {
    std::string levels = "[";
    // Level n needs n * 100 experience. The list goes on to 62, so a stop at 60 comes from the cap
    // and not from the end of the list.
    for (int level = 2; level <= 62; ++level)
        levels += (level > 2 ? "," : "") + std::string(R"({"level": )") + std::to_string(level) +
                  R"(, "xpRequired": )" + std::to_string(level * 100) + "}";
    setList("UserLevel", levels + "]");

    struct Case {
        int level, xp, expected;
    };
    // 199 is one short of level 2 and 200 just reaches it. 5000 carries level 10 to 50, and a
    // million stops at 60. Level 30 with 100 experience is not lowered, and level 61 stays above
    // the cap.
    const Case cases[] = {
        {1, 199, 1},        {1, 200, 2},      {1, 450, 4},   {10, 5000, 50},
        {1, 1'000'000, 60}, {59, 99'999, 60}, {30, 100, 30}, {61, 99'999, 61},
    };
    for (const auto& c : cases) {
        UserLoginStatus status;
        status.user = std::make_shared<User>();
        status.user->level = c.level;
        status.user->xp = c.xp;
        // Set by hand because validateUserLevel writes the static level only when the user climbs;
        // the rows without a climb would otherwise see a value left by an earlier row.
        User::currentUserLevel = c.level;
        status.validateUserLevel();
        EXPECT_EQ(status.user->level, c.expected) << c.level << " " << c.xp;
        EXPECT_EQ(User::currentUserLevel, c.expected);
    }
}

TEST_F(LoginStatusTest, NamesDecodeAndShowForDisplay) {
    // Brackets around the key make a looked-up text easy to tell from a name that is shown as it
    // is.
    TextLookup::setProvider([](std::string_view key) { return "[" + std::string(key) + "]"; });
    // Only the exact spelling "New Player" is replaced by a looked-up text. Eighteen letters are
    // cut to fifteen plus dots, while seventeen stay whole. The last row has umlauts of two bytes
    // each and still keeps fifteen characters, so the cut counts characters and not bytes.
    const struct {
        const char* nickname;
        const char* shown;
        const char* truncated;
    } cases[] = {
        {"New Player", "[new_player_name]", "[new_player_name]"},
        {"New player", "New player", "New player"},
        {"Abcdefghijklmnopqr", "Abcdefghijklmnopqr", "Abcdefghijklmno..."},
        {"Abcdefghijklmnopq", "Abcdefghijklmnopq", "Abcdefghijklmnopq"},
        {"Ärger über Übel Öl!", "Ärger über Übel Öl!", "Ärger über Übel..."},
    };
    for (const auto& c : cases) {
        auto user = fromJsonText<User>(R"({"nickname": ")" + b64(c.nickname) + R"(", "name": ")" +
                                       b64("Real") + R"("})");
        user.decodeNames();
        EXPECT_EQ(user.getNickName(), c.shown);
        EXPECT_EQ(user.getNickNameTruncated(), c.truncated);
        EXPECT_EQ(user.getName(), "Real");
    }
    User plain;
    plain.initForEngineTests(42);
    EXPECT_EQ(plain.ToString(), "42 [user 42]");
}

TEST_F(LoginStatusTest, ProfilesAndAccountQueries) {
    auto user = std::make_shared<User>();
    user->id = 9'007'199'254'740'993;  // 2^53 + 1: a float would not tell it from 2^53
    DataStore::session().UpdateOrAddData(user);
    UserProfile self, other;
    self.userId = 9'007'199'254'740'993;
    other.userId = 9'007'199'254'740'992;
    EXPECT_TRUE(self.isPlayer());
    EXPECT_FALSE(other.isPlayer());

    EXPECT_TRUE(User::currentUserIsGuest());
    // The session shares this object, so the change shows in the next query without storing the
    // user again.
    user->mail = "a@b.c";
    EXPECT_FALSE(User::currentUserIsGuest());
    EXPECT_FALSE(user->wasRecruited());
    user->preferences["Language"] = "de";
    EXPECT_EQ(user->getPreference(User::Preferences::Language), "de");

    auto status = std::make_shared<UserLoginStatus>();
    status->user = user;
    // This test never calls setValues, so the id checked next has to come from the stored records
    // and not from currentUserId.
    DataStore::session().UpdateOrAddData(status);
    EXPECT_EQ(User::getCurrentUserId(), 9'007'199'254'740'993);

    setClock(1'700'000'000'000);
    // 3600 seconds are the one hour expected below; the fixed clock keeps the two readings of
    // local time equal.
    user->globalTimeOffsetInSeconds = 3600;
    EXPECT_EQ(User::getTime(), DateUtils::add(DateUtils::localNow(), TimeSpan::of(0, 1, 0, 0)));
}

}  // namespace
}  // namespace qm
