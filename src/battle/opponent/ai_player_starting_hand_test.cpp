/*
 * Checks the starting-hand and revealed-card choices against small boards built from card specs.
 * Two tests run tables of cases, each on a fresh battle, and compare the ids of the chosen cards
 * with an expected list; the third drives the complete revealed-card path with no card and then
 * with one. Ids are a prefix plus a position, so an expected "p2" means the third card of the
 * pile. The rules under test match on card names, so the helper renames each card after making it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/state/select_card_resolver.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using fixture::AIBattle;

// A card for the pile or the revealed slots: kind, name and mana cost.
struct CardSpec {
    const char* kind;  // "ally_imp" or "spell_bolt"
    const char* name;
    int mana;
};

std::vector<CardInstancePtr> makeCards(const std::vector<CardSpec>& specs,
                                       const std::string& prefix) {
    std::vector<CardInstancePtr> cards;
    for (const auto& spec : specs) {
        // The id takes the current size before the push, so numbering starts at 0 and follows the
        // order of the specs.
        auto card = fixture::makeCard({{"card", spec.kind}, {"set", {{"manaCost", spec.mana}}}},
                                      prefix + std::to_string(cards.size()));
        fixture::renameCard(*card, spec.name);
        cards.push_back(card);
    }
    return cards;
}

// Keeps the order of the cards, so the comparisons check order as well as membership.
std::vector<std::string> idsOf(const std::vector<CardInstancePtr>& cards) {
    std::vector<std::string> ids;
    for (const auto& card : cards)
        ids.push_back(card->id);
    return ids;
}

TEST(AIStartingHand, ExpensiveAndNamedStartingCardsGoBack) {
    struct Case {
        const char* name;
        std::vector<CardSpec> pile;
        std::vector<std::string> expected;
    };
    // "Titan" costs 9 but sits fourth, so "p3" is not expected: only the first three cards are
    // examined. The first case holds cards that would go back from a larger pile.
    const std::vector<Case> cases = {
        {"a pile of three keeps everything",
         {{"ally_imp", "Ogre", 6}, {"ally_imp", "Void Feeder", 1}, {"spell_bolt", "Combust", 1}},
         {}},
        {"heavy ally back, named ally kept, named light ally back",
         {{"ally_imp", "Ogre", 6},
          {"ally_imp", "Conjurer", 6},
          {"ally_imp", "Void Feeder", 1},
          {"ally_imp", "Titan", 9}},
         {"p0", "p2"}},
        {"light ally kept, sorceries by name only",
         {{"ally_imp", "Imp", 4},
          {"spell_bolt", "Combust", 1},
          {"spell_bolt", "Meteor", 9},
          {"spell_bolt", "Dusk Bolt", 2}},
         {"p1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json::object());
        battle.board.a->pileCards = makeCards(c.pile, "p");
        const auto message = battle.ai.selectThreeStartingCards(battle.board.a);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->messageType, GameMessageType::SELECT_STARTING_CARDS);
        EXPECT_EQ(message->gameUser.get(), battle.board.a);
        // Checked with ASSERT because the next line dereferences the list, which must be present
        // even when nothing goes back.
        ASSERT_TRUE(message->cards);
        EXPECT_EQ(idsOf(*message->cards), c.expected);
    }
}

TEST(AIStartingHand, RevealedDrawsOfWishCirceAndLokiOfferOnlyExpensiveCards) {
    // The costs are chosen around the one-mana margin: with a highest of 6, the 5 still qualifies
    // and the 2 does not.
    const std::vector<CardSpec> revealed = {
        {"ally_imp", "A", 2}, {"ally_imp", "B", 5}, {"ally_imp", "C", 6}};
    struct Case {
        const char* name;
        SelectCardResolverType type;
        // An empty list means that no such card is set on the side; otherwise its first spec is
        // used.
        std::vector<CardSpec> lastKilled, lastPlayed;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"wish draw", SelectCardResolverType::DRAW, {{"spell_bolt", "Wish", 3}}, {}, {"r1", "r2"}},
        {"wish play",
         SelectCardResolverType::PLAY,
         {{"spell_bolt", "Wish", 3}},
         {},
         {"r0", "r1", "r2"}},
        {"other sorcery killed outweighs loki",
         SelectCardResolverType::DRAW,
         {{"spell_bolt", "Burn", 3}},
         {{"ally_imp", "Loki", 3}},
         {"r0", "r1", "r2"}},
        {"killed ally: loki played",
         SelectCardResolverType::DRAW,
         {{"ally_imp", "Imp", 1}},
         {{"ally_imp", "Loki", 3}},
         {"r1", "r2"}},
        {"circe played",
         SelectCardResolverType::DRAW,
         {},
         {{"ally_imp", "Circe", 3}},
         {"r1", "r2"}},
        {"any other draw",
         SelectCardResolverType::DRAW,
         {},
         {{"ally_imp", "Imp", 3}},
         {"r0", "r1", "r2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json::object());
        GameUser* side = battle.board.a;
        auto resolver = std::make_shared<SelectCardResolver>();
        resolver->type = c.type;
        side->revealCards(makeCards(revealed, "r"), resolver);
        // The emptiness checks also protect front(), which must not be called on an empty vector.
        if (!c.lastKilled.empty())
            side->setLastKilled(makeCards(c.lastKilled, "k").front());
        if (!c.lastPlayed.empty())
            side->setLastPlayed(makeCards(c.lastPlayed, "l").front());
        // CheckSelectedCards reads the revealed slots of playerOfTurn, so this call has to come
        // first when the method is tested directly.
        battle.ai.InitializePerMove(side);
        EXPECT_EQ(idsOf(battle.ai.CheckSelectedCards(side)), c.expected);
    }
}

TEST(AIStartingHand, ASingleRevealedCardIsTakenAtOnceAndNoneGivesNoMove) {
    AIBattle battle(Json::object());
    GameUser* side = battle.board.a;
    {
        // With nothing revealed the assertions log their failure and execution goes on to return
        // null. The inner block ends the capture before the second half begins.
        engine::LogCapture log;
        EXPECT_EQ(battle.ai.selectFromRevealedCards(side), nullptr);
        EXPECT_TRUE(log.contains("Assertion failed!"));
    }
    // The resolver's type is left at its default, which cannot matter here: the cost filter keeps
    // the dearest card, so a list of one stays whole.
    side->revealCards(makeCards({{"ally_imp", "A", 2}}, "r"),
                      std::make_shared<SelectCardResolver>());
    const auto message = battle.ai.selectFromRevealedCards(side);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->messageType, GameMessageType::SELECT_SPELL);
    EXPECT_EQ(message->gameUser.get(), side);
    EXPECT_EQ(message->cardInstance->id, "r0");
    EXPECT_EQ(message->slot, side->GetChampionSlot());
    // Shows that selectFromRevealedCards sets the side to move by itself, without a separate
    // InitializePerMove call.
    EXPECT_EQ(battle.ai.playerOfTurn, side);
}

}  // namespace
}  // namespace qm
