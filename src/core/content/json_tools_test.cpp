/*
 * Checks JsonTools against an entry source held in memory, so that a test decides which JSON text
 * each list name yields and can count the lookups. The small record types below supply the lists;
 * their own keys are declared here, while idString comes from the shared base. The tools and the
 * session store keep static state, which is why the fixture resets both before and after a test.
 * The cases cover caching, warnings, bad input, parsing on the worker, filtering and text
 * extraction.
 */
#include "core/content/json_tools.h"

#include <gtest/gtest.h>

#include <map>

#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm::listtest {

// The tests read both "HIGH" and "quest.high" as Tier::HIGH, while "TOP" matches no value and
// makes a list fail.
QM_ENUM(Tier, LOW, HIGH)

struct Ally : JsonObjectBase {
    QM_RECORD(Ally)
    int mana = 0;
    template <class V>
    void fields(V& v) {
        v("mana", mana);
        // The base adds the keys shared by the records, such as the idString and name used in the
        // tests.
        JsonObjectBase::fields(v);
    }
};
QM_RECORD_DEFINE(Ally)

struct Spell : JsonObjectBase {
    // Has no keys of its own; the tests use it for texts that fail as a whole, such as null or
    // cut-off JSON.
    QM_RECORD(Spell)
    template <class V>
    void fields(V& v) {
        JsonObjectBase::fields(v);
    }
};
QM_RECORD_DEFINE(Spell)

struct Quest : JsonObjectBase {
    QM_RECORD(Quest)
    Tier tier = Tier::LOW;
    template <class V>
    void fields(V& v) {
        v("tier", tier);
        JsonObjectBase::fields(v);
    }
};
QM_RECORD_DEFINE(Quest)

struct Offer : JsonObjectBase {
    QM_RECORD(Offer)
    std::string group;
    template <class V>
    void fields(V& v) {
        v("group", group);
        JsonObjectBase::fields(v);
    }
};
QM_RECORD_DEFINE(Offer)

class Entries : public JsonEntrySource {
  public:
    std::map<std::string, std::string, std::less<>> texts;
    bool active = true;
    mutable int reads = 0;
    bool isActive() const override { return active; }
    std::optional<std::string> getJsonText(std::string_view name) const override {
        // Counted before the lookup, so a request for an absent name counts too.
        ++reads;
        const auto it = texts.find(name);
        if (it == texts.end())
            return std::nullopt;
        return it->second;
    }
};

class JsonToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        JsonTools::resetForTests();
        DataStore::session().clear();
        // The fixture keeps its own pointer, so a test can still change texts or active after the
        // source is handed over.
        entries = std::make_shared<Entries>();
        JsonTools::setEntrySource(entries);
    }
    void TearDown() override {
        JsonTools::resetForTests();
        DataStore::session().clear();
    }
    std::shared_ptr<Entries> entries;
    engine::LogCapture log;
};

TEST_F(JsonToolsTest, ListsAreParsedOnceAndKeptUntilTheStoreIsCleared) {
    entries->texts["Ally"] =
        R"([{"idString":"a1","name":"Imp","mana":2},{"idString":"a2","name":"Imp"}])";
    const auto first = JsonTools::getList<Ally>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, JsonTools::getList<Ally>());
    EXPECT_EQ(entries->reads, 1);
    EXPECT_EQ(JsonTools::get<Ally>("a1")->mana, 2);
    // Both records are named Imp; the lookup by name gives the one that comes first in the list.
    EXPECT_EQ(JsonTools::getByName<Ally>("Imp")->idString, "a1");

    DataStore::session().clear();
    const auto again = JsonTools::getList<Ally>();
    // A different list and a second read together show that the text was fetched and parsed again
    // after the clear.
    EXPECT_NE(again, first);
    EXPECT_EQ(entries->reads, 2);
    EXPECT_EQ(log.size(), 0u);
}

TEST_F(JsonToolsTest, MissesWarnOnlyWhenAsked) {
    entries->texts["Ally"] = R"([{"idString":"a1"}])";
    EXPECT_EQ(JsonTools::get<Ally>("zz", false), nullptr);
    // Unlike get, a lookup by name stays silent on a miss without being told to.
    EXPECT_EQ(JsonTools::getByName<Ally>("zz"), nullptr);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(JsonTools::get<Ally>("zz"), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log.contains("WARN JsonUtils - Could not find object of type Ally with id zz"));

    log.clear();
    entries->active = false;
    // The earlier calls left the Ally list in the store; without this clear it would be found
    // there and the inactive source would not matter.
    DataStore::session().clear();
    EXPECT_EQ(JsonTools::getList<Ally>(false), nullptr);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(JsonTools::getList<Ally>(), nullptr);
    EXPECT_TRUE(log.contains("WARN JsonUtils - Could not find jsons list of type Ally"));
}

