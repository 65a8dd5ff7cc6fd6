/*
 * Checks the card catalogue end to end: JSON list texts go in through the fixture, the manager
 * parses them on demand, and lookups, references and text caches are read back through the
 * records. Most tests share one small set of lists and replace single texts or services where they
 * need other input. Failures are judged by two signs, an empty or null result and the line
 * captured in the log. The last test needs no catalogue and parses its cards straight from text.
 */
#include "core/content/json_cards_manager.h"

#include <gtest/gtest.h>

#include "core/content/card_test_support.h"
#include "core/content/record_json.h"
#include "core/content/relic.h"
#include "core/services/notification_manager.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Ids and names are unique across the lists, so a hit shows which list answered. The champion's
// equipment references repeat the ids and names of the Equipment list, which lets ability lookups
// be followed from one list to the other.
class CatalogueTest : public testing::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        setList(
            "Ally",
            R"([{"idString": "a1", "name": "Imp", "cardType": "ALLY", "abilityDescriptionLongKey": "k_imp"},
                            {"idString": "a2", "name": "Ogre", "cardType": "ALLY"}])");
        setList("Spell", R"([{"idString": "s1", "name": "Zap", "cardType": "SPELL"}])");
        setList("Champion", R"([{"idString": "c1", "name": "Warden", "cardType": "CHAMPION",
            "equipments": [{"id": "u1", "reference": {"id": "e1", "name": "Roar"}},
                           {"id": "u2", "reference": {"id": "e2", "name": "Howl"}}]}])");
        setList("Equipment",
                R"([{"idString": "e1", "name": "Roar"}, {"idString": "e2", "name": "Howl"}])");
        setList("Enhancement", R"([{"idString": "n1", "name": "Boost", "cardType": "SPELL"}])");
        setList("Relic",
                R"([{"idString": "r1", "name": "Idol"}, {"idString": "r2", "name": "Orb"}])");
        setList("Lore",
                R"([{"idString": "l1", "name": "Shadow"}, {"idString": "l2", "name": "Order"}])");
    }

    // Reduces a list to its ids in order, so that one comparison checks content, order and the
    // absence of duplicates. Null entries are not expected here, since each pointer is
    // dereferenced.
    static std::vector<std::string> ids(const JsonCardsManager::CardList& cards) {
        std::vector<std::string> out;
        for (const auto& c : cards)
            out.push_back(c->idString);
        return out;
    }
};

// The plain card list holds allies, then spells. Champions and enhancements are appended, in that
// order, only in the wider list.
TEST_F(CatalogueTest, ListsAndLookupsByIdAndName) {
    const auto& cards = JsonCardsManager::getCards();
    EXPECT_EQ(ids(cards), (std::vector<std::string>{"a1", "a2", "s1"}));
    // Both calls must return the same list object, not a new one per call.
    EXPECT_EQ(&JsonCardsManager::getCards(), &cards);
    EXPECT_EQ(ids(JsonCardsManager::getCardsWithChampionAndEnhancements()),
              (std::vector<std::string>{"a1", "a2", "s1", "c1", "n1"}));

    engine::LogCapture log;
    EXPECT_EQ(JsonCardsManager::getCard("c1"), JsonCardsManager::getChampion("c1"));
    EXPECT_EQ(JsonCardsManager::getCard("s1")->name, "Zap");
    EXPECT_EQ(JsonCardsManager::getAllyOrSpell("s1")->name, "Zap");
    EXPECT_EQ(JsonCardsManager::getAllyOrSpellByName("Ogre")->idString, "a2");
    EXPECT_EQ(JsonCardsManager::getCardByName("Warden")->idString, "c1");
    EXPECT_EQ(JsonCardsManager::getCardByNameIncludeEnhancements("Boost")->idString, "n1");
    EXPECT_EQ(JsonCardsManager::getLoreByName("Order")->idString, "l2");
    EXPECT_EQ(Ally::get("a1")->name, "Imp");
    // Asking one record type for an id of another gives null without a log line; the zero count
    // below covers these two lookups as well.
    EXPECT_EQ(Ally::get("s1"), nullptr);
    EXPECT_EQ(Spell::get("a1"), nullptr);
    EXPECT_EQ(log.size(), 0u);

    struct Miss {
        std::function<std::shared_ptr<Card>()> lookup;
        const char* line;
    };
    // Each miss must return null and log exactly one line. "e1" exists, but as equipment, so it is
    // no card; an empty id has a message of its own; "Boost" is an enhancement, which the plain
    // name lookup leaves out although the wider one above finds it.
    const Miss misses[] = {
        {[] { return JsonCardsManager::getCard("e1"); }, "CardsManager - Cant find card e1"},
        {[] { return JsonCardsManager::getCard(""); },
         "JsonCardManager - getCard has null card parameter"},
        {[] { return JsonCardsManager::getAllyOrSpell("zz"); }, "CardsManager - Cant find card zz"},
        {[] { return JsonCardsManager::getCardByName("Boost"); },
         "CardsManager - Cant find card named Boost"},
    };
    for (const auto& m : misses) {
        // Emptied per case, so the count of one belongs to this lookup alone.
        log.clear();
        EXPECT_EQ(m.lookup(), nullptr) << m.line;
        ASSERT_EQ(log.size(), 1u) << m.line;
        EXPECT_NE(log.lines()[0].find(m.line), std::string::npos) << log.lines()[0];
    }
}

