/*
 * Tests the deck manager against real preferences held in memory, the session store and a small
 * card set with two champions. Each test fills the deck list, drives the static calls and checks
 * the list, the stored keys or the session's battle. Several run a table of cases in one body; as
 * the manager's state is static, they reset what the previous case left behind. The last test
 * starts from the card collection instead and follows a lost copy into the decks.
 */
#include "collection/model/decks_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_info.h"
#include "collection/model/collection_model_fixture.h"
#include "collection/model/deck_for_edit.h"
#include "engine/test_support.h"
#include "net/error_manager.h"

namespace qm {
namespace {

// Gives each test the same cards, translated names and user. The user id 77 is the one that
// appears in the preference keys the tests read and write.
class DecksManagerTest : public testing::CollectionModelTest {
  protected:
    void SetUp() override {
        CollectionModelTest::SetUp();
        setCards({{.id = "a", .name = "Alpha", .mana = 1, .realm = "Shadow"},
                  {.id = "b", .name = "Beta", .mana = 2, .realm = "Shadow"},
                  {.id = "zed", .name = "Zed", .type = "CHAMPION", .realm = "Shadow"},
                  {.id = "amy", .name = "Amy", .type = "CHAMPION", .realm = "Order"}});
        // Translated champion names sort the other way round from their record names.
        setTexts({{"zed_name", "Abel"}, {"amy_name", "Zora"}});
        setUser("77");
    }

    // Turns a list into its ids in list order, so that an order can be compared in one
    // expectation. A null entry shows up as "none" instead of crashing the test.
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<UserDeck>>& decks) {
        std::vector<std::string> out;
        for (const auto& d : decks)
            out.push_back(d ? d->idString : "none");
        return out;
    }
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<DeckForEdit>>& decks) {
        std::vector<std::string> out;
        for (const auto& d : decks)
            out.push_back(d->idDeck());
        return out;
    }
    // Lets a missing deck be compared as the text "none", the word the case tables use for no
    // selection.
    static std::string id(const std::shared_ptr<UserDeck>& deck) {
        return deck ? deck->idString : "none";
    }
};

TEST_F(DecksManagerTest, SelectionsAndSortModesAreSavedAtOnceUnderTheUsersKeys) {
    // The environment name becomes the suffix _DEV on the stored keys below.
    UserPrefs::init("DEV");
    setDecks({deck("d1", "zed", {}), deck("d2", "amy", {})});
    // Counting starts after the setup, so saves made there do not matter.
    const int saves = prefs().saveCount();
    DecksManager::selectedDeck("d2");
    EXPECT_EQ(prefs().saveCount(), saves + 1);
    DecksManager::selectedDeckSolo("d1");
    DecksManager::setSortScreen(DecksManager::VIEW_COLLECTION);
    DecksManager::selectSortMode(SortDeckBy::Chronologically);
    // View type 0 is not the collection screen, so the next mode goes to the Default list.
    DecksManager::setSortScreen(0);
    DecksManager::selectSortMode(SortDeckBy::Champion);
    // Two selections and two sort modes make four saves; changing the screen saves nothing.
    EXPECT_EQ(prefs().saveCount(), saves + 4);
    using Value = platform::MemoryPreferenceStore::Value;
    const std::map<std::string, Value, std::less<>> expected{
        {"selected_deck_id 77_DEV", std::string("d2")},
        {"selected_deck_id_Solo 77_DEV", std::string("d1")},
        {"DeckSort 77 Collection_DEV", std::string("Chronologically")},
        {"DeckSort 77 Default_DEV", std::string("Champion")}};
    auto stored = prefs().values();
    // Keeps just the deck keys. The comparison is on the whole map, so an extra key with one of
    // these prefixes would fail it as well.
    std::erase_if(stored, [](const auto& entry) {
        return !entry.first.starts_with("selected_deck") && !entry.first.starts_with("DeckSort");
    });
    EXPECT_EQ(stored, expected);

    // A new run finds them again.
    DecksManager::restoreDefaults();
    // The decks have to be set again because restoreDefaults() dropped the list; with an empty one
    // both selections would be null whatever the preferences hold.
    setDecks({deck("d1", "zed", {}), deck("d2", "amy", {})});
    EXPECT_EQ(id(DecksManager::getSelectedDeck()), "d2");
    EXPECT_EQ(id(DecksManager::getSelectedSoloDeck()), "d1");
    // restoreDefaults() put the screen back to Default, so this reads the mode saved second.
    EXPECT_EQ(DecksManager::getSortMode(), SortDeckBy::Champion);
    DecksManager::setSortScreen(DecksManager::VIEW_COLLECTION);
    EXPECT_EQ(DecksManager::getSortMode(), SortDeckBy::Chronologically);
}