TEST_F(JsonToolsTest, ABadListReachesTheCallerAndIsTriedAgain) {
    // The first record is valid and the second is not, so the error has to name index 1 rather
    // than just the list.
    entries->texts["Quest"] = R"([{"idString":"q1","tier":"HIGH"},{"idString":"q2","tier":"TOP"}])";
    try {
        JsonTools::getList<Quest>();
        ADD_FAILURE();
    } catch (const JsonMappingError& e) {
        EXPECT_EQ(e.kind(), JsonMappingError::Kind::Argument);
        EXPECT_NE(std::string(e.what()).find("list Quest, index 1, key tier"), std::string::npos);
    }
    // The failed parse stored nothing, not even the valid q1, so the corrected text below is read
    // on the next request.
    EXPECT_FALSE(DataStore::session().ExistData<JsonList<Quest>>());
    entries->texts["Quest"] = R"([{"idString":"q1","tier":"quest.high"}])";
    EXPECT_EQ(JsonTools::get<Quest>("q1")->tier, Tier::HIGH);

    // The text null is valid JSON but no list: the caller gets a null pointer instead of an
    // exception, and the message is logged even though warnings are off.
    entries->texts["Spell"] = "null";
    EXPECT_EQ(JsonTools::getList<Spell>(false), nullptr);
    EXPECT_TRUE(log.contains("Something went wrong!\nSpell list not loaded from asset category: "));
}

TEST_F(JsonToolsTest, HeavyListsParseOnTheWorkerAndReportEachFailure) {
    // One good text, one cut off in mid-record and one that is valid JSON with an unknown tier, so
    // that two kinds of failure sit beside a success.
    entries->texts["Ally"] = R"([{"idString":"a1"}])";
    entries->texts["Spell"] = R"([{"idString": )";
    entries->texts["Quest"] = R"([{"tier":"TOP"}])";
    JsonTools::registerHeavyList<Ally>();
    JsonTools::registerHeavyList<Spell>();
    JsonTools::registerHeavyList<Quest>();

    JsonTools::finishLoadingJsonsServer();
    EXPECT_EQ(entries->reads, 7) << "every heavy entry is captured on the calling thread";
    JsonTools::waitForHeavyJsons();

    // Loading counts as complete although two of the three lists failed; a failed list does not
    // stay in the waiting set.
    EXPECT_TRUE(JsonTools::heavyJsonsLoaded());
    EXPECT_TRUE(JsonTools::jsonsToLoad().empty());
    EXPECT_TRUE(DataStore::session().ExistData<JsonList<Ally>>());
    EXPECT_TRUE(log.contains("JSON Exception: list Spell: broken JSON text"));
    EXPECT_TRUE(log.contains("JSON Argument Exception: list Quest, index 0, key tier"));

    // A reload finds the stored list and does not parse it again.
    const auto allies = JsonTools::getList<Ally>();
    JsonTools::loadHeavyJsons(true);
    JsonTools::waitForHeavyJsons();
    EXPECT_EQ(JsonTools::getList<Ally>(), allies);
}

TEST_F(JsonToolsTest, MainThreadAndWorkerShareOneList) {
    std::string text = "[";
    // Builds [{"idString":"a0"},{"idString":"a1"}, and so on up to a1999, with a comma before each
    // record but the first.
    for (int i = 0; i < 2000; ++i)
        text += (i ? "," : "") + std::string(R"({"idString":"a)") + std::to_string(i) + "\"}";
    entries->texts["Ally"] = text + "]";
    JsonTools::registerHeavyList<Ally>();
    JsonTools::loadHeavyJsons(false);
    // Asked for before the wait, so this call can overlap the worker's parse of the same list.
    // Either thread may get there first; the checks hold for both orders.
    const auto mine = JsonTools::getList<Ally>();
    JsonTools::waitForHeavyJsons();
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->size(), 2000u);
    EXPECT_EQ(JsonTools::getList<Ally>(), mine);
}

TEST_F(JsonToolsTest, EveryListPassesTheExperimentFilterUnderItsAssetName) {
    entries->texts["Offer"] =
        R"([{"idString":"o1","group":"A"},{"idString":"o2","group":"B"},{"idString":"o3","group":"A"}])";
    std::vector<std::string> seen;
    // The filter refers to the local vector seen, so it must not run after this test body ends.
    JsonTools::setExperimentFilter([&](RecordListAccess& list, std::string_view name) {
        seen.emplace_back(name);
        // The filter sees records through their base type. The cast to Offer is valid because this
        // test requests no other list.
        list.removeIf(
            [](const JsonObjectBase& r) { return static_cast<const Offer&>(r).group == "B"; });
    });
    const auto offers = JsonTools::getList<Offer>();
    ASSERT_EQ(offers->size(), 2u);
    // With o2 removed, o3 moves up from index 2 to index 1.
    EXPECT_EQ((*offers)[1]->idString, "o3");
    EXPECT_EQ(seen, std::vector<std::string>{"Offer"});
}

TEST_F(JsonToolsTest, ExtractContentUnescapesAndParses) {
    // The raw string holds backslashes as written. Unescaping turns it into {"winner":"a\\b"}, and
    // parsing that gives the three characters a, backslash, b.
    const Json node = {{"content", R"({\"winner\":\"a\\\\b\"})"}};
    EXPECT_EQ(JsonTools::extractContent(node), (Json{{"winner", "a\\b"}}));
    // Broken text and a missing content key both give a null tree instead of an exception.
    EXPECT_TRUE(JsonTools::extractContent(Json{{"content", "{broken"}}).is_null());
    EXPECT_TRUE(JsonTools::extractContent(Json::object()).is_null());

    std::string asked;
    JsonTools::setResourceSource([&](const std::string& path) -> std::optional<std::string> {
        asked = path;
        return "[]";
    });
    EXPECT_EQ(JsonTools::LoadResourceTextfile("lang/en.json"), "[]");
    // The source is asked for the path with the folder put in front and the .json ending removed.
    EXPECT_EQ(asked, "JSONdata/lang/en");
}

}  // namespace qm::listtest