TEST_F(CatalogueTest, LanguageChangeClearsTheCardsTextCaches) {
    // Numbers its answers, so a repeated "v1" would reveal a cached value while "v2" proves that
    // the service was asked again. The counter is mutable because the overridden method is const.
    class Keywords : public CardTextService {
      public:
        mutable int calls = 0;
        std::vector<std::string> getKeywords(std::string_view) const override {
            return {"v" + std::to_string(++calls)};
        }
    };
    auto text = std::make_shared<Keywords>();
    CardServices::setText(text);
    const auto imp = JsonCardsManager::getCard("a1");
    EXPECT_EQ(imp->getKeywords(), std::vector<std::string>{"v1"});

    JsonCardsManager::init();
    JsonCardsManager::init();  // registered once
    auto* bus = NotificationManager::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->observerCount(NotificationManager::UPDATED_TEXT_MANAGER), 1u);
    // This read also fills the cache again. Without it, the "v3" below could not show that the
    // notification itself did the clearing.
    EXPECT_EQ(imp->getKeywords(), std::vector<std::string>{"v2"});  // init cleared it
    bus->postNotification(NotificationManager::UPDATED_TEXT_MANAGER);
    EXPECT_EQ(imp->getKeywords(), std::vector<std::string>{"v3"});
}

TEST_F(CatalogueTest, ReferencesResolveThroughTheCatalogue) {
    // Carries both an id and an inline card. The catalogue record must win: the result is the same
    // object that the bare id finds, not the nameless inline one.
    const auto byRefId =
        fromJsonText<CardReference>(R"({"refId": "a2", "card": {"cardType": "ALLY"}})");
    const auto byId = fromJsonText<CardReference>(R"({"id": "a2"})");
    EXPECT_EQ(byRefId.card(), byId.card());
    EXPECT_EQ(byId.card()->name, "Ogre");
    // An id read from "id" serves lookups only: it is not written out, and a cloned reference
    // comes back with an empty one.
    EXPECT_EQ(toJsonText(byId), "{}");
    EXPECT_EQ(cloneRecord(byId).id, "");

    engine::LogCapture log;
    // A failed lookup is not remembered. Two calls search twice and log twice, hence the two
    // lines.
    const CardReference unknown("nope");
    EXPECT_EQ(unknown.card(), nullptr);
    EXPECT_EQ(unknown.card(), nullptr);
    EXPECT_EQ(log.size(), 2u);

    const auto warden = JsonCardsManager::getChampion("c1");
    EXPECT_EQ(warden->getBloodAbilityByName("Howl")->idString, "e2");
    EXPECT_EQ(warden->getBloodAbilityByName("Growl"), nullptr);
    EXPECT_EQ(warden->equipments[0]->refEquipment()->name, "Roar");

    // The result follows the order of the requested names, not that of the list: "Orb" (r2) comes
    // before "Idol" (r1), and "Missing" leaves no gap. A null name list gives an empty result.
    const std::vector<std::string> names = {"Orb", "Missing", "Idol"};
    const auto relics = Relic::getRelicsByName(&names);
    ASSERT_EQ(relics.size(), 2u);
    EXPECT_EQ(relics[0]->idString, "r2");
    EXPECT_EQ(relics[1]->idString, "r1");
    EXPECT_TRUE(Relic::getRelicsByName(nullptr).empty());
}

TEST_F(CatalogueTest, BloodAbilitiesUnlockedByTheChampionLevel) {
    // Answers with the level itself as the number of unlocked abilities for 1 to 3, and with
    // nothing outside that range.
    class Levels : public AscensionService {
        std::optional<int> bloodAbilitiesAtLevel(int level) const override {
            if (level < 1 || level > 3)
                return std::nullopt;
            return level;
        }
    };
    CardServices::setAscension(std::make_shared<Levels>());
    const auto warden = JsonCardsManager::getChampion("c1");
    EXPECT_EQ(warden->getBloodAbilityNames(1), std::vector<std::string>{"Roar"});
    // Three are unlocked but the champion has two, so the count must be capped at the equipment
    // available.
    EXPECT_EQ(warden->getBloodAbilityNames(3), (std::vector<std::string>{"Roar", "Howl"}));

    engine::LogCapture log;
    EXPECT_TRUE(warden->getBloodAbilityNames(9).empty());
    EXPECT_TRUE(log.contains("getBloodAbilityNames"));
}

