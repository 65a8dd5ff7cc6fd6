/*
 * Gives every collection test the same starting point: SetUp resets static state, serves the JSON
 * tables from a source held in memory and registers the templates. The setters then write card
 * tables through setList, and user data into the session store, the collection service or
 * DecksManager. openCollection shows the screen, and book, deckList and pageCards look it up
 * afresh on each call instead of keeping pointers. Since much of this state is static and outlives
 * a test, clearState runs in both SetUp and TearDown.
 */
#pragma once
// Test support for the collection screen: the views' test world (menus, popups, our registry
// loader) with the card factory and the collection's templates, content served from memory
// (the seven realms, rarity rows, craft costs, cards by a few fields), the collection managers
// installed, and a bare connector whose queue keeps the frames the screen sends. The main menu
// is a plain view of our own; open() goes to MAIN first, then to COLLECTION.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "collection/collection_hooks.h"
#include "collection/collection_managers.h"
#include "collection/model/collection_model_fixture.h"
#include "collection/model/cards_manager.h"
#include "collection/model/decks_manager.h"
#include "collection/view/card_on_book_ui.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_controller.h"
#include "collection/view/collection_templates.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_editor/card_deck_rollover.h"
#include "collection/view/edit_bar_ui.h"
#include "collection/view/edit_deck_ui.h"
#include "collection/view/edit_decks_ui.h"
#include "collection/view/navigation_book.h"
#include "core/content/card_services.h"
#include "core/content/content_text.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/text/text_manager.h"
#include "core/text/text_resources.h"
#include "core/text/text_test_fixture.h"
#include "core/user/card_count.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "shell/toast_text.h"
#include "shell/view_test_fixture.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/card_view_templates.h"