// Each case stores one id for both kinds of battle, which makes the difference between the two
// fallbacks visible: "gone" gives d1 for ordinary battles and no deck for the solo arena.
TEST_F(DecksManagerTest, StoredSelectionsFallBackDifferentlyForOrdinaryAndSoloBattles) {
    struct Case {
        const char* name = "";
        std::vector<std::string> decks = {};
        std::string stored = {};  // both selections
        std::string selected = {};
        std::string solo = {};
    };
    const Case cases[] = {
        {.name = "a known id", .decks = {"d1", "d2"}, .stored = "d2", .selected = "d2",
         .solo = "d2"},
        {.name = "an unknown id: the first deck, for the solo arena none", .decks = {"d1", "d2"},
         .stored = "gone", .selected = "d1", .solo = "none"},
        {.name = "nothing stored: the first deck", .decks = {"d1", "d2"}, .stored = "",
         .selected = "d1", .solo = "d1"},
        {.name = "no decks", .decks = {}, .stored = "d1", .selected = "none", .solo = "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        // An empty text means that the keys are left out altogether, as for a user who has not
        // selected a deck.
        if (!c.stored.empty()) {
            UserPrefs::SetString("selected_deck_id 77", c.stored);
            UserPrefs::SetString("selected_deck_id_Solo 77", c.stored);
        }
        std::vector<std::shared_ptr<UserDeck>> decks;
        for (const auto& d : c.decks)
            decks.push_back(deck(d, "zed", {}));
        setDecks(decks);
        // Without this the ids read in the previous case would stay, since the loaders fill in
        // empty ids only.
        DecksManager::reset();
        EXPECT_EQ(id(DecksManager::getSelectedDeck()), c.selected);
        EXPECT_EQ(id(DecksManager::getSelectedSoloDeck()), c.solo);
        const auto forEdit = DecksManager::getSelectedDeckForEdit();
        EXPECT_EQ(forEdit ? forEdit->idDeck() : "none", c.selected);
        // Compares pointers, so a wrapper around an equal copy would fail.
        EXPECT_EQ(forEdit ? forEdit->getDeck() : nullptr, DecksManager::getSelectedDeck())
            << "the stored deck itself, not a copy";
    }
}

TEST_F(DecksManagerTest, SortTextsAreReadCaseSensitivelyAndEachListKeepsItsOwnMode) {
    struct Case {
        const char* stored = "";
        SortDeckBy mode = SortDeckBy::Alphabetically;
    };
    // "1" is the number of Champion, yet it counts as unknown because the text is matched against
    // names.
    const Case cases[] = {{"Champion", SortDeckBy::Champion},
                          {"Chronologically", SortDeckBy::Chronologically},
                          {"champion", SortDeckBy::Alphabetically},
                          {"1", SortDeckBy::Alphabetically},
                          {"", SortDeckBy::Alphabetically}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Sort modes survive reset(), so each case needs the full clearing to have its text read.
        DecksManager::restoreDefaults();
        prefs().DeleteAll();
        UserPrefs::SetString("DeckSort 77 Collection", c.stored);
        DecksManager::setSortScreen(DecksManager::VIEW_COLLECTION);
        EXPECT_EQ(DecksManager::getSortMode(), c.mode);
        // 70 is not the collection view, so this selects the Default list, for which nothing is
        // stored.
        DecksManager::setSortScreen(70);
        EXPECT_EQ(DecksManager::getSortMode(), SortDeckBy::Alphabetically)
            << "the pre-battle list keeps its own mode";
    }
    // Once read, a mode stays for the run: reset reads only the selections again.
    UserPrefs::SetString("DeckSort 77 Default", "Champion");
    DecksManager::reset();
    EXPECT_EQ(DecksManager::getSortMode(), SortDeckBy::Alphabetically);
}

TEST_F(DecksManagerTest, DeckListsSortByNameChampionOrDate) {
    // Builds a deck without cards, with just the champion, name and date that the three sort modes
    // look at.
    auto mk = [](const std::string& id, const std::string& champion, const std::string& name,
                 std::int64_t date) {
        auto d = deck(id, champion, {}, name);
        d->date = date;
        return d;
    };
    struct Case {
        const char* name = "";
        SortDeckBy mode = SortDeckBy::Alphabetically;
        std::vector<std::string> order = {};
    };
    // Abel (zed) before Zora (amy); equal keys keep the list's order.
    const Case cases[] = {
        {.name = "lower-cased names, ordinal", .mode = SortDeckBy::Alphabetically,
         .order = {"d3", "d1", "d4", "d2"}},
        {.name = "translated champion, then name", .mode = SortDeckBy::Champion,
         .order = {"d3", "d4", "d1", "d2"}},
        {.name = "newest first", .mode = SortDeckBy::Chronologically,
         .order = {"d4", "d2", "d1", "d3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDecks({mk("d1", "amy", "beta", 20), mk("d2", "amy", "zeta", 30),
                  mk("d3", "zed", "Alpha", 10), mk("d4", "zed", "Gamma", 40)});
        // The screen is still Default, the one whose mode getDecksForEdit() applies.
        DecksManager::selectSortMode(c.mode);
        EXPECT_EQ(ids(DecksManager::getDecksForEdit()), c.order);
    }
}

TEST_F(DecksManagerTest, UpdatesAddsAndRemovalsKeepTheListAndTheSessionInStep) {
    // A null list has to leave the getters usable: the list is empty, not missing.
    DecksManager::updateDecks(nullptr);
    EXPECT_TRUE(DecksManager::getDecks().empty());
    EXPECT_EQ(DataStore::session().GetData<DecksManager::Decks>(), nullptr);
    EXPECT_TRUE(DecksManager::getDecksForEdit().empty());

    // As the server sends them: names in Base64, decoded once.
    auto wire = [](const std::string& id, const std::string& champion, const std::string& name) {
        auto d = std::make_shared<UserDeck>();
        d->idString = id;
        d->championId = champion;
        d->name = name;
        return d;
    };
    auto list = std::make_shared<DecksManager::Decks>(
        DecksManager::Decks{wire("d1", "zed", "TXkgRGVjaw=="), wire("d2", "amy", "n0t b@se64!")});
    DecksManager::updateDecks(list);
    DecksManager::decodeNames();  // once per deck: a second call changes nothing
    // The session holds the very list that was passed in, not a copy.
    EXPECT_EQ(DataStore::session().GetData<DecksManager::Decks>(), list);
    EXPECT_EQ(DecksManager::getDeck("d1")->name, "My Deck");
    EXPECT_EQ(DecksManager::getDeck("d2")->name, "n0t b@se64!") << "not Base64: kept as it came";

    // Reuses the id d1 with another champion. The old object is taken out and the new one goes
    // last, so the order becomes d2, d1 and both decks now belong to amy.
    auto replacement = deck("d1", "amy", {});
    DecksManager::addDeck(replacement);
    EXPECT_EQ(ids(DecksManager::getDecks()), (std::vector<std::string>{"d2", "d1"}));
    EXPECT_EQ(DecksManager::getDeck("d1"), replacement) << "the new object, last";
    EXPECT_EQ(ids(DecksManager::getDecksChampion("amy")), (std::vector<std::string>{"d2", "d1"}));

    // An unknown id changes nothing; the check on the list below would show a deck lost by
    // mistake.
    DecksManager::removeDeck("nope");
    DecksManager::removeDeck("d2");
    EXPECT_EQ(ids(DecksManager::getDecks()), (std::vector<std::string>{"d1"}));
    EXPECT_EQ(DecksManager::getDeck("d2"), nullptr);
    EXPECT_EQ(DecksManager::getDeck(""), nullptr);
}

// Needs a running engine with the error manager as a component, because the error is raised in a
// frame and not by addDeck() itself.
TEST_F(DecksManagerTest, ADeckWithoutIdIsRefusedThroughTheErrorManagerOnItsNextFrame) {
    engine::testing::TestWorld world;
    auto* object = world.engine.createObject("ErrorManager");
    object->addComponent<ErrorManager>();
    world.engine.frame();
    setDecks({deck("d1", "zed", {})});
    // Empties the log so that the checks below see just what addDeck() and the following frame
    // write.
    log.clear();
    DecksManager::addDeck(deck("", "zed", {}));
    EXPECT_EQ(ids(DecksManager::getDecks()), (std::vector<std::string>{"d1"}));
    EXPECT_FALSE(log.contains("Error adding deck with empty id")) << "not before the next frame";
    world.engine.frame();
    EXPECT_TRUE(log.contains("Error adding deck with empty id"));
}

TEST_F(DecksManagerTest, SelectingADeckGivesThePendingBattleItsChampion) {
    // Both champions must be owned for the lookup by champion id to find a record to hand to the
    // battle.
    ownChampion("zed", 3);
    ownChampion("amy", 1);
    setDecks({deck("d1", "zed", {}), deck("d2", "amy", {})});
    DecksManager::selectedDeck("d1");  // no battle pending: nothing to change
    // The test keeps a pointer to the object the session holds, so it sees the champion change in
    // place.
    auto battle = std::make_shared<BattleInfo>();
    DataStore::session().UpdateOrAddData(battle);
    DecksManager::selectedDeck("d2");
    ASSERT_NE(battle->userChampion, nullptr);
    EXPECT_EQ(battle->userChampion->id(), "amy");
    DecksManager::selectedDeck("d1");
    EXPECT_EQ(battle->userChampion->id(), "zed");
}

// The tutorial champion comes from a hook. While the hook gives no champion there is no tutorial
// deck, though amy has two decks in the list.
TEST_F(DecksManagerTest, TheTutorialDeckIsTheFirstOfTheTutorialChampion) {
    setDecks({deck("d1", "zed", {}), deck("d2", "amy", {}), deck("d3", "amy", {})});
    EXPECT_EQ(DecksManager::getTutorialDeck(), nullptr) << "the tutorial champion is not owned";
    ownChampion("amy", 1);
    CollectionHooks::current().getTutorialChampion = [] {
        return CardServices::champions().getUserChampion("amy");
    };
    // Both d2 and d3 belong to amy; the one nearer the front of the list is taken.
    EXPECT_EQ(id(DecksManager::getTutorialDeck()), "d2");
    EXPECT_EQ(id(BattleInfo::tutorialDeck()), "d2") << "the battle's hook is ours";
    DecksManager::selectTutorialDeck();
    // Choosing the tutorial deck is an ordinary selection, so its id is saved under the same key.
    EXPECT_EQ(UserPrefs::GetString("selected_deck_id 77"), "d2");
}

TEST_F(DecksManagerTest, LosingACopyTrimsEveryDeckThatHoldsMoreThanIsLeft) {
    struct Case {
        const char* name = "";
        int owned = 0;
        std::vector<std::pair<std::string, int>> d1 = {};
        std::vector<std::pair<std::string, int>> d2 = {};
        std::vector<std::pair<std::string, int>> edited = {};  // copies of "a"
        bool editedIsStored = false;
        int posts = 0;
        std::vector<int> after = {};  // d1, d2, edited
    };
    const Case cases[] = {
        {.name = "the last copy leaves both decks, one post", .owned = 1, .d1 = {{"a", 1}},
         .d2 = {{"a", 1}, {"b", 1}}, .posts = 1, .after = {0, 0, 0}},
        {.name = "a copy no deck needs posts nothing", .owned = 3, .d1 = {{"a", 2}},
         .d2 = {{"b", 1}}, .posts = 0, .after = {2, 0, 0}},
        {.name = "the unsaved deck in the editor loses a copy too", .owned = 2, .d1 = {{"a", 1}},
         .d2 = {}, .edited = {{"a", 2}}, .posts = 1, .after = {1, 0, 1}},
        {.name = "an edited stored deck loses one copy only", .owned = 2, .d1 = {{"a", 2}},
         .d2 = {}, .editedIsStored = true, .posts = 1, .after = {1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCollection({{.id = "a", .amount = c.owned}, {.id = "b", .amount = 2}});
        auto d1 = deck("d1", "zed", c.d1);
        auto d2 = deck("d2", "zed", c.d2);
        setDecks({d1, d2});
        // This deck is not passed to setDecks(), so the manager can reach it through editDeck
        // alone.
        auto fresh = std::make_shared<UserDeck>(true, "zed", "");
        for (const auto& [cardId, copies] : c.edited)
            fresh->addCard(std::make_shared<UserDeckCard>(cardId, copies));
        DecksManager::editDeck = std::make_shared<DeckForEdit>(c.editedIsStored ? d1 : fresh, "zed");
        removedPosts = 0;
        // The loss starts in the collection, which lowers the count before the decks are compared
        // with it.
        CardsManager::removeUserCard("a");
        EXPECT_EQ(removedPosts, c.posts);
        EXPECT_EQ(d1->getCountCardsOfId("a"), c.after[0]);
        EXPECT_EQ(d2->getCountCardsOfId("a"), c.after[1]);
        // When the editor holds d1, the fresh deck takes no part, and the check on d1 above covers
        // the edited deck.
        if (!c.editedIsStored) {
            EXPECT_EQ(fresh->getCountCardsOfId("a"), c.after[2]);
        }
        // The edited deck is static state and would otherwise remain set after the last case.
        DecksManager::editDeck.reset();
    }
    EXPECT_TRUE(sentInner().empty()) << "nothing is sent";
}

}  // namespace
}  // namespace qm
