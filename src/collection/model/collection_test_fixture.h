/*
 * Builds a small content world for tests out of JSON text: card specs become JSON records, are
 * served as lists through setList, and are read back as Card objects by id. Ownership goes into
 * the session data instead, through the collection service and the user inventory. SetUp and
 * TearDown both run the same reset, so a test neither inherits state from the one before nor
 * leaves its own behind. A derived fixture calls this SetUp before its own steps, because the
 * reset would drop any service or text lookup installed earlier.
 */
#pragma once
// Test support for the collection model: the seven realms, cards made from a few fields, the
// user's collection and champions, and clean services, texts and random source around each test.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collection/model/card_filter_name.h"
#include "core/content/card_test_support.h"
#include "core/content/content_text.h"
#include "core/content/json_cards_manager.h"
#include "core/services/data_store.h"
#include "core/text/text_manager.h"
#include "core/user/card_count.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/random.h"
#include "platform/preference_store.h"

namespace qm::testing {

// A card as the content gives it; the fields left out keep their record defaults.
struct CardSpec {
    // Also the stem of the name key: id "zed" gives the nameKey "zed_name", which is the key to
    // pass to setTexts.
    std::string id = {};
    std::string name = {};
    int mana = 1;
    std::string type = "ALLY";
    std::string realm = "Order";   // a realm name, "" for no sphere, or any text for an unknown
    std::string realm2 = {};       // a second sphere
    std::string rarity = "COMMON";
    std::string spec = {};         // type line
    std::string abilities = "[]";  // JSON list
    int health = 1;
    int strength = 1;
    std::string extra = {};  // more JSON fields, each followed by a comma
};

class CollectionTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // setInstance hands back the store it replaces. Holding it here keeps it alive until
        // TearDown puts it back.
        previousStore_ = platform::PreferenceStore::setInstance(
            std::make_unique<platform::MemoryPreferenceStore>());
        resetState();
        setList("Lore", R"([{"idString": "lore_order", "name": "Order"},
            {"idString": "lore_chaos", "name": "Chaos"}, {"idString": "lore_nature", "name": "Nature"},
            {"idString": "lore_myth", "name": "Myth"}, {"idString": "lore_light", "name": "Light"},
            {"idString": "lore_shadow", "name": "Shadow"},
            {"idString": "lore_neutral", "name": "Neutral"}])");
        setList("ChampionAscension", R"([{"idString": "asc1", "level": 1, "equipments": 1},
            {"idString": "asc2", "level": 2, "equipments": 2}])");
    }
    void TearDown() override {
        // The reset runs while the in-memory store is still installed, so whatever it may write to
        // preferences does not reach the restored store.
        resetState();
        platform::PreferenceStore::setInstance(std::move(previousStore_));
        ContentTest::TearDown();
    }

    // Lowercases the name to match the ids of the Lore list: "Shadow" gives "lore_shadow". A name
    // outside the seven still gives an id, but one with no row behind it.
    static std::string realmId(const std::string& name) {
        std::string lower;
        for (char c : name)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return "lore_" + lower;
    }

    // The fields are pasted in without escaping, so a quote or backslash in one of them would
    // break the JSON. An empty realm adds no sphere; "Order" with "Chaos" gives two references and
    // the names "Order,Chaos".
    static std::string cardJson(const CardSpec& c) {
        std::string spheres;
        std::string names = c.realm;
        for (const auto* realm : {&c.realm, &c.realm2})
            if (!realm->empty())
                spheres += std::string(spheres.empty() ? "" : ", ") + R"({"lore": {"refId": ")" +
                           realmId(*realm) + R"("}})";
        if (!c.realm2.empty())
            names += "," + c.realm2;
        // The extra fields come straight after the brace, which is why each must end in a comma;
        // an empty text still leaves valid JSON.
        return "{" + c.extra + R"("idString": ")" + c.id + R"(", "name": ")" + c.name +
               R"(", "nameKey": ")" + c.id + R"(_name", "cardType": ")" + c.type +
               R"(", "itemType": "Card", "mana": )" + std::to_string(c.mana) + R"(, "rarity": ")" +
               c.rarity + R"(", "specification": ")" + c.spec + R"(", "loreSphereNames": ")" +
               names + R"(", "loreSpheres": [)" + spheres + R"(], "abilities": )" + c.abilities +
               R"(, "health": )" + std::to_string(c.health) + R"(, "strength": )" +
               std::to_string(c.strength) + "}";
    }

    // Serves the cards as the Ally, Spell and Champion lists (by their type).
    void setCards(const std::vector<CardSpec>& cards) {
        std::string allies, spells, champions;
        for (const auto& c : cards) {
            // A type other than "SPELL" or "CHAMPION" lands in the Ally list, an unknown one
            // included.
            std::string& list = c.type == "SPELL" ? spells : c.type == "CHAMPION" ? champions : allies;
            list += (list.empty() ? "" : ",") + cardJson(c);
        }
        // All three lists are written on each call, a type without cards as "[]", so no card of an
        // earlier call stays behind in one of them.
        setList("Ally", "[" + allies + "]");
        setList("Spell", "[" + spells + "]");
        setList("Champion", "[" + champions + "]");
    }

    static std::shared_ptr<Card> card(const std::string& id) { return JsonCardsManager::getCard(id); }

    // The user's whole collection: {id, copies, glimmer copies, viewed}.
    struct Owned {
        std::string id = {};
        // 0 keeps the card listed without a copy, which stands for a card obtained once and no
        // longer held; a card left out altogether was never owned.
        int amount = 1;
        int glimmer = 0;
        bool viewed = true;
    };
    static void setCollection(const std::vector<Owned>& owned) {
        auto collection = std::make_shared<UserCollection>();
        for (const auto& o : owned) {
            auto entry = std::make_shared<UserCardInfo>(o.id, o.amount);
            entry->glimmerAmount = o.glimmer;
            entry->viewed = o.viewed;
            collection->cards.push_back(entry);
        }
        UserServices::collection().updateCollection(collection);
    }

    // Adds to the inventory already in the session, so a user id set on it stays. A second call
    // with the same id appends another entry and does not change the first.
    static void ownChampion(const std::string& id, int level) {
        auto inventory = DataStore::session().GetData<UserInventory>();
        if (!inventory) {
            inventory = std::make_shared<UserInventory>();
            DataStore::session().UpdateOrAddData(inventory);
        }
        auto owned = std::make_shared<UserChampion>();
        owned->championReference = std::make_shared<CardReference>(id);
        owned->level = level;
        inventory->userChampions.push_back(owned);
    }

    // Card texts: "<key>" reads as the text given here, any other key as itself.
    static void setTexts(std::map<std::string, std::string> texts) {
        // The map is captured by value because the lookup outlives this call. Text arguments are
        // ignored, so a test that checks them installs its own lookup.
        ContentText::setLookup([texts](std::string_view key, const std::vector<std::string>&) {
            const auto it = texts.find(std::string(key));
            return it == texts.end() ? std::string(key) : it->second;
        });
    }

  private:
    static void resetState() {
        // Defaults come first and the card services go on top; the other way round the defaults
        // would undo the installation.
        UserServices::restoreDefaults();
        UserServices::installCardServices();
        ContentText::setLookup({});
        TextManager::setLanguage(Languages::English);
        CardFilterName::resetWordsDictionary();
        engine::Random::seed(engine::RandomSource::kDefaultSeed);
    }

    std::unique_ptr<platform::PreferenceStore> previousStore_;
};

}  // namespace qm::testing
