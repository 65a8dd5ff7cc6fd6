/*
 * Exercises a deck against a small owned collection: adding and removing copies, completeness,
 * names and cosmetics, realm filtering, and the sorting and counting of card lines. The fixture
 * installs the collection before each test, with amounts chosen so that sometimes the deck limit
 * and sometimes ownership decides. Tests that need counts the rules would refuse append whole
 * lines, since that overload of addCard() skips the checks. Log capture confirms the refusals and
 * reports that return values alone do not show.
 */
#include "core/user/user_deck.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/content/content_text.h"
#include "core/content/record_json.h"
#include "core/services/text_utils.h"
#include "core/user/user_test_support.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

class DeckTest : public testing::UserRecordsTest {
  protected:
    void SetUp() override {
        UserRecordsTest::SetUp();
        // a2 is owned as one plain and one glimmer copy, so the tests also cover ownership summed
        // over both kinds.
        own(R"([{"id": "a1", "amount": 3}, {"id": "a2", "amount": 1, "glimmerAmount": 1}, {"id": "a3", "amount": 1},
                {"id": "a4", "amount": 2}, {"id": "s1", "amount": 1}])");
    }
    // The argument must be the text of a JSON array, as it is pasted into an object and parsed as
    // the collection.
    static void own(const std::string& cards) {
        UserServices::collection().updateCollection(std::make_shared<UserCollection>(
            fromJsonText<UserCollection>(R"({"cards": )" + cards + "}")));
    }
    static Strings ids(const std::vector<std::shared_ptr<Card>>& cards) {
        Strings out;
        for (const auto& c : cards)
            out.push_back(c->idString);
        return out;
    }
};

