/*
 * Surrounds each test with a known state and lets it watch what the code under test posts. SetUp
 * fills the content lists, builds a catalogue from those cards plus some loose items and hands it
 * to UserServices; TearDown puts the shared statics back before the base class cleans up. A
 * BusRecorder made inside a test listens from its construction to its destruction and keeps what
 * arrives in one list, so a test can compare the order of events as well as their names.
 */
#pragma once
// Test support for the user records: a small card content, an item catalogue over it, and clean
// session, managers and statics around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/content/card_test_support.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/notification_manager.h"
#include "core/services/text_lookup.h"
#include "core/user/user_champion.h"
#include "core/user/user_login_status.h"
#include "core/user/user_services.h"

namespace qm::testing {

// Records the named bus events and the resources channel, in order, while it lives.
class BusRecorder {
  public:
    // Adds one callback per name, so callbacks_[i] belongs to names_[i]; the destructor relies on
    // this pairing when it removes them.
    explicit BusRecorder(std::vector<std::string> names) : names_(std::move(names)) {
        auto* bus = NotificationManager::Instance();
        for (const auto& name : names_) {
            callbacks_.emplace_back([this, name] { events.push_back(name); });
            bus->addObserver(name, callbacks_.back());
        }
        resources_ = UserResourcesChanged([this](const UserResources& r) {
            // Resource changes go into the same list as the named events, under a fixed word, so
            // their order relative to each other is kept.
            events.push_back("resources");
            lastResources = &r;
        });
        bus->listenToUserResourcesChanges(resources_);
    }
    ~BusRecorder() {
        auto* bus = NotificationManager::Instance();
        for (std::size_t i = 0; i < names_.size(); ++i)
            bus->removeObserver(names_[i], callbacks_[i]);
        bus->stopListeningToUserResourcesChanges(resources_);
    }
    // The registered callbacks capture this, so a copy would hold callbacks that write into the
    // first recorder.
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    std::vector<std::string> events;
    // Address of the object last announced, not owned: read it only while that object lives. Null
    // until the first change.
    const UserResources* lastResources = nullptr;

  private:
    std::vector<std::string> names_;
    std::vector<NotificationCallback> callbacks_;
    UserResourcesChanged resources_;
};

class UserRecordsTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        resetUserState();
        setList("Lore",
                R"([{"idString": "l1", "name": "Shadow"}, {"idString": "l2", "name": "Order"},
                            {"idString": "l3", "name": "Chaos"}, {"idString": "ln", "name": "Neutral"}])");
        setList("Ally", R"([
            {"idString": "a1", "name": "Imp", "cardType": "ALLY", "itemType": "Card", "mana": 1,
             "loreSpheres": [{"lore": {"refId": "l1"}}]},
            {"idString": "a2", "name": "Ogre", "cardType": "ALLY", "itemType": "Card", "mana": 3, "deckLimit": 3,
             "loreSpheres": [{"lore": {"refId": "l3"}}]},
            {"idString": "a3", "name": "Wisp", "cardType": "ALLY", "itemType": "Card", "mana": 1,
             "loreSpheres": [{"lore": {"refId": "ln"}}]},
            {"idString": "a4", "name": "Ghost", "cardType": "ALLY", "itemType": "Card", "mana": 2,
             "excludeFromCollection": true, "loreSpheres": [{"lore": {"refId": "l1"}}]}])");
        setList("Spell",
                R"([{"idString": "s1", "name": "Zap", "cardType": "SPELL", "itemType": "Card",
                              "loreSpheres": [{"lore": {"refId": "l2"}}]}])");
        // c1 names pk_hero, which gets a catalogue item below, and pk_gone, which gets none, so a
        // test has a pack reference of either kind. c2 has no hero card or packs.
        setList("Champion", R"([{"idString": "c1", "name": "Warden", "nameKey": "champion_warden",
            "cardType": "CHAMPION", "itemType": "Champion",
            "heroCard": {"id": "a2"}, "heroPack1": {"id": "pk_hero"}, "heroPack2": {"id": "pk_gone"},
            "loreSpheres": [{"lore": {"refId": "l1"}}, {"lore": {"refId": "l2"}}]},
            {"idString": "c2", "name": "Seer", "cardType": "CHAMPION", "itemType": "Champion",
             "loreSpheres": [{"lore": {"refId": "l3"}}]}])");
        catalogue = std::make_shared<SimpleItemCatalogue>();
        addItem("res_gold", "Gold", ItemType::Resource);
        addItem("res_em", "Emeralds", ItemType::Resource);
        addItem("res_cr", "CraftingEssence", ItemType::Resource);
        addItem("pk_core", "Core Pack", ItemType::CardPack);
        addItem("pk_hero", "Warden Pack", ItemType::CardPack);
        addItem("cb_red", "Red Back", ItemType::CardBack);
        addItem("sk_gold", "Golden Warden", ItemType::Skin);
        // Looks the cards up in the lists set above, so it must follow them. A card added to the
        // JSON enters the catalogue only if its id is added here too.
        for (const char* id : {"a1", "a2", "a3", "a4", "s1", "c1", "c2"})
            catalogue->add(JsonCardsManager::getCard(id));
        UserServices::setItems(catalogue);
    }
    void TearDown() override {
        resetUserState();
        ContentTest::TearDown();
    }

    void addItem(const std::string& id, const std::string& name, ItemType type) {
        auto item = std::make_shared<Item>();
        item->idString = id;
        item->name = name;
        item->itemType = type;
        catalogue->add(item);
    }

    static std::shared_ptr<Champion> warden() { return JsonCardsManager::getChampion("c1"); }

    // Fixes the clock at a UTC moment (milliseconds).
    static void setClock(std::int64_t utcMs) {
        // The lambda holds its own copy of the moment, so time stands still until the clock is set
        // again.
        DateUtils::setClock([utcMs] { return utcMs; });
    }

    std::shared_ptr<SimpleItemCatalogue> catalogue;

  private:
    // Runs before and after each test. The defaults come first so that the card services are
    // installed on top of them. A further static that tests change belongs here, or its value
    // carries over into the next test.
    static void resetUserState() {
        UserServices::restoreDefaults();
        UserServices::installCardServices();
        ManagerCallLog::clear();
        ChampionAscension::reset();
        AccountHooks::serverFlags.clear();
        User::currentUserId = -1;
        User::currentUserLevel = 1;
        UserLoginStatus::clientServerTimeDifference = {};
        DateUtils::setClock({});
        TextLookup::setProvider({});
    }
};

}  // namespace qm::testing
