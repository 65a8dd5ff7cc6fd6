/*
 * Checks the collection's state and its text output against a small set of five cards. The tests
 * feed collections through the fixture's setCollection, change them through the static methods,
 * and then compare lookups, lists and the session record. Sent messages and sprite requests are
 * captured and compared, so the exact strings are part of what is fixed here. Since the state is
 * static, the order of calls inside a test matters, above all whether a lookup has already built
 * the index.
 */
#include "collection/model/cards_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/cards_book.h"
#include "collection/model/collection_model_fixture.h"
#include "core/content/cosmetic.h"
#include "core/content/json_cards_manager.h"

namespace qm {
namespace {

using testing::CardSpec;

// Gives every test the same definitions and a way to compare card lists by id.
class CardsManagerTest : public testing::CollectionModelTest {
  protected:
    void SetUp() override {
        CollectionModelTest::SetUp();
        // Alpha and Gamma share mana 3, so a sort by mana shows whether ties keep their order,
        // while Beta at 1 and Delta at 2 have to move ahead. The champion is there to be left out
        // wherever only collectible cards count.
        setCards({{.id = "a", .name = "Alpha", .mana = 3},
                  {.id = "b", .name = "Beta", .mana = 1},
                  {.id = "c", .name = "Gamma", .mana = 3},
                  {.id = "d", .name = "Delta", .mana = 2},
                  {.id = "hero", .name = "Vessa", .type = "CHAMPION", .realm = "Shadow"}});
    }