TEST_F(CatalogueTest, RealmsAndRealmLinks) {
    // The second link points to a realm that the catalogue lacks, to show that a dangling link
    // does no harm to the other one.
    const auto card = fromJsonText<std::shared_ptr<Ally>>(
        R"({"loreSpheres": [{"lore": {"refId": "l1"}}, {"lore": {"refId": "gone"}}]})");
    EXPECT_TRUE(card->ContainsLore("Shadow"));
    EXPECT_FALSE(card->ContainsLore("Order"));
    const std::vector<std::string> names = {"Order", "Shadow"};
    // One match is enough: the card has "Shadow" but not "Order".
    EXPECT_TRUE(card->ContainsLores(&names));
    EXPECT_FALSE(card->ContainsLores(nullptr));
    EXPECT_TRUE(card->belongsToRealms({"l1"}));
    // The card does link to "gone", yet a link that resolves to no realm does not count as
    // belonging to it.
    EXPECT_FALSE(card->belongsToRealms({"gone", "l2"}));
    EXPECT_EQ(card->loreSpheres[0]->id(), "l1");
    EXPECT_EQ(card->loreSpheres[1]->loreRef(), nullptr);
    // Only the reference is written back, even after the realm has been resolved through it.
    EXPECT_EQ(toJson(*card->loreSpheres[0])["lore"], (Json{{"refId", "l1"}}));
    EXPECT_EQ(JsonCardsManager::getLore("l1")->nameKey(), "realm_shadow");
}

TEST_F(CatalogueTest, AnUnreadableListIsLoggedAndLosesNoOtherList) {
    // One bad field costs the whole list, the valid "a1" included. The champion text breaks off
    // after the comma, so it is not JSON at all. Both are replaced before any list is read,
    // because a parsed list stays in the store.
    setList("Ally",
            R"([{"idString": "a1", "cardType": "ALLY"}, {"idString": "a2", "mana": "lots"}])");
    setList("Champion", R"([{"idString": "c1", "executionTime": 1}, )");
    engine::LogCapture log;
    // The combined list is empty when the ally part fails, although the spells still load by
    // themselves further down. The logged index counts from zero, so 1 is the second record.
    EXPECT_TRUE(JsonCardsManager::getCards().empty());
    EXPECT_TRUE(log.contains("list Ally, index 1, key mana"));
    EXPECT_EQ(JsonCardsManager::getChampions(), nullptr);
    EXPECT_TRUE(log.contains("list Champion"));
    EXPECT_EQ(JsonCardsManager::getCardsSpell()->size(), 1u);
    EXPECT_EQ(JsonCardsManager::getLore("l2")->name, "Order");
}

TEST_F(CatalogueTest, TheHeavyListWorkerParsesTheCardListsAndSkipsABrokenOne) {
    setList("Spell",
            R"([{"idString": "s1", "cardType": "SPELL"}, {"idString": "s2", "blood": [1]}])");
    // Must precede the load, since the worker skips a list that has no registered parser.
    JsonTools::RegisterJsonImporters();
    engine::LogCapture log;
    JsonTools::loadHeavyJsons(false);
    // The log and the store are checked only after the worker has ended.
    JsonTools::waitForHeavyJsons();
    EXPECT_TRUE(JsonTools::heavyJsonsLoaded());
    EXPECT_TRUE(log.contains("JSON Exception: list Spell, index 1, key blood"));
    auto& store = DataStore::session();
    // Reads the store directly. Going through getList would parse the text again on a miss and
    // throw.
    EXPECT_EQ(store.GetData<JsonList<Spell>>(), nullptr);
    ASSERT_NE(store.GetData<JsonList<Ally>>(), nullptr);
    EXPECT_EQ(store.GetData<JsonList<Ally>>()->size(), 2u);
    EXPECT_EQ(store.GetData<JsonList<Champion>>()->size(), 1u);
    EXPECT_EQ(store.GetData<JsonList<Equipment>>()->size(), 2u);
    EXPECT_EQ(JsonCardsManager::getCardsAlly(), store.GetData<JsonList<Ally>>());
}

// With no abilities, the card type decides: spells and champions have description text, allies do
// not. Otherwise a description key counts unless the ability's name starts with "*". For
// consuming, the time of an attachable takes precedence over the ability's own: CONSUME with an
// attachable PLAY gives false.
TEST(CardAbilities, DescriptionTextAndConsumeFollowTheAbilities) {
    struct Case {
        const char* json;
        bool description;
        bool consume;
    };
    const Case cases[] = {
        {R"({"cardType": "SPELL"})", true, false},
        {R"({"cardType": "CHAMPION"})", true, false},
        {R"({"cardType": "ALLY"})", false, false},
        {R"({"abilities": [{"name": "*hidden", "descriptionKey": "d"}]})", false, false},
        {R"({"abilities": [{"descriptionKey": "d", "executionTime": "CONSUME"}]})", true, true},
        {R"({"abilities": [{"executionTime": "CONSUME", "attachable": {"time": "PLAY"}}]})", false,
         false},
        {R"({"abilities": [{"attachable": {"time": "CONSUME"}}]})", false, true},
    };
    for (const auto& c : cases) {
        // Every case is parsed as an Ally, so the answers must come from the card type in the
        // data, not from the class.
        const auto card = fromJsonText<std::shared_ptr<Ally>>(c.json);
        EXPECT_EQ(card->hasDescriptionText(), c.description) << c.json;
        EXPECT_EQ(card->hasConsume(), c.consume) << c.json;
    }
}

}  // namespace
}  // namespace qm