TEST_F(DeckTest, CopiesAddUpToTheSmallerOfLimitAndOwned) {
    UserDeck deck(true, "c1", "d1");
    const auto imp = JsonCardsManager::getCard("a1");   // limit 2, owned 3
    const auto ogre = JsonCardsManager::getCard("a2");  // limit 3, owned 2
    std::vector<int> answers;
    // The allowance is asked before each add and reads 2, 1, 0, so the third add is refused and
    // the count stays at 2.
    for (int i = 0; i < 3; ++i) {
        answers.push_back(deck.amountCanAdd(*imp));
        deck.addCard("a1");
    }
    EXPECT_EQ(answers, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(deck.getCountCardsOfId("a1"), 2);

    engine::LogCapture log;
    EXPECT_EQ(deck.addCard("a1"), nullptr);
    EXPECT_TRUE(log.contains(
        "Cant add card to deck Imp (a1) in collection amount:3 deck:Card id:a1 name:Imp amount:2"))
        << log.lines()[0];

    // Here ownership decides: the limit is 3, but one plain and one glimmer copy allow only two.
    deck.addCard("a2");
    deck.addCard("a2");
    EXPECT_EQ(deck.amountCanAdd(*ogre), 0);
    EXPECT_EQ(deck.addCard("a2"), nullptr);
    EXPECT_EQ(deck.addCard("zz"), nullptr);  // not a card: refused as well
    // Two copies of each card remain; the refused adds left no line behind.
    EXPECT_EQ(deck.getCountCards(), 4);

    // Counts that went wrong elsewhere are reported and answered as computed.
    log.clear();
    // Appending a line bypasses amountCanAdd(), which puts four copies of a card owned once into
    // the deck.
    deck.addCard(std::make_shared<UserDeckCard>("a3", 4));
    // The smaller bound is the 1 owned copy, and 1 - 4 = -3. Four exceeds both ownership and the
    // limit, so both messages appear.
    EXPECT_EQ(deck.amountCanAdd(*JsonCardsManager::getCard("a3")), -3);
    EXPECT_TRUE(log.contains("Not enough copies of card a3 in deck d1"));
    EXPECT_TRUE(log.contains("To many copies of card a3 in deck d1"));
}

TEST_F(DeckTest, RemovingCopies) {
    UserDeck deck(true, "c1", "d1");
    deck.addCard("a1");
    deck.addCard("a1");
    // From two copies the line stays with one; the next removal takes the last copy and erases the
    // line itself.
    deck.removeCard("a1");
    EXPECT_EQ(deck.getCountCardsOfId("a1"), 1);
    deck.removeCard("a1");
    EXPECT_EQ(deck.getCard("a1"), nullptr);
    EXPECT_TRUE(deck.cards.empty());

    engine::LogCapture log;
    deck.addCard(std::make_shared<UserDeckCard>("a2", 1));
    // An id that is not in the deck is logged and leaves the other line alone.
    deck.removeCard("zz");
    EXPECT_TRUE(log.contains("error adding card zz"));
    EXPECT_EQ(deck.getCountCards(), 1);

    // Only `amount` goes down: a line held in glimmer copies goes negative and stays.
    auto glimmer = std::make_shared<UserDeckCard>("a3", 0);
    glimmer->glimmerAmount = 2;
    deck.addCard(glimmer);
    deck.removeCard("a3");
    // The line is erased only when its amount is exactly 1. Here 0 drops to -1, and with 2 glimmer
    // copies the total is 1.
    EXPECT_EQ(glimmer->amount, -1);
    EXPECT_EQ(deck.getCountCardsOfId("a3"), 1);
}

TEST_F(DeckTest, CompleteAtExactlyTwentyFourWithGlimmerCopies) {
    // The totals are 23, 24, 24 and 25. The last row shows that a deck over the size is not
    // complete either.
    for (const auto& [plain, glimmer, complete] :
         {std::tuple{20, 3, false}, std::tuple{20, 4, true}, std::tuple{24, 0, true},
          std::tuple{20, 5, false}}) {
        UserDeck deck;
        auto line = std::make_shared<UserDeckCard>("a1", plain);
        deck.addCard(line);
        // The glimmer copies sit on a second line, so the total has to add up across lines as well
        // as across kinds.
        deck.addCard(std::make_shared<UserDeckCard>("a2", 0));
        deck.cards.back()->glimmerAmount = glimmer;
        EXPECT_EQ(deck.isComplete(), complete) << plain << "+" << glimmer;
    }
}

TEST_F(DeckTest, NamesLooksAndText) {
    // The lookup is set through a static call and not on the deck, so it must be put back before
    // the test ends.
    ContentText::setLookup([](std::string_view key, const std::vector<std::string>&) {
        return key == "champion_warden" ? std::string("Warden of the Gate") : std::string(key);
    });
    // The JSON carries no decode flag, so the default applies and the name is taken as encoded.
    auto deck = fromJsonText<UserDeck>(
        R"({"idString": "d7", "name": ")" + TextUtils::Base64Encode("First Deck") +
        R"(", "championId": "c1", "cards": [{"id": "a1", "amount": 2}]})");
    deck.decodeNames();
    // The second call must change nothing, because the name is already plain text.
    deck.decodeNames();
    EXPECT_EQ(deck.name, "First Deck");
    EXPECT_EQ(deck.getName(), "Warden of the Gate");
    // Without a champion there is nothing to substitute, so the default name itself is shown.
    deck.championId.clear();
    EXPECT_EQ(deck.getName(), "First Deck");
    deck.setName("");
    EXPECT_EQ(deck.getName(), "");
    deck.championId = "c1";
    EXPECT_EQ(deck.getName(), "Warden of the Gate");
    deck.setName("Mine");
    EXPECT_EQ(deck.getName(), "Mine");
    // Each card's text ends with a line break, which is why one stands before the isNew part.
    EXPECT_EQ(deck.ToString(),
              "Id:d7 name:Mine cards:Card id:a1 name:Imp amount:2\n , isNew:False");
    // One line with amount 2 expands to one definition per copy.
    EXPECT_EQ(ids(deck.cardsInstance()), (Strings{"a1", "a1"}));
    ContentText::setLookup({});

    // This constructor turns decoding off, so the name passes through decodeNames() unchanged.
    UserDeck madeHere(true, "c1", "d8");
    madeHere.setName("QUJD");
    madeHere.decodeNames();
    EXPECT_EQ(madeHere.name, "QUJD");

    const auto favouriteBack = catalogue->getItem("cb_red");
    const auto favouriteSkin = catalogue->getItem("sk_gold");
    // The favourite card back is stored without a champion and the skin under "c1", matching the
    // keys the deck asks with.
    catalogue->setFavorite(CosmeticKind::CardBack, "", favouriteBack);
    catalogue->setFavorite(CosmeticKind::Skin, "c1", favouriteSkin);
    UserDeck looks(false, "c1", "d9");
    EXPECT_EQ(looks.cardBack(), favouriteBack);
    EXPECT_EQ(looks.skin(), favouriteSkin);
    // Unknown ids part the two lookups: the card back becomes null, while the skin falls back to
    // the favourite.
    looks.cardBackId = "cb_gone";
    looks.skinId = "sk_gone";
    EXPECT_EQ(looks.cardBack(), nullptr);
    EXPECT_EQ(looks.skin(), favouriteSkin);
    looks.skinId = "cb_red";  // not a skin id, but a cosmetic: taken as it is
    EXPECT_EQ(looks.skin(), favouriteBack);
}