namespace qm::testing {

// One card row for setCards. The defaults give a common Order ally of mana 1, so a test names just
// the fields it cares about; designated initialisers must keep the order of declaration. SetUp
// serves rarity rows for COMMON, RARE and SOUL_RARITY, so a card of another rarity has no row
// there unless the test replaces the lists.
struct BookCard {
    std::string id;
    int mana = 1;
    std::string realm = "Order";
    std::string rarity = "COMMON";
    std::string type = "ALLY";
    int deckLimit = 0;  // 0 leaves the key out
};

// One entry of the user's collection, matched to a card by id alone. setCollection does not check
// that the id is in the card tables.
struct OwnedCard {
    std::string id;
    int amount = 1;
    bool viewed = true;
};

class CollectionViewTest : public ViewTest {
  protected:
    // Runs in a fixed order: the entry source is set before the lists are filled, and the
    // templates are registered before useRegistryTemplates. The setters that write lists need
    // entries_, which is null until this has run.
    void SetUp() override {
        ViewTest::SetUp();
        entries_ = std::make_shared<JsonTableSource>();
        JsonTools::resetForTests();
        JsonCardsManager::clearCachedJsons();
        JsonTools::setEntrySource(entries_);
        // Comes before the two installs below, because it puts the user and card services back to
        // their defaults and would otherwise reset what they set up.
        clearState();
        UserServices::installCardServices();
        CollectionManagers::install();
        // Each idString is "lore_" plus the realm's name in lower case. cardJson builds its refId
        // the same way, so a new realm here must follow that pattern for its cards to find it.
        setList("Lore", R"([{"idString": "lore_order", "name": "Order"},
            {"idString": "lore_chaos", "name": "Chaos"}, {"idString": "lore_nature", "name": "Nature"},
            {"idString": "lore_myth", "name": "Myth"}, {"idString": "lore_light", "name": "Light"},
            {"idString": "lore_shadow", "name": "Shadow"},
            {"idString": "lore_neutral", "name": "Neutral"}])");
        setList("Rarity",
                R"([{"idString": "r_common", "order": 0, "starsAmount": 1, "rarity": "COMMON"},
            {"idString": "r_rare", "order": 2, "starsAmount": 3, "rarity": "RARE"},
            {"idString": "r_soul", "order": 7, "starsAmount": 0, "rarity": "SOUL_RARITY"}])");
        // Just fusion level 1 has costs. A common costs 40 and breaks for 5, so eight broken
        // commons pay for one; a rare costs 400 and breaks for 50, the same ratio. The soul row
        // repeats the common figures.
        setList("FusionCost", R"([
            {"idString": "f_common", "rarity": "COMMON", "fusionLevel": "1",
             "cost": {"price": 40, "type": "CraftingEssence"}, "breakReward": {"price": 5, "type": "CraftingEssence"}},
            {"idString": "f_rare", "rarity": "RARE", "fusionLevel": "1",
             "cost": {"price": 400, "type": "CraftingEssence"}, "breakReward": {"price": 50, "type": "CraftingEssence"}},
            {"idString": "f_soul", "rarity": "SOUL_RARITY", "fusionLevel": "1",
             "cost": {"price": 40, "type": "CraftingEssence"}, "breakReward": {"price": 5, "type": "CraftingEssence"}}])");
        connector.setMessageLevel(WSMessageLevel::USER);
        controller.setup(connector);
        // The lambda captures this fixture, so the source must be cleared before the fixture dies;
        // TearDown does that.
        WSController::setInstanceSource([this] { return &controller; });
        registerCardViewTemplates();
        registerCollectionTemplates();
        if (engine::GameObject* made = world.engine.instantiate("CardFactory"))
            factory = made->getComponent<CardFactory>();
        // A fatal assertion returns from SetUp at once: the two registrations below are skipped
        // and the test body does not run. TearDown still runs, so it has to cope with a setup that
        // stopped here.
        ASSERT_NE(factory, nullptr);
        registerView("Main Menu View");
        useRegistryTemplates();
    }
    void TearDown() override {
        // The base teardown goes first, while the managers, services and controller source are
        // still installed for whatever it runs.
        ViewTest::TearDown();
        // The folder exists only if the test called setTexts. The text classes are detached from
        // it before it is deleted, and the error_code overload keeps a failed delete from throwing
        // out of the teardown.
        if (!textFolder_.empty()) {
            TextResources::setFolder({});
            TextManager::reset();
            std::error_code ec;
            std::filesystem::remove_all(textFolder_, ec);
        }
        WSController::setInstanceSource({});
        CollectionManagers::uninstall();
        clearState();
        JsonTools::resetForTests();
        JsonCardsManager::clearCachedJsons();
    }
    // Resets statics that would carry over from one test to the next, among them the deck list's
    // start mode and the pending delete. A new static in the screen's code that tests can change
    // belongs here too.
    static void clearState() {
        UserServices::restoreDefaults();
        CardsManager::restoreDefaults();
        DecksManager::restoreDefaults();
        CollectionHooks::restoreDefaults();
        CollectionViewHooks::restoreDefaults();
        CardServices::restoreDefaults();
        ContentText::setLookup({});
        EditBarsUI::startMode = EditBarsUI::Mode::Decks;
        EditDeckUI::_cantQuit = true;
        DeckUI::_showingDeckToDelete = {};
        NavigationBook::instance = {};
        // Lies far in the past, so a test whose clock starts near 0 sees about 1e9 since the last
        // zoom out rather than a recent one.
        CardDeckRollover::_timeLasZoomOut = -1.0e9;
    }

    // Replaces the whole table of that name. The source is shared with JsonTools, so the write
    // goes to the same object that was registered in SetUp.
    void setList(const std::string& name, const std::string& text) { entries_->texts[name] = text; }
    void setTexts(const std::map<std::string, std::string>& texts) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qm-collection-XXXXXX").string();
        // The folder is made on the first call and reused by later ones in the same test. mkdtemp
        // writes the final name over the six X's, hence the writable string.
        if (textFolder_.empty())
            textFolder_ = ::mkdtemp(pattern.data());
        loadEnglishTable(textFolder_, texts);
    }
    // Builds the row by plain joining without escaping, so the fields must hold no quotes or
    // backslashes. For id "Or10" in realm "Order" it gives nameKey "Or10_name", refId "lore_order"
    // and image "ally_Or10.png"; the "ally_" prefix is used for spells and champions as well.
    static std::string cardJson(const BookCard& c) {
        std::string lower;
        for (char ch : c.realm)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return R"({"idString": ")" + c.id + R"(", "name": ")" + c.id + R"(", "nameKey": ")" + c.id +
               R"(_name", "cardType": ")" + c.type + R"(", "itemType": "Card", "mana": )" +
               std::to_string(c.mana) +
               (c.deckLimit ? R"(, "deckLimit": )" + std::to_string(c.deckLimit) : std::string{}) +
               R"(, "rarity": ")" + c.rarity + R"(", "loreSphereNames": ")" + c.realm +
               R"(", "loreSpheres": [{"lore": {"refId": "lore_)" + lower +
               R"("}}], "health": 1, "strength": 1, "_image": "ally_)" + c.id + R"(.png"})";
    }
    // Rewrites all three tables on each call, so cards from an earlier call are gone and a kind
    // with no cards becomes "[]". A type other than SPELL or CHAMPION lands among the allies.
    void setCards(const std::vector<BookCard>& cards) {
        std::string allies, spells, champions;
        for (const auto& c : cards) {
            std::string& list = c.type == "SPELL"      ? spells
                                : c.type == "CHAMPION" ? champions
                                                       : allies;
            list += (list.empty() ? "" : ",") + cardJson(c);
        }
        setList("Ally", "[" + allies + "]");
        setList("Spell", "[" + spells + "]");
        setList("Champion", "[" + champions + "]");
    }
    // `count` Order cards "o0".. and so on for each realm named.
    void setRealmCards(const std::vector<std::pair<std::string, int>>& realms) {
        // Ids are the realm's first two letters plus a number from 10: {"Order", 3} gives Or10,
        // Or11 and Or12. Starting at 10 keeps text order equal to number order for up to 90 cards
        // per realm; the 91st would be Or100, which sorts before Or11.
        std::vector<BookCard> cards;
        for (const auto& [realm, count] : realms)
            for (int i = 0; i < count; ++i)
                cards.push_back(
                    {.id = realm.substr(0, 2) + std::to_string(10 + i), .realm = realm});
        setCards(cards);
    }
    // Hands over a newly built collection holding just these entries, in the order given. An id
    // listed twice yields two entries, as nothing is merged.
    static void setCollection(const std::vector<OwnedCard>& owned) {
        auto collection = std::make_shared<UserCollection>();
        for (const auto& o : owned) {
            auto entry = std::make_shared<UserCardInfo>(o.id, o.amount);
            entry->viewed = o.viewed;
            collection->cards.push_back(entry);
        }
        UserServices::collection().updateCollection(collection);
    }
    static void setEssence(int essence) {
        auto resources = std::make_shared<UserResources>();
        resources->resources["CraftingEssence"] = essence;
        DataStore::session().UpdateOrAddData(resources);
    }
    // Creates the inventory on first use and stores it in the session, so later calls reach the
    // same object. The local pointer ends with the call; the reference is good only while the
    // session keeps that inventory.
    static UserInventory& inventory() {
        auto held = DataStore::session().GetData<UserInventory>();
        if (!held) {
            held = std::make_shared<UserInventory>();
            DataStore::session().UpdateOrAddData(held);
        }
        return *held;
    }
    // Appends at level 1 and does not look for duplicates: two calls with one id leave two
    // entries.
    static void ownChampion(const std::string& id) {
        auto owned = std::make_shared<UserChampion>();
        owned->championReference = std::make_shared<CardReference>(id);
        owned->level = 1;
        inventory().userChampions.push_back(owned);
    }
    // The cards are one "filler" entry carrying the whole number, not separate entries; zero or
    // less leaves the deck without any. The deck is only built here and reaches the user's decks
    // through setDecks.
    static std::shared_ptr<UserDeck> deck(const std::string& id, const std::string& champion,
                                          const std::string& name, int cards) {
        auto made = std::make_shared<UserDeck>(false, champion, id);
        made->setName(name);
        if (cards > 0)
            made->addCard(std::make_shared<UserDeckCard>("filler", cards));
        return made;
    }
    static void setDecks(std::vector<std::shared_ptr<UserDeck>> decks) {
        DecksManager::updateDecks(std::make_shared<DecksManager::Decks>(std::move(decks)));
    }

    // MAIN, then COLLECTION, both through the view manager; the screen's controller.
    CollectionController* openCollection(int settleFrames = 3) {
        open(ViewType::MAIN);
        engine::GameObject* view = open(ViewType::COLLECTION, false, settleFrames);
        return view ? view->getComponent<CollectionController>() : nullptr;
    }
    // Null while the collection has no view object. The view's definition must already be
    // registered, since the result of find is used unchecked.
    CardsBookUI* book() {
        auto* view = DefineViews::find(ViewType::COLLECTION)->getView();
        return view ? view->getComponentInChildren<CardsBookUI>(true) : nullptr;
    }
    EditDecksUI* deckList() {
        auto* view = DefineViews::find(ViewType::COLLECTION)->getView();
        return view ? view->getComponentInChildren<EditDecksUI>(true) : nullptr;
    }
    // The names of the cards on the page, in page order.
    std::vector<std::string> pageCards() {
        // Slots whose view is gone or has no card data are skipped, so the list can be shorter
        // than the page and an index in it need not be the slot's. Without a book it is empty.
        std::vector<std::string> out;
        if (CardsBookUI* b = book())
            for (const auto& ref : b->currentCardsUI)
                if (auto* view = ref.get(); view && view->cardDataInfo)
                    out.push_back(view->cardDataInfo->idString);
        return out;
    }
    // Takes the queued frames off the queue; the contents of every frame sent so far.
    std::vector<nlohmann::json> sent();

    // Answers "OK", as the server does, every awaited request not answered yet.
    void answerAll();

    // The sent frames' contents whose "message" is `name`.
    std::vector<nlohmann::json> sentNamed(const std::string& name);

    // How often a toast of that text showed (or waits to show).
    static std::size_t toasts(const std::string& text) {
        // Counts exact matches in both places: toasts already recorded as events and those still
        // queued.
        std::size_t n = 0;
        for (const auto& e : engine::Recorder::current().eventsNamed("toast"))
            n += e.payload == text;
        for (const auto& queued : ToastText::queue())
            n += queued == text;
        return n;
    }

    // Declared before the controller that is set up with it; members are destroyed in reverse
    // order, so the connector outlives the controller.
    NodeConnector connector;
    WSController controller;
    std::vector<WSMessagePtr> written;
    // Not owned: it points to a component of an object made in the test world, and stays null if
    // SetUp could not make one.
    CardFactory* factory = nullptr;

  private:
    // Starts at zero for each test, because gtest builds a new fixture object every time.
    std::size_t answered_ = 0;
    std::shared_ptr<JsonTableSource> entries_;
    std::filesystem::path textFolder_;
};

}  // namespace qm::testing