    // Turns cards into ids, so a failed comparison prints readable text; a null card shows as
    // "null" instead of crashing the test.
    static std::vector<std::string> ids(const CardsManager::Cards& cards) {
        std::vector<std::string> out;
        for (const auto& card : cards)
            out.push_back(card ? card->idString : "null");
        return out;
    }
};

// One collection covers each kind of entry, and the table asks every ownership question of each
// card, so a change to one answer can't quietly shift another. The last case is a known card that
// the collection doesn't mention.
TEST_F(CardsManagerTest, OwnershipNewnessAndOnceOwnedFollowTheLastCollection) {
    setCollection({{.id = "a", .amount = 0, .glimmer = 2},
                   {.id = "b", .amount = 0, .glimmer = 0},
                   {.id = "c", .amount = 1, .viewed = false},
                   {.id = "d", .amount = -3, .glimmer = 1}});
    struct Case {
        const char* name = "";
        std::string id = {};
        int count = 0;
        bool owned = false;
        bool isNew = false;
        bool obtained = false;
        bool had = false;
    };
    const Case cases[] = {
        {.name = "glimmer copies alone own the card", .id = "a", .count = 2, .owned = true,
         .isNew = false, .obtained = true, .had = false},
        {.name = "no copies: not owned, not new, but obtained", .id = "b", .count = 0,
         .owned = false, .isNew = false, .obtained = true, .had = true},
        {.name = "an unviewed copy is new", .id = "c", .count = 1, .owned = true, .isNew = true,
         .obtained = true, .had = false},
        // −3 + 1 = −2 copies: outside input that owns nothing.
        {.name = "a negative total owns nothing", .id = "d", .count = 0, .owned = false,
         .isNew = false, .obtained = true, .had = true},
        {.name = "a card never listed", .id = "hero", .count = 0, .owned = false,
         .isNew = false, .obtained = false, .had = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardsManager::getUserCount(c.id), c.count);
        // The definition's own count must agree with the manager's, including 0 for cards without
        // an entry.
        EXPECT_EQ(card(c.id)->getUserCount(), c.count) << "through the card records' service";
        EXPECT_EQ(CardsManager::getUserCard(c.id) != nullptr, c.owned);
        EXPECT_EQ(CardsManager::isNewCard(*card(c.id)), c.isNew);
        EXPECT_EQ(CardsManager::hasObtainedCard(*card(c.id)), c.obtained);
        EXPECT_EQ(CardsManager::hadPreviouslyCard(c.id), c.had);
    }
    // Just a, with 0 + 2 copies, and c, with 1, stay in the list; b and d went to the once-owned
    // map.
    EXPECT_EQ(CardsManager::getUserCards().size(), 2u);
}

TEST_F(CardsManagerTest, ALaterCollectionReplacesTheOwnedListAndTheOnceOwnedMap) {
    // After this call a and c are owned and b is once-owned. The second call leaves a owned and d
    // once-owned, so c and b must be unknown to both.
    setCollection({{.id = "a"}, {.id = "b", .amount = 0}, {.id = "c"}});
    setCollection({{.id = "a"}, {.id = "d", .amount = 0}});
    EXPECT_EQ(CardsManager::getUserCard("c"), nullptr);
    EXPECT_FALSE(CardsManager::hadPreviouslyCard("c")) << "dropped, not counted as had before";
    EXPECT_FALSE(CardsManager::hadPreviouslyCard("b")) << "the old map is gone";
    EXPECT_TRUE(CardsManager::hadPreviouslyCard("d"));

    // A full status without a collection forgets the owned list, not the once-owned map.
    CardsManager::removeCollection();
    // The null list, the missing session record and the count of 0 together show that list, record
    // and index went at once.
    EXPECT_EQ(CardsManager::userCards(), nullptr);
    EXPECT_EQ(DataStore::session().GetData<UserCollection>(), nullptr);
    EXPECT_EQ(CardsManager::getUserCount("a"), 0);
    EXPECT_TRUE(CardsManager::hadPreviouslyCard("d"));
}

TEST_F(CardsManagerTest, TheOwnedListIsTheSessionRecordsList) {
    setCollection({{.id = "a", .amount = 2}, {.id = "b", .amount = 0}});
    const auto record = DataStore::session().GetData<UserCollection>();
    ASSERT_NE(record, nullptr);
    // Compares addresses, not contents: an equal copy would pass a content check but miss later
    // changes.
    EXPECT_EQ(CardsManager::userCards(), &record->cards);
    ASSERT_EQ(record->cards.size(), 1u) << "the entry of no copies left the session's record";
    // The record was fetched before the removal, so seeing 2 copies become 1 through it proves
    // that the entry itself is shared.
    CardsManager::removeUserCard("a");
    EXPECT_EQ(record->cards[0]->amount, 1) << "a local change shows in the session";
}

// Uses deck lines as well as the user's entries, since both templates accept any vector of shared
// count records.
TEST_F(CardsManagerTest, CardListsRepeatEachDefinitionByItsTotal) {
    const std::vector<std::shared_ptr<UserDeckCard>> lines{
        std::make_shared<UserDeckCard>("a", 1), std::make_shared<UserDeckCard>("b", 0),
        std::make_shared<UserDeckCard>("nope", 3), std::make_shared<UserDeckCard>("c", 1)};
    // Brings a to 1 + 1 = 2 copies, so it appears twice. The line of b gives no copies but still
    // counts in the unique list, which does not look at totals.
    lines[0]->glimmerAmount = 1;
    EXPECT_EQ(ids(CardsManager::getCards(lines)), (std::vector<std::string>{"a", "a", "c"}));
    EXPECT_EQ(ids(CardsManager::getUniqueCards(lines)), (std::vector<std::string>{"a", "b", "c"}))
        << "an unknown card gives none";

    // The order is that of the collection, c before b, although b costs less mana: the lists are
    // not sorted.
    setCollection({{.id = "c", .amount = 2}, {.id = "b", .amount = 1}});
    EXPECT_EQ(ids(CardsManager::getCardsFromUser()), (std::vector<std::string>{"c", "c", "b"}));
    EXPECT_EQ(ids(CardsManager::getCardsUniqueFromUser()), (std::vector<std::string>{"c", "b"}));
}

// Each case starts from a fresh collection with b beside a, so the size check also shows that no
// other entry is dropped.
TEST_F(CardsManagerTest, BreakingTakesPlainCopiesFirstAndDropsTheEntryAtNone) {
    struct Case {
        const char* name = "";
        int amount = 0;
        int glimmer = 0;
        int removals = 0;
        bool entryLeft = false;
        int amountAfter = 0;
        int glimmerAfter = 0;
    };
    // In the last case the first removal takes the only copy and drops the entry; the second and
    // third find none and return early, so no count goes below 0.
    const Case cases[] = {
        {.name = "a plain copy goes first", .amount = 2, .glimmer = 1, .removals = 1,
         .entryLeft = true, .amountAfter = 1, .glimmerAfter = 1},
        {.name = "the last plain copy leaves the glimmer ones owned", .amount = 1, .glimmer = 1,
         .removals = 1, .entryLeft = true, .amountAfter = 0, .glimmerAfter = 1},
        {.name = "then a glimmer copy goes", .amount = 0, .glimmer = 2, .removals = 1,
         .entryLeft = true, .amountAfter = 0, .glimmerAfter = 1},
        {.name = "the only copy removes the entry", .amount = 1, .glimmer = 0, .removals = 1,
         .entryLeft = false},
        {.name = "two removals of two copies", .amount = 2, .glimmer = 0, .removals = 2,
         .entryLeft = false},
        {.name = "never below none", .amount = 1, .glimmer = 0, .removals = 3, .entryLeft = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCollection({{.id = "a", .amount = c.amount, .glimmer = c.glimmer}, {.id = "b"}});
        // The parentheses build a vector of that many pointers to the same card, and each element
        // takes one copy.
        CardsManager::removeUserCards(CardsManager::Cards(c.removals, card("a")));
        const auto entry = CardsManager::getUserCard("a");
        ASSERT_EQ(entry != nullptr, c.entryLeft);
        EXPECT_EQ(CardsManager::getUserCards().size(), c.entryLeft ? 2u : 1u);
        // Breaking all copies is a local change; the once-owned map is filled by a new collection
        // only.
        EXPECT_FALSE(CardsManager::hadPreviouslyCard("a"));
        if (entry) {
            EXPECT_EQ(entry->amount, c.amountAfter);
            EXPECT_EQ(entry->glimmerAmount, c.glimmerAfter);
        }
    }
    CardsManager::removeUserCard("nope");
    EXPECT_EQ(CardsManager::getUserCount("b"), 1) << "an unknown id changes nothing";
}

// The entry's viewed mark is left as it was, so the card still counts as new after the message has
// gone out.
TEST_F(CardsManagerTest, MarkingAsSeenSendsTheIdAndLeavesTheEntryNew) {
    setCollection({{.id = "c", .viewed = false}});
    EXPECT_TRUE(CardsManager::markCardAsSeen(*card("c")));
    const auto sent = sentInner();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["message"], "MarkAsSeen");
    EXPECT_EQ(sent[0]["idCard"], "c");
    EXPECT_FALSE(sent[0]["awaited"]) << "sent without a reply handler";
    EXPECT_TRUE(CardsManager::isNewCard(*card("c")));
}

// Shows what the untouched index means for callers: whether an added entry is found depends on
// whether a lookup came first.
TEST_F(CardsManagerTest, AddedEntriesAreAppendedUnmergedAndUnindexed) {
    setCollection({{.id = "a"}});
    ASSERT_EQ(CardsManager::getUserCount("a"), 1) << "builds the index";
    // The index already exists here, so the list grows to 3 entries while a still resolves to its
    // first entry with 1 copy and b is not found at all.
    CardsManager::addUserCard("a", 4);
    CardsManager::addUserCard("b", 1);
    EXPECT_EQ(CardsManager::getUserCards().size(), 3u);
    EXPECT_EQ(CardsManager::getUserCount("a"), 1);
    EXPECT_EQ(CardsManager::getUserCard("b"), nullptr);

    // This drops the index along with the old collection. The four collectible cards with 2 copies
    // each give 8 list elements, and the entries added above are gone.
    CardsManager::addAllUserCard();
    const auto record = DataStore::session().GetData<UserCollection>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(CardsManager::userCards(), &record->cards);
    EXPECT_EQ(ids(CardsManager::getCardsFromUser()),
              (std::vector<std::string>{"a", "a", "b", "b", "c", "c", "d", "d"}))
        << "every collectible card twice, champions left out";
}

// The first call decides the contents: 4 of the 5 cards, without the champion. Later filters are
// ignored until the cached book is cleared.
TEST_F(CardsManagerTest, TheCachedBookIsKeptWhateverTheFilters) {
    const auto first = CardsManager::getCardsBook(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cardsList().size(), 4u);
    EXPECT_EQ(CardsManager::getCardsBook(std::make_shared<CardsFilters>()), first);
    CardsManager::setCardBook(nullptr);
    // The variable first still holds the old book, so its address can't be reused and a different
    // pointer proves that a new book was made.
    EXPECT_NE(CardsManager::getCardsBook(nullptr), first);
}

// With mana 3, 1 and 3 for a, b and c, Beta moves to the front while Alpha stays before Gamma, as
// in the input.
TEST_F(CardsManagerTest, DebugTextOrdersByManaStablyAfterABlank) {
    const std::vector<std::shared_ptr<UserDeckCard>> lines{
        std::make_shared<UserDeckCard>("a", 2), std::make_shared<UserDeckCard>("b", 1),
        std::make_shared<UserDeckCard>("c", 1)};
    EXPECT_EQ(CardsManager::getCardsString(lines),
              " Card id:b name:Beta amount:1 Card id:a name:Alpha amount:2"
              " Card id:c name:Gamma amount:1");
    // The input has c before a at equal mana, so Gamma comes before Alpha here, the reverse of the
    // text above; sorting ties by id or name would fail one of the two.
    EXPECT_EQ(CardsManager::getCardsString(CardsManager::Cards{card("c"), card("d"), card("a")}),
              " Delta (d) Gamma (c) Alpha (a)");
    EXPECT_EQ(CardsManager::getCardsString(CardsManager::Cards{}), "");
}

// Covers the three name forms: the card's art or skin, the deck row, and the card back in battle.
// The deck name depends on the image alone, so a skin leaves it unchanged.
TEST_F(CardsManagerTest, SpriteNamesForArtDeckRowsSkinsAndCardBacks) {
    auto skin = std::make_shared<Cosmetic>();
    skin->itemType = ItemType::Skin;
    skin->image = "Winter_Cloak";
    // The skin's sprite name starts with its champion's name, here Vessa in lower case, followed
    // by the image.
    skin->champion = std::make_shared<CardReference>("hero");
    auto defaultSkin = std::make_shared<Cosmetic>();
    defaultSkin->itemType = ItemType::Skin;
    defaultSkin->champion = std::make_shared<CardReference>("hero");
    Cosmetic back;
    back.itemType = ItemType::CardBack;
    back.image = "Back_Gold";

    struct Case {
        const char* name = "";
        std::string image = {};
        const Cosmetic* cosmetic = nullptr;
        std::string normal = {};
        std::string deck = {};
    };
    const Case cases[] = {
        {.name = "the extension goes", .image = "Foo.png", .cosmetic = nullptr,
         .normal = "Foo[main]", .deck = "Foo[deck]"},
        {.name = "every .png goes", .image = "a.png.png", .cosmetic = nullptr,
         .normal = "a[main]", .deck = "a[deck]"},
        {.name = "other extensions stay", .image = "a.jpg", .cosmetic = nullptr,
         .normal = "a.jpg[main]", .deck = "a.jpg[deck]"},
        {.name = "a skin's name is all lower case", .image = "Foo.png", .cosmetic = skin.get(),
         .normal = "vessa_winter_cloak[main]", .deck = "Foo[deck]"},
        {.name = "the default look is the card's art", .image = "Foo.png",
         .cosmetic = defaultSkin.get(), .normal = "Foo[main]", .deck = "Foo[deck]"},
    };
    std::vector<std::pair<std::string, bool>> loaded;
    // Records each request instead of loading anything, so a null image is enough in the calls
    // below. The flag is kept with the name, because every setter has to pass true.
    UiHooks::current().setSprite = [&](const std::string& name, engine::Image*,
                                       std::function<void(engine::Image*)> onComplete,
                                       bool overrideColor) {
        EXPECT_FALSE(onComplete);
        loaded.emplace_back(name, overrideColor);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since the comparison expects exactly two requests: first the
        // normal sprite, then the deck one.
        loaded.clear();
        // The card views reach the collection's names through their hook.
        UiHooks::current().setCardSpriteNormal(c.image, nullptr, c.cosmetic);
        CardsManager::setCardDeckSprite(c.image, nullptr);
        EXPECT_EQ(loaded, (std::vector<std::pair<std::string, bool>>{{c.normal, true},
                                                                      {c.deck, true}}));
    }
    loaded.clear();
    CardsManager::setCardBackSpriteBattle(back, nullptr);
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, bool>>{{"Back_Gold_battle", true}}))
        << "case kept, no extension removed";
}

// Finishing a request clears the flag without looking at any result or needing a collection.
TEST_F(CardsManagerTest, TheRequestFlagIsOnlyCleared) {
    EXPECT_FALSE(CardsManager::requestedUserCards());
    CardsManager::setRequestedUserCards(true);
    CardsManager::onFinishUserCardsServerRequest();
    EXPECT_FALSE(CardsManager::requestedUserCards());
}

}  // namespace
}  // namespace qm
