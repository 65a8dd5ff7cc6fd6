#pragma once
// Test support for the collection managers: the collection test's content and user records with
// the managers installed, a bare connector whose queue keeps the requests they send, and the
// manager state cleared around each test.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "collection/collection_hooks.h"
#include "collection/collection_managers.h"
#include "collection/model/cards_manager.h"
#include "collection/model/collection_test_fixture.h"
#include "collection/model/decks_manager.h"
#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "engine/log_capture.h"
#include "net/error_manager.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "platform/preference_store.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

// Answers "OK" to every frame of `written` from `answered` on that waits for a reply, as the
// server would ("<message>Result"), and moves `answered` past them.
void answerWritten(NodeConnector& connector, const std::vector<WSMessagePtr>& written,
                   std::size_t& answered);

class CollectionModelTest : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        clearManagers();
        CollectionManagers::install();
        connector.setMessageLevel(WSMessageLevel::USER);
        controller.setup(connector);
        WSController::setInstanceSource([this] { return &controller; });
        removed = NotificationCallback([this](const std::any&) { ++removedPosts; });
        NotificationManager::Instance()->addObserver(NotificationManager::REMOVED_CARDS_FROM_DECK,
                                                     removed);
        resourcesChanged = UserResourcesChanged([this](const UserResources& resources) {
            essenceSeen.push_back(resources.getCraftingEssence());
        });
        NotificationManager::Instance()->listenToUserResourcesChanges(resourcesChanged);
    }
    void TearDown() override {
        NotificationManager::Instance()->removeObserver(
            NotificationManager::REMOVED_CARDS_FROM_DECK, removed);
        NotificationManager::Instance()->stopListeningToUserResourcesChanges(resourcesChanged);
        WSController::setInstanceSource({});
        CollectionManagers::uninstall();
        clearManagers();
        CollectionTest::TearDown();
    }

    static void clearManagers() {
        CardsManager::restoreDefaults();
        DecksManager::restoreDefaults();
        CollectionHooks::restoreDefaults();
        ErrorManager::restoreDefaults();
        ChampionAscension::reset();
        UserPrefs::init("");
    }

    // Takes every queued request off the queue as the socket would, keeping its text.
    void flush() {
        for (const auto& msg : std::vector<WSMessagePtr>(connector.queued())) {
            connector.beforeSendMessage(msg);
            written.push_back(msg);
        }
    }
    // The inner backend frames sent so far: {"message": ..., fields...}, the body under "body",
    // "awaited" when it waits for a reply.
    std::vector<nlohmann::json> sentInner();
    std::vector<std::string> sentNames();
    // Answers "OK", as the backend does, every awaited request not answered yet.
    void answerAll() {
        flush();
        answerWritten(connector, written, answered);
    }
    void clearSent() {
        flush();
        written.clear();
        answered = 0;
    }

    static std::shared_ptr<UserDeck> deck(const std::string& id, const std::string& champion,
                                          const std::vector<std::pair<std::string, int>>& lines,
                                          const std::string& name = "Deck") {
        auto made = std::make_shared<UserDeck>(false, champion, id);
        made->setName(name);
        for (const auto& [card, copies] : lines)
            made->addCard(std::make_shared<UserDeckCard>(card, copies));
        return made;
    }
    static void setDecks(std::vector<std::shared_ptr<UserDeck>> decks) {
        DecksManager::updateDecks(std::make_shared<DecksManager::Decks>(std::move(decks)));
    }
    static void setUser(const std::string& id) {
        auto inventory = DataStore::session().GetData<UserInventory>();
        if (!inventory) {
            inventory = std::make_shared<UserInventory>();
            DataStore::session().UpdateOrAddData(inventory);
        }
        inventory->user = id;
    }
    static void setEssence(int essence) {
        auto resources = std::make_shared<UserResources>();
        resources->resources["CraftingEssence"] = essence;
        DataStore::session().UpdateOrAddData(resources);
    }
    static platform::MemoryPreferenceStore& prefs() {
        return static_cast<platform::MemoryPreferenceStore&>(platform::PreferenceStore::instance());
    }

    NodeConnector connector;
    WSController controller;
    std::vector<WSMessagePtr> written;
    std::size_t answered = 0;
    engine::LogCapture log;
    int removedPosts = 0;
    std::vector<int> essenceSeen;

  private:
    NotificationCallback removed;
    UserResourcesChanged resourcesChanged;
};

}  // namespace qm::testing