TEST_F(DeckTest, CardsThatFitTheDeckRealms) {
    UserDeck deck(true, "c1", "d1");
    EXPECT_EQ(deck.validRealms(), (Strings{"l1", "l2", "ln"}));
    deck.addCard("a1");
    // a1 has one copy left of its limit of 2. a2 is owned but absent until its realm is added
    // below.
    EXPECT_EQ(ids(*deck.getCardsCanAdd()), (Strings{"a1", "a3", "s1"}));

    deck.thirdRealm = "l3";
    EXPECT_EQ(deck.validRealms(), (Strings{"l1", "l2", "l3", "ln"}));
    // With the third realm a2 fits and is listed twice, once for each owned copy.
    EXPECT_EQ(ids(*deck.getCardsCanAdd()), (Strings{"a1", "a2", "a2", "a3", "s1"}));

    // The pool is built before updateCards() empties the deck, so it still allows for the a1
    // inside. Its five entries then all fit into the cleared deck.
    deck.updateCards(*deck.getCardsCanAdd());
    EXPECT_EQ(deck.getCountCards(), 5);
    deck.updateCards({JsonCardsManager::getCard("a1"), JsonCardsManager::getCard("a1"),
                      JsonCardsManager::getCard("a1")});
    EXPECT_EQ(deck.getCountCardsOfId("a1"), 2);

    // This comes last because the steps above need the collection.
    UserServices::collection().removeCollection();
    engine::LogCapture log;
    EXPECT_EQ(deck.getCardsCanAdd(), nullptr);
    EXPECT_TRUE(
        log.contains("DeckGenerator - <color=cyan>Deck</color> Could not access user cards"));
}

TEST_F(DeckTest, CountsSortByManaThenNameOrById) {
    std::vector<std::shared_ptr<UserDeckCard>> lines{
        std::make_shared<UserDeckCard>("a2", 1), std::make_shared<UserDeckCard>("zz", 1),
        std::make_shared<UserDeckCard>("a3", 1), std::make_shared<UserDeckCard>("a1", 1)};
    engine::LogCapture quiet;
    CardCount::sortByManaAndName(lines);
    Strings order;
    for (const auto& l : lines)
        order.push_back(l->id);
    // zz has no definition to take a mana cost or name from, and it sorts to the end.
    EXPECT_EQ(order, (Strings{"a1", "a3", "a2", "zz"}));

    std::vector<std::shared_ptr<Card>> cards{JsonCardsManager::getCard("s1"),
                                             JsonCardsManager::getCard("a3"),
                                             JsonCardsManager::getCard("a1")};
    CardCount::sortById(cards);
    EXPECT_EQ(ids(cards), (Strings{"a1", "a3", "s1"}));
    EXPECT_EQ(UserCardInfo("a1", 2).getTotalAmount(), 2);
    // Server counts add as 32-bit integers: they wrap, never overflow.
    UserDeckCard huge("a1", std::numeric_limits<int>::max());
    // One glimmer copy on top of the largest int wraps the total to the smallest.
    huge.glimmerAmount = 1;
    EXPECT_EQ(huge.getTotalAmount(), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace qm
